/*
 * Builds a small calculator window over a list of rational numbers and turns its clicks, keys and
 * timer ticks into list changes or formulas. Text typed into Edit2 goes through a key filter, is
 * parsed in enterclick and becomes a list line. The arithmetic handlers copy numbers out of the
 * lines, hand the copies on, and let ShowResult choose between the result box and a message. A
 * timer polls the list to enable two of the buttons. The constructor depends on its order:
 * resources before pictures, pictures before buttons, and the list and buttons before the first
 * Timer1Timer call.
 */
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
#include <QShortcut>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QSvgRenderer>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <utility>

#include "desktop/main_window.h"

// Resources of a static library are registered by hand, outside any namespace.
static void initFracdeskResources() {
  // The macro declares an external function, so inside a namespace it would name a different
  // symbol and fail to link.
  Q_INIT_RESOURCE(fracdesk);
}

namespace fracdesk {
namespace {

constexpr int kClientWidth = 565;
// The geometry in the constructor is written for this height: the list begins at 55 and is 335
// high, ending at 390, while Edit1 ends at 354 + 32 = 386. Changing the constant alone moves
// neither.
constexpr int kClientHeight = 390;
constexpr int kLineHeight = 13;
constexpr int kButtonWidth = 23;
constexpr int kButtonHeight = 22;
constexpr int kPictureSize = 16;

// The ten pictures of ImageList1, in picture order.
constexpr const char* kPictureFiles[] = {
    "plus", "minus", "multiply", "divide", "gcd", "horner", "exchange", "clear", "delete", "enter",
};

// Draws the SVG afresh at 16 and 32 pixels, so a screen of double density gets a sharp picture
// instead of an enlarged one. The resources must be registered by then.
QIcon LoadPicture(const QString& name) {
  QSvgRenderer renderer(QStringLiteral(":/fracdesk/icons/%1.svg").arg(name));
  QIcon icon;
  for (int size : {kPictureSize, 2 * kPictureSize}) {
    QPixmap pixmap(size, size);
    // A new pixmap has undefined contents; without the fill, the parts the SVG leaves unpainted
    // could show garbage.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    // Painting has to end before the pixmap is handed to the icon.
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

QFont FormFont(int pixelSize, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  // The size is in pixels, not points, because the controls sit at fixed pixel positions and the
  // text must not grow with the screen's DPI setting.
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

// List lines of a fixed height.
class LineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Only the height is replaced; the width still comes from the text of the line.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(kLineHeight);
    return size;
  }
};

}  // namespace

int InputBoxWidth(const QString& title) {
  // The window manager draws the title, often in a bold face, beside the
  // window's icon and its buttons; room for four of them, a title bar high.
  QFont bold = QApplication::font();
  bold.setBold(true);
  const QFontMetrics fm(bold);
  // For a title 200 pixels wide in a font 15 high this gives 200 + 4 * 2 * 15 + 16 = 336: each of
  // the four places is two font heights wide, and 16 is left over as slack.
  return fm.horizontalAdvance(title) + 4 * 2 * fm.height() + 16;
}

namespace {

// The input box of TRac::InputValue and its error message.
class WindowDialogs : public TValueDialogs {
 public:
  explicit WindowDialogs(QWidget* parent) : parent_(parent) {}

  std::string InputBox(const std::string& caption, const std::string& prompt,
                       const std::string& proposed) override {
    QInputDialog box(parent_);
    box.setWindowTitle(QString::fromStdString(caption));
    box.setLabelText(QString::fromStdString(prompt));
    box.setTextValue(QString::fromStdString(proposed));
    // The title does not count in a dialog's own size hint, so the wider of the two widths is
    // taken.
    box.resize(std::max(box.sizeHint().width(), InputBoxWidth(box.windowTitle())),
               box.sizeHint().height());
    // Cancelling returns the proposed text, so the caller cannot tell it from accepting the
    // proposal unchanged.
    return box.exec() == QDialog::Accepted ? box.textValue().toStdString() : proposed;
  }

  void ErrorMessage(const std::string& text) override {
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kErrorTitle),
                    QString::fromStdString(text), QMessageBox::Ok, parent_);
    box.exec();
  }

 private:
  // Not owned. The form owns this object through dialogs_ and so outlives it.
  QWidget* parent_;
};

}  // namespace

