#include "eventsnod.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QSvgRenderer>
#include <QTimer>
#include <QToolButton>

#include <utility>

// Resources of a static library are registered by hand, outside any namespace.
static void initFracdeskResources() {
  Q_INIT_RESOURCE(fracdesk);
}

namespace fracdesk {
namespace {

constexpr int kClientWidth = 565;
constexpr int kClientHeight = 390;
constexpr int kLineHeight = 13;
constexpr int kButtonWidth = 23;
constexpr int kButtonHeight = 22;
constexpr int kPictureSize = 16;

// The ten pictures of ImageList1, in picture order.
constexpr const char* kPictureFiles[] = {
    "plus", "minus", "multiply", "divide", "gcd", "horner", "exchange", "clear", "delete", "enter",
};

QIcon LoadPicture(const QString& name) {
  QSvgRenderer renderer(QStringLiteral(":/fracdesk/icons/%1.svg").arg(name));
  QIcon icon;
  for (int size : {kPictureSize, 2 * kPictureSize}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

QFont FormFont(int pixelSize, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

// List lines of a fixed height.
class LineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(kLineHeight);
    return size;
  }
};

// The input box of TRac::InputValue and its error message.
class WindowDialogs : public TValueDialogs {
 public:
  explicit WindowDialogs(QWidget* parent) : parent_(parent) {}

  std::string InputBox(const std::string& caption, const std::string& prompt,
                       const std::string& proposed) override {
    bool ok = false;
    QString text = QInputDialog::getText(parent_, QString::fromStdString(caption),
                                         QString::fromStdString(prompt), QLineEdit::Normal,
                                         QString::fromStdString(proposed), &ok);
    return ok ? text.toStdString() : proposed;
  }

  void ErrorMessage(const std::string& text) override {
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kErrorTitle),
                    QString::fromStdString(text), QMessageBox::Ok, parent_);
    box.exec();
  }

 private:
  QWidget* parent_;
};

}  // namespace

QString PowerText(int k) {
  if (k == 0) return QString();
  if (k == 1) return QStringLiteral("*x");
  return QStringLiteral("*(x^%1)").arg(k);
}

// ---------------------------------------------------------------- TRacItem

TRacItem::TRacItem(std::unique_ptr<TRac> number)
    : QListWidgetItem(QString::fromStdString(number->ToText())), number_(std::move(number)) {}

void TRacItem::SwapWith(TRacItem& other) {
  QString text = this->text();
  setText(other.text());
  other.setText(text);
  std::swap(number_, other.number_);
}

// ---------------------------------------------------------------- TCoolBar

TCoolBar::TCoolBar(QWidget* parent) : QFrame(parent) {}

void TCoolBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& pal = palette();
  // Two bands of 27 pixels, 561 wide, inside a two-pixel margin.
  const int bandTops[] = {0, 27};
  for (int top : bandTops) {
    QRect band(2, top + 1, 561, 26);
    qDrawShadePanel(&painter, band, pal, false, 1);
    // The grip: two raised ridges at the left of the band.
    for (int x : {4, 7}) {
      qDrawShadeLine(&painter, x, band.top() + 3, x, band.bottom() - 3, pal, false, 1, 0);
    }
  }
}

// ---------------------------------------------------------------- TFormalgebra

TFormalgebra::TFormalgebra(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      dialogs_(std::make_unique<WindowDialogs>(this)) {
  initFracdeskResources();
  setObjectName(QStringLiteral("Formalgebra"));
  setWindowTitle(QString::fromUtf8(kCaption));
  setFont(FormFont(11, false));
  setFixedSize(kClientWidth, kClientHeight);

  for (const char* file : kPictureFiles)
    ImageList1.append(LoadPicture(QString::fromLatin1(file)));

  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setGeometry(0, 55, 185, 335);
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListBox1->setUniformItemSizes(true);
  ListBox1->setItemDelegate(new LineDelegate(ListBox1));

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(193, 354, 368, 32);
  Edit1->setReadOnly(true);
  Edit1->setFont(FormFont(19, true));
  QPalette resultColours = Edit1->palette();
  resultColours.setColor(QPalette::Text, Qt::blue);
  Edit1->setPalette(resultColours);

  CoolBar1 = new TCoolBar(this);
  CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
  CoolBar1->setGeometry(0, 0, kClientWidth, 55);

  ToolBarcontrolevents = new QWidget(CoolBar1);
  ToolBarcontrolevents->setObjectName(QStringLiteral("ToolBarcontrolevents"));
  ToolBarcontrolevents->setGeometry(9, 0, 548, 25);
  ToolButtonplus = MakeButton(ToolBarcontrolevents, 0, "ToolButtonplus", "Сложить", 0);
  ToolButtonminus = MakeButton(ToolBarcontrolevents, 1, "ToolButtonminus", "Отнять", 1);
  ToolButtonmultyply = MakeButton(ToolBarcontrolevents, 2, "ToolButtonmultyply", "Умножить", 2);
  ToolButtondiv = MakeButton(ToolBarcontrolevents, 3, "ToolButtondiv", "Целочисленное деление", 3);
  ToolButtonnod = MakeButton(ToolBarcontrolevents, 4, "ToolButtonnod", "НОД выделеных чисел", 4);
  ToolButtonnod->setEnabled(false);
  ToolButtongorner = MakeButton(ToolBarcontrolevents, 5, "ToolButtongorner", "Схема Горнера", 5);
  toolbuttonexchange = MakeButton(ToolBarcontrolevents, 6, "toolbuttonexchange", "Переставить", 6);

  ToolBarcontrollist = new QWidget(CoolBar1);
  ToolBarcontrollist->setObjectName(QStringLiteral("ToolBarcontrollist"));
  ToolBarcontrollist->setGeometry(9, 27, 548, 25);
  ToolButtonalldel = MakeButton(ToolBarcontrollist, 0, "ToolButtonalldel", "Очистить список", 7);
  ToolButtonselectdel =
      MakeButton(ToolBarcontrollist, 1, "ToolButtonselectdel", "Удалить выделенные элементы", 8);
  ToolButtonenter =
      MakeButton(ToolBarcontrollist, 2, "ToolButtonenter", "Добавить число в список", 9);

  Edit2 = new QLineEdit(ToolBarcontrollist);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  Edit2->setGeometry(69, 0, 164, 22);
  Edit2->setMaxLength(8);
  Edit2->setToolTip(QStringLiteral("Введите число для добавления  в список"));
  Edit2->installEventFilter(this);

  connect(ToolButtonplus, &QToolButton::clicked, this, &TFormalgebra::addclick);
  connect(ToolButtonminus, &QToolButton::clicked, this, &TFormalgebra::minusclick);
  connect(ToolButtonmultyply, &QToolButton::clicked, this, &TFormalgebra::multyplyclick);
  connect(ToolButtondiv, &QToolButton::clicked, this, &TFormalgebra::divclick);
  connect(ToolButtonnod, &QToolButton::clicked, this, &TFormalgebra::nodClick);
  connect(ToolButtongorner, &QToolButton::clicked, this, &TFormalgebra::gornerclick);
  connect(toolbuttonexchange, &QToolButton::clicked, this, &TFormalgebra::exchangeclick);
  connect(ToolButtonalldel, &QToolButton::clicked, this, &TFormalgebra::delallclick);
  connect(ToolButtonselectdel, &QToolButton::clicked, this, &TFormalgebra::delSelectClick);
  connect(ToolButtonenter, &QToolButton::clicked, this, &TFormalgebra::enterclick);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(50);
  connect(Timer1, &QTimer::timeout, this, &TFormalgebra::Timer1Timer);
  Timer1Timer();
  Timer1->start();

  // Centred on the desktop.
  if (QScreen* desktop = screen()) {
    QRect area = desktop->availableGeometry();
    move(area.center() - QPoint(kClientWidth / 2, kClientHeight / 2));
  }
}

TFormalgebra::~TFormalgebra() = default;

QToolButton* TFormalgebra::MakeButton(QWidget* bar, int place, const char* name, const char* hint,
                                      int picture) {
  auto* button = new QToolButton(bar);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place * kButtonWidth, 0, kButtonWidth, kButtonHeight);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setIcon(ImageList1.value(picture));
  button->setIconSize(QSize(kPictureSize, kPictureSize));
  button->setToolTip(QString::fromUtf8(hint));
  button->setAccessibleName(QString::fromUtf8(hint));
  return button;
}