// ---------------------------------------------------------------- TRacItem

TRacItem::TRacItem(std::unique_ptr<TRac> number)
    : QListWidgetItem(QString::fromStdString(number->ToText())), number_(std::move(number)) {}

// Text and number move together, so each line keeps showing the number it carries. The items
// themselves stay in their rows, and the selection stays with the rows too.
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
    // The bands cover y 1 to 26 and 28 to 53 of the 55-pixel bar. The tool bars start at x = 9,
    // which leaves the ridges at 4 and 7 uncovered.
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
    : QWidget(parent, orv::desktop::mainWindowFlags()),
      dialogs_(std::make_unique<WindowDialogs>(this)) {
  initFracdeskResources();
  setObjectName(QStringLiteral("Formalgebra"));
  setWindowTitle(QString::fromUtf8(kCaption));
  setFont(FormFont(11, false));
  orv::desktop::fixWindowSize(*this, QSize(kClientWidth, kClientHeight));

  // The index in this list is the `picture` argument of MakeButton, so the order of kPictureFiles
  // must match the calls below.
  for (const char* file : kPictureFiles)
    ImageList1.append(LoadPicture(QString::fromLatin1(file)));

  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setGeometry(0, 55, 185, 335);
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListBox1->setUniformItemSizes(true);
  // A view does not take ownership of its delegate; the parent given here is what deletes it.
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
  ToolButtonplus = MakeButton(ToolBarcontrolevents, 0, "ToolButtonplus", "Сложить", 0, Qt::Key_S);
  ToolButtonminus = MakeButton(ToolBarcontrolevents, 1, "ToolButtonminus", "Отнять", 1, Qt::Key_O);
  ToolButtonmultyply =
      MakeButton(ToolBarcontrolevents, 2, "ToolButtonmultyply", "Умножить", 2, Qt::Key_U);
  ToolButtondiv =
      MakeButton(ToolBarcontrolevents, 3, "ToolButtondiv", "Целочисленное деление", 3, Qt::Key_D);
  ToolButtonnod =
      MakeButton(ToolBarcontrolevents, 4, "ToolButtonnod", "НОД выделеных чисел", 4, Qt::Key_N);
  ToolButtonnod->setEnabled(false);
  ToolButtongorner =
      MakeButton(ToolBarcontrolevents, 5, "ToolButtongorner", "Схема Горнера", 5, Qt::Key_G);
  toolbuttonexchange =
      MakeButton(ToolBarcontrolevents, 6, "toolbuttonexchange", "Переставить", 6, Qt::Key_P);

  ToolBarcontrollist = new QWidget(CoolBar1);
  ToolBarcontrollist->setObjectName(QStringLiteral("ToolBarcontrollist"));
  ToolBarcontrollist->setGeometry(9, 27, 548, 25);
  ToolButtonalldel =
      MakeButton(ToolBarcontrollist, 0, "ToolButtonalldel", "Очистить список", 7, Qt::Key_C);
  ToolButtonselectdel = MakeButton(ToolBarcontrollist, 1, "ToolButtonselectdel",
                                   "Удалить выделенные элементы", 8, Qt::Key_X);
  ToolButtonenter =
      MakeButton(ToolBarcontrollist, 2, "ToolButtonenter", "Добавить число в список", 9, Qt::Key_A);

  Edit2 = new QLineEdit(ToolBarcontrollist);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  Edit2->setGeometry(69, 0, 164, 22);
  // Eight characters include the sign and the slash: "-123/456" just fits.
  Edit2->setMaxLength(8);
  Edit2->setToolTip(QStringLiteral("Введите число для добавления  в список"));
  Edit2->installEventFilter(this);

  // A button's Alt shortcut also ends in clicked, and a disabled button emits nothing, so enabling
  // governs mouse and keyboard alike.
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

  // Del in the list deletes the selected numbers, as the button does.
  auto* deleteInList = new QShortcut(QKeySequence::Delete, ListBox1);
  // The shortcut works only while the list itself has the focus; with a wider context Del in Edit2
  // would delete lines instead of a character.
  deleteInList->setContext(Qt::WidgetShortcut);
  connect(deleteInList, &QShortcut::activated, this, &TFormalgebra::delSelectClick);

  // Tab: the number being typed, its button, the list, the operations, the
  // list's buttons, the result.
  const QList<QWidget*> tabOrder{Edit2,
                                 ToolButtonenter,
                                 ListBox1,
                                 ToolButtonplus,
                                 ToolButtonminus,
                                 ToolButtonmultyply,
                                 ToolButtondiv,
                                 ToolButtonnod,
                                 ToolButtongorner,
                                 toolbuttonexchange,
                                 ToolButtonalldel,
                                 ToolButtonselectdel,
                                 Edit1};
  // Each call links one neighbouring pair, so the pairs must be set from first to last for the
  // chain to hold.
  for (qsizetype k = 1; k < tabOrder.size(); ++k)
    setTabOrder(tabOrder[k - 1], tabOrder[k]);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(50);
  connect(Timer1, &QTimer::timeout, this, &TFormalgebra::Timer1Timer);
  // Sets the buttons at once, rather than leaving them enabled over an empty list until the first
  // tick.
  Timer1Timer();
  Timer1->start();

  // Centred on the desktop.
  if (QScreen* desktop = screen()) {
    // On an area of 1920 by 1080 at the origin the centre is (959, 539), and the window goes to
    // (959 - 282, 539 - 195) = (677, 344).
    QRect area = desktop->availableGeometry();
    move(area.center() - QPoint(kClientWidth / 2, kClientHeight / 2));
  }
}

TFormalgebra::~TFormalgebra() = default;

QToolButton* TFormalgebra::MakeButton(QWidget* bar, int place, const char* name, const char* hint,
                                      int picture, Qt::Key altKey) {
  auto* button = new QToolButton(bar);
  button->setObjectName(QString::fromLatin1(name));
  // Buttons stand edge to edge: place 2 covers x 46 to 68, which is why Edit2 starts at 69 on the
  // second bar.
  button->setGeometry(place * kButtonWidth, 0, kButtonWidth, kButtonHeight);
  button->setAutoRaise(true);
  // Every button is reached from the keyboard: by Tab (Space clicks it) and
  // by Alt with its letter, a Latin one, which Qt also matches on the same key
  // of a Russian layout.
  button->setFocusPolicy(Qt::StrongFocus);
  button->setShortcut(QKeySequence(Qt::ALT | altKey));
  button->setIcon(ImageList1.value(picture));
  button->setIconSize(QSize(kPictureSize, kPictureSize));
  button->setToolTip(QString::fromUtf8(hint));
  // The button shows only a picture, so the hint also serves as its name for screen readers.
  button->setAccessibleName(QString::fromUtf8(hint));
  return button;
}

// `row` must be an existing line: item() gives null outside the range, and nothing is checked
// here. The cast relies on every line being a TRacItem, the kind enterclick adds. The reference is
// good only while the line exists.
TRac& TFormalgebra::NumberAt(int row) const {
  return static_cast<TRacItem*>(ListBox1->item(row))->Number();
}

// Rows come in list order, not in the order they were clicked, so the operands of a subtraction or
// division follow the list.
std::vector<int> TFormalgebra::SelectedRows() const {
  std::vector<int> rows;
  for (int row = 0; row < ListBox1->count(); ++row) {
    if (ListBox1->item(row)->isSelected()) rows.push_back(row);
  }
  return rows;
}

void TFormalgebra::ErrorBox(const std::string& text) {
  dialogs_->ErrorMessage(text);
}

void TFormalgebra::ShowResult(const TFormula& result) {
  if (result.Refused()) {
    ErrorBox(result.Message);
  } else {
    Edit1->setText(QString::fromStdString(result.Text));
    // A formula longer than the box is read from its beginning.
    Edit1->setCursorPosition(0);
  }
}

bool TFormalgebra::ConfirmClear() {
  QMessageBox box(QMessageBox::Question, QString::fromUtf8(kConfirmTitle),
                  QString::fromUtf8(kClearQuestion), QMessageBox::No | QMessageBox::Ok, this);
  // Nothing is lost by a stray Enter or Esc.
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  // Closing the box from its title bar counts as the escape button, hence as No.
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
    // True stops the event here, before Edit2 sees it; false lets Edit2 handle it as usual.
    return Edit2KeyPress(static_cast<QKeyEvent*>(event));
  }
  return QWidget::eventFilter(watched, event);
}