TRac& TFormalgebra::NumberAt(int row) const {
  return static_cast<TRacItem*>(ListBox1->item(row))->Number();
}

std::vector<int> TFormalgebra::SelectedRows() const {
  std::vector<int> rows;
  for (int row = 0; row < ListBox1->count(); ++row) {
    if (ListBox1->item(row)->isSelected()) rows.push_back(row);
  }
  return rows;
}

void TFormalgebra::ErrorBox(const QString& text) {
  dialogs_->ErrorMessage(text.toStdString());
}

bool TFormalgebra::ConfirmClear() {
  QMessageBox box(QMessageBox::Question, QString::fromUtf8(kConfirmTitle),
                  QString::fromUtf8(kClearQuestion), QMessageBox::No | QMessageBox::Ok, this);
  // Nothing is lost by a stray Enter or Esc.
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Ok;
}

void TFormalgebra::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The form's show event comes when the form becomes visible; the window
  // system's own show events (a restore after minimising) leave the focus
  // where the user put it.
  if (!event->spontaneous()) FormShow();
}

void TFormalgebra::FormShow() {
  Edit2->setFocus();
}

bool TFormalgebra::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit2 && event->type() == QEvent::KeyPress) {
    return Edit2KeyPress(static_cast<QKeyEvent*>(event));
  }
  return QWidget::eventFilter(watched, event);
}

bool TFormalgebra::Edit2KeyPress(QKeyEvent* key) {
  // Keys that type no character (arrows, Home, End, Delete, Tab) are editing
  // and focus keys, not key presses; they pass.
  switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!Edit2->text().isEmpty()) enterclick();
      return true;
    default:
      break;
  }
  const QString typed = key->text();
  if (typed.isEmpty()) return false;
  const QChar c = typed.front();
  if (c == u'-') return !Edit2->text().isEmpty();
  if (c == u'/' || (c >= u'0' && c <= u'9')) return false;
  return true;
}

void TFormalgebra::enterclick() {
  if (Edit2->text().isEmpty()) return;
  auto number = std::make_unique<TRac>();
  number->FromText(Edit2->text().toStdString());
  if (number->ErrorCode != TRac::kOk) {
    ErrorBox(QString::fromUtf8(TRac::kBadValue));
    return;
  }
  ListBox1->addItem(new TRacItem(std::move(number)));
  Edit2->clear();
  Edit2->setFocus();
}

void TFormalgebra::CombineSelected(Combine how) {
  static constexpr char kSigns[] = {'+', '-', '*', '/'};
  const QString sign(QChar::fromLatin1(kSigns[static_cast<int>(how)]));
  const std::vector<int> rows = SelectedRows();
  if (rows.size() < 2) {
    ErrorBox(QStringLiteral("Ошибка!!!\nНедостаточно данных для выполнения операции \"%1\"\n"
                            "Введите и выделите хотя бы два числа")
                 .arg(sign));
    return;
  }
  TRac accumulator;
  QString formula;
  for (size_t i = 0; i < rows.size(); ++i) {
    const TRacPair p = NumberAt(rows[i]).GetPair();
    const QString text = ListBox1->item(rows[i])->text();
    if (i == 0) {
      accumulator.Assign(p);
      formula = (how == Combine::Add || how == Combine::Sub) ? text : "(" + text + ")";
    } else {
      switch (how) {
        case Combine::Add:
          accumulator.Add(p);
          formula += text;
          break;
        case Combine::Sub:
          accumulator.Sub(p);
          formula += "-(" + text + ")";
          break;
        case Combine::Mul:
          accumulator.Mul(p);
          formula += "*(" + text + ")";
          break;
        case Combine::Divide:
          accumulator.Divide(p);
          formula += "/(" + text + ")";
          break;
      }
    }
    if (accumulator.ErrorCode == TRac::kRefused) {
      ErrorBox(QStringLiteral("Ошибка!!!\nНеправильные данные для выполнения операции \"%1\"\n"
                              "Возможно деление на 0")
                   .arg(sign));
      return;
    }
    if (accumulator.ErrorCode != TRac::kOk) {
      // The exact result does not fit in 32 bits as a fraction.
      ErrorBox(QString::fromUtf8(TRac::kBadValue));
      return;
    }
  }
  Edit1->setText(formula + "= " + QString::fromStdString(accumulator.ToText()));
}

void TFormalgebra::addclick() {
  CombineSelected(Combine::Add);
}
void TFormalgebra::minusclick() {
  CombineSelected(Combine::Sub);
}
void TFormalgebra::multyplyclick() {
  CombineSelected(Combine::Mul);
}
void TFormalgebra::divclick() {
  CombineSelected(Combine::Divide);
}
void TFormalgebra::nodClick() {}

void TFormalgebra::gornerclick() {
  const int n = ListBox1->count();
  if (n == 0) return;
  TRac c;
  if (!c.InputValue(*dialogs_)) return;

  std::vector<TRacPair> a;
  for (int row = 0; row < n; ++row)
    a.push_back(NumberAt(row).GetPair());
  std::vector<TRac> b(static_cast<size_t>(n));
  b[0].Assign(a[0]);
  for (size_t k = 1; k < b.size(); ++k) {
    TRac scratch;
    scratch.Assign({1, 1});
    scratch.Mul(b[k - 1].GetPair());
    if (scratch.ErrorCode == TRac::kOk) scratch.Mul(c.GetPair());
    if (scratch.ErrorCode == TRac::kOk) b[k].Add(scratch.GetPair());
    if (scratch.ErrorCode == TRac::kOk && b[k].ErrorCode == TRac::kOk) b[k].Add(a[k]);
    if (scratch.ErrorCode != TRac::kOk || b[k].ErrorCode != TRac::kOk) {
      // An intermediate value does not fit in 32 bits as a fraction.
      ErrorBox(QString::fromUtf8(TRac::kBadValue));
      return;
    }
  }

  auto shown = [](const TRac& x) { return QString::fromStdString(x.ToText()); };
  QString text = QStringLiteral("(");
  for (int j = 0; j < n; ++j)
    text += shown(NumberAt(j)) + PowerText(n - 1 - j);
  text += ")=(";
  for (int l = 0; l + 1 < n; ++l)
    text += shown(b[static_cast<size_t>(l)]) + PowerText(n - 2 - l);
  TRac minusC;
  minusC.Assign({wrapNeg(c.Num.Value), c.Den.Value});
  text += ")*(x" + shown(minusC) + ")";
  const TRac& r = b.back();
  if (r.Num.Value != 0) text += shown(r);
  Edit1->setText(text);
}

void TFormalgebra::exchangeclick() {
  const std::vector<int> rows = SelectedRows();
  if (rows.size() < 2) return;
  auto* first = static_cast<TRacItem*>(ListBox1->item(rows.front()));
  auto* last = static_cast<TRacItem*>(ListBox1->item(rows.back()));
  first->SwapWith(*last);
}

void TFormalgebra::delSelectClick() {
  int row = 0;
  while (row < ListBox1->count()) {
    if (ListBox1->item(row)->isSelected()) {
      delete ListBox1->takeItem(row);
    } else {
      ++row;
    }
  }
}

void TFormalgebra::delallclick() {
  if (ListBox1->count() == 0) return;
  if (!ConfirmClear()) return;
  ListBox1->clear();
  Edit1->clear();
  Edit2->setFocus();
}

void TFormalgebra::Timer1Timer() {
  toolbuttonexchange->setEnabled(ListBox1->selectedItems().size() == 2);
  ToolButtongorner->setEnabled(ListBox1->count() >= 3);
}

}  // namespace fracdesk