bool TFormalgebra::Edit2KeyPress(QKeyEvent* key) {
  // Keys that type no character (arrows, Home, End, Delete, Tab) are editing
  // and focus keys, not key presses; they pass.
  switch (key->key()) {
    // These keys can carry a control character as their text, so without these cases they would
    // reach the final return and be dropped.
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
  // A minus passes only into an empty box, as the first character: "-3/4" can be typed, but "3-4"
  // loses its minus.
  if (c == u'-') return !Edit2->text().isEmpty();
  if (c == u'/' || (c >= u'0' && c <= u'9')) return false;
  return true;
}

void TFormalgebra::enterclick() {
  if (Edit2->text().isEmpty()) return;
  auto number = std::make_unique<TRac>();
  number->FromText(Edit2->text().toStdString());
  // The key filter judges single characters, so a malformed sequence such as "1//2" is caught only
  // here. The text stays in Edit2 for correction.
  if (number->ErrorCode != TRac::kOk) {
    ErrorBox(TRac::kBadValue);
    return;
  }
  // The list takes ownership of the line, and the line of its number.
  ListBox1->addItem(new TRacItem(std::move(number)));
  Edit2->clear();
  Edit2->setFocus();
}

// Works on copies, so the numbers in the list stay as they are. The size of the selection is not
// checked here; even an empty one is passed on.
void TFormalgebra::CombineSelected(TCombine how) {
  std::vector<TRac> numbers;
  for (int row : SelectedRows())
    numbers.push_back(NumberAt(row));
  ShowResult(CombineNumbers(how, numbers));
}

void TFormalgebra::addclick() {
  CombineSelected(TCombine::Add);
}
void TFormalgebra::minusclick() {
  CombineSelected(TCombine::Sub);
}
void TFormalgebra::multyplyclick() {
  CombineSelected(TCombine::Mul);
}
void TFormalgebra::divclick() {
  CombineSelected(TCombine::Divide);
}
void TFormalgebra::nodClick() {}

// Uses every line from top to bottom as a coefficient, whatever is selected. If InputValue returns
// false, the previous result stays in Edit1.
void TFormalgebra::gornerclick() {
  const int n = ListBox1->count();
  if (n == 0) return;
  TRac c;
  if (!c.InputValue(*dialogs_)) return;
  std::vector<TRac> coefficients;
  for (int row = 0; row < n; ++row)
    coefficients.push_back(NumberAt(row));
  ShowResult(HornerFormula(coefficients, c));
}

void TFormalgebra::exchangeclick() {
  const std::vector<int> rows = SelectedRows();
  // The button's state is polled and can lag behind the selection, so the count is checked again.
  // With rows 1, 3 and 6 selected, 1 and 6 would be exchanged and 3 left alone.
  if (rows.size() < 2) return;
  auto* first = static_cast<TRacItem*>(ListBox1->item(rows.front()));
  auto* last = static_cast<TRacItem*>(ListBox1->item(rows.back()));
  first->SwapWith(*last);
}

void TFormalgebra::delSelectClick() {
  int row = 0;
  while (row < ListBox1->count()) {
    if (ListBox1->item(row)->isSelected()) {
      // takeItem hands the line over to the caller, so it must be deleted here. The lines below
      // move up by one, so `row` stays put: with rows 1 and 2 selected, old row 2 is tested next
      // as row 1.
      delete ListBox1->takeItem(row);
    } else {
      ++row;
    }
  }
}

void TFormalgebra::delallclick() {
  if (ListBox1->count() == 0) return;
  if (!ConfirmClear()) return;
  // Clearing the list deletes its lines and the numbers they own.
  ListBox1->clear();
  Edit1->clear();
  Edit2->setFocus();
}

// Runs every 50 ms, so handlers that change the list or the selection need not update these
// buttons themselves. Exchange needs exactly two selected lines; Horner's scheme needs at least
// three lines in the list, selected or not.
void TFormalgebra::Timer1Timer() {
  toolbuttonexchange->setEnabled(ListBox1->selectedItems().size() == 2);
  ToolButtongorner->setEnabled(ListBox1->count() >= 3);
}

}  // namespace fracdesk
