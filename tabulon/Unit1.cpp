/*
 * Builds the main window, with a number table above an operation table, and passes each button,
 * arrow and mouse event on to the table it concerns. The number table is given the operation table
 * once, at construction, so running a step, the preview and the macros are asked of the number
 * table alone. Opening and saving go through runDialog, which remembers a file name for each table
 * and one folder for both; saving adds a question before an existing file is replaced. Starting a
 * macro locks the file buttons until it is finished or run. Each resize fits the tables to the
 * window and moves their arrows along.
 */
#include "Unit1.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

#include "desktop/main_window.h"
#include "platform/files/safe_replace.h"

namespace {

// Each filter serves both the open and the save dialog of its table; Qt takes the pattern from the
// parentheses.
const QString kNumberFilter = QStringLiteral("Имя файла для первой таблицы (*.num)");
const QString kOperFilter = QStringLiteral("Имя файла для второй таблицы (*.ope)");

// The parent owns the button, and the geometry is relative to that parent. An empty hint leaves
// the button without a tooltip.
QPushButton* makeButton(QWidget* parent, const char* name, const QRect& geometry,
                        const QString& text, const QString& hint = {}) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(geometry);
  if (!hint.isEmpty()) b->setToolTip(hint);
  return b;
}

// The position starts midway between the limits, but the handlers here never read it: they go only
// by which arrow was pressed.
TUpDown* makeUpDown(QWidget* parent, const char* name, Qt::Orientation orientation,
                    const QRect& geometry, const QString& hint = {}) {
  auto* u = new TUpDown(orientation, parent);
  u->setObjectName(QString::fromLatin1(name));
  u->setGeometry(geometry);
  u->setMin(-100);
  u->setMax(100);
  u->setPosition(0);
  u->setWrap(false);
  if (!hint.isEmpty()) u->setToolTip(hint);
  return u;
}

// The up-downs beside a table: the upper arrow of a vertical one removes a
// row and the lower adds one; the right arrow of a horizontal one adds a
// column and the left removes one. The table keeps its own lower bound.
void stepRows(TStringGrid* grid, TUpDown::TUDBtnType button) {
  // With 6 rows, btNext asks for 5 and the other arrow for 7.
  grid->setRowCount(grid->RowCount() + (button == TUpDown::btNext ? -1 : 1));
}

// The sign is the reverse of stepRows: here btNext adds.
void stepCols(TStringGrid* grid, TUpDown::TUDBtnType button) {
  grid->setColCount(grid->ColCount() + (button == TUpDown::btNext ? 1 : -1));
}

}  // namespace

// The widgets and dialogs are children of the form, which deletes them with itself. Fonts are
// fitted once the captions and sizes are set, and the signals are connected last, so nothing set
// up before that reaches a handler.
TForm1::TForm1(QWidget* parent) : QWidget(parent, orv::desktop::mainWindowFlags()) {
  // Beep and ConfirmReplace are held as callables and can be exchanged. Beep may be empty, since
  // its caller tests it; ConfirmReplace is called untested and must be set.
  Beep = [] { QApplication::beep(); };
  // Shows the file's name without its folder. Anything but Yes, closing the box included, counts
  // as a refusal.
  ConfirmReplace = [this](const QString& file, bool readOnly) {
    const QString name = QDir::toNativeSeparators(QFileInfo(file).fileName());
    const QString text = readOnly ? QStringLiteral("%1 только для чтения.\nХотите заменить его?")
                                  : QStringLiteral("%1 уже существует.\nХотите заменить его?");
    return QMessageBox::question(this, QStringLiteral("Подтверждение"), text.arg(name)) ==
           QMessageBox::Yes;
  };
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Form1"));
  QFont font(QStringLiteral("MS Sans Serif"), 8);
  // Where that face is missing, the nearest in width.
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                    QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("Arial")});
  setFont(font);
  // The form is still hidden, so Qt delays the resize event until it is shown. FormResize
  // therefore does not run before the tables and arrows it moves exist.
  resize(kDesignWidth, kDesignHeight);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setGeometry(8, 0, 808, 73);

  // Coordinates inside the panel count from its corner at (8, 0), so this button appears at (16,
  // 8) in the form. The file buttons further down are placed in form coordinates.
  RunStep = makeButton(Panel1, "RunStep", {8, 8, 145, 25}, QStringLiteral("Исполнить алгоритм"),
                       QStringLiteral("Исполнить алгоритм таблицы операций"));
  StartMacro =
      makeButton(Panel1, "StartMacro", {160, 8, 137, 25}, QStringLiteral("Начало макрокоманды"));
  FinishMacro =
      makeButton(Panel1, "FinishMacro", {160, 40, 137, 25}, QStringLiteral("Конец макрокоманды"));
  // There is no macro to finish or run yet; StartMacroClick enables both buttons through LockAll.
  FinishMacro->setEnabled(false);
  RunMacro = makeButton(
      Panel1, "RunMacro", {8, 40, 145, 25}, QStringLiteral("Исполнить макрокоманду"),
      QStringLiteral("В макрокоманде запоминаются исполнение алгоритма и перемещение мыши"));
  RunMacro->setEnabled(false);
  CheckBox1 = new QCheckBox(QStringLiteral("Наложить алгоритм"), Panel1);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->setGeometry(560, 24, 121, 25);
  CheckBox1->setToolTip(QStringLiteral("Наложить таблицу алгоритмов на таблицу чисел"));

  OpenFileNumber =
      makeButton(this, "OpenFileNumber", {312, 8, 105, 25}, QStringLiteral("Открыть  данные"),
                 QStringLiteral("Считать данные с диска"));
  SaveFileNumber =
      makeButton(this, "SaveFileNumber", {312, 40, 105, 25}, QStringLiteral("Сохранить данные"));
  OpenFileOper =
      makeButton(this, "OpenFileOper", {424, 8, 121, 25}, QStringLiteral("Открыть  алгоритм"),
                 QStringLiteral("Считать алгоритм с диска"));
  SaveFileOper =
      makeButton(this, "SaveFileOper", {424, 40, 121, 25}, QStringLiteral("Сохранить алгоритм"),
                 QStringLiteral("Записать алгоритм на диск"));

  // Made before the number table, which needs a pointer to it below.
  StringGridOper1 = new TStringGridOper(this);
  StringGridOper1->setObjectName(QStringLiteral("StringGridOper1"));
  StringGridOper1->setGeometry(8, 352, 808, 193);
  StringGridOper1->setColCount(12);
  StringGridOper1->setRowCount(6);

  StringGridChislo1 = new TStringGridChisloFull(this);
  StringGridChislo1->setObjectName(QStringLiteral("StringGridChislo1"));
  StringGridChislo1->setGeometry(8, 72, 809, 281);
  StringGridChislo1->setColCount(12);
  StringGridChislo1->setRowCount(8);
  StringGridChislo1->setDefaultRowHeight(24);
  StringGridChislo1->setTableOperation(StringGridOper1);

  UpDownChislo = makeUpDown(this, "UpDownChislo", Qt::Vertical, {832, 80, 33, 33},
                            QStringLiteral("Удалить/Добавить строку"));
  LeftRightChislo = makeUpDown(this, "LeftRightChislo", Qt::Horizontal, {832, 113, 33, 24},
                               QStringLiteral("Удалить/Добавить столбец"));
  UpDownOper = makeUpDown(this, "UpDownOper", Qt::Vertical, {832, 352, 33, 33});
  LeftRigthOper = makeUpDown(this, "LeftRigthOper", Qt::Horizontal, {832, 384, 33, 25});

  // Two dialogs serve both tables. runDialog sets the filter, name and folder anew before each
  // showing, so nothing carries over from one table to the other except the folder.
  OpenDialogTable = new TFileDialog(this, QFileDialog::AcceptOpen);
  OpenDialogTable->setObjectName(QStringLiteral("OpenDialogTable"));
  SaveDialogTable = new TFileDialog(this, QFileDialog::AcceptSave);
  SaveDialogTable->setObjectName(QStringLiteral("SaveDialogTable"));

  // Captions that do not fit get a smaller or narrower face, the same for all
  // buttons; the geometry stays as designed.
  const QList<QAbstractButton*> buttons{RunStep,        StartMacro,     FinishMacro,  RunMacro,
                                        OpenFileNumber, SaveFileNumber, OpenFileOper, SaveFileOper};
  const QFont buttonFont = CaptionFont(buttons, this->font());
  // Set only when it differs, so that otherwise the buttons go on inheriting the form's font.
  if (buttonFont != this->font())
    for (QAbstractButton* b : buttons)
      b->setFont(buttonFont);
  // Fitted apart from the buttons, so that a tight caption on one side does not shrink the other.
  const QFont checkFont = CaptionFont({CheckBox1}, this->font());
  if (checkFont != this->font()) CheckBox1->setFont(checkFont);

  // The file buttons lie over the panel's area.
  for (QWidget* w : {OpenFileNumber, SaveFileNumber, OpenFileOper, SaveFileOper})
    w->raise();

  // Tab goes through the controls as they stand: the run and macro buttons
  // column by column, the file buttons, the check box at the right, then the
  // number table above the operation table.
  const QList<QWidget*> tabOrder{RunStep,        RunMacro,          StartMacro,     FinishMacro,
                                 OpenFileNumber, SaveFileNumber,    OpenFileOper,   SaveFileOper,
                                 CheckBox1,      StringGridChislo1, StringGridOper1};
  // Each call links one pair, so the 11 controls take 10 calls, and they must run in list order
  // for the chain to hold.
  for (qsizetype k = 1; k < tabOrder.size(); ++k)
    setTabOrder(tabOrder[k - 1], tabOrder[k]);

  connect(RunStep, &QPushButton::clicked, this, &TForm1::RunStepClick);
  connect(StartMacro, &QPushButton::clicked, this, &TForm1::StartMacroClick);
  connect(FinishMacro, &QPushButton::clicked, this, &TForm1::FinishMacroClick);
  connect(RunMacro, &QPushButton::clicked, this, &TForm1::RunMacroClick);
  // toggled also fires when the box is changed from code, so the preview follows the box either
  // way.
  connect(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
  connect(OpenFileNumber, &QPushButton::clicked, this, &TForm1::OpenFileNumberClick);
  connect(SaveFileNumber, &QPushButton::clicked, this, &TForm1::SaveFileNumberClick);
  connect(OpenFileOper, &QPushButton::clicked, this, &TForm1::OpenFileOperClick);
  connect(SaveFileOper, &QPushButton::clicked, this, &TForm1::SaveFileOperClick);
  connect(StringGridChislo1, &TStringGrid::OnMouseDown, this, &TForm1::StringGridChislo1MouseDown);
  connect(UpDownChislo, &TUpDown::Click, this, &TForm1::UpDownChisloClick);
  connect(LeftRightChislo, &TUpDown::Click, this, &TForm1::LeftRightChisloClick);
  connect(UpDownOper, &TUpDown::Click, this, &TForm1::UpDownOperClick);
  connect(LeftRigthOper, &TUpDown::Click, this, &TForm1::LeftRigthOperClick);
}

// Returns the width the button would need to show its caption in `font`, which need not be the
// font it has now. If the style leaves 137 of a button's 145 pixels to the label, 8 go around it,
// and a caption of 130 needs 138.
int TForm1::CaptionWidth(const QAbstractButton* button, const QFont& font) {
  // The caption's own width plus what the style keeps around the label: the
  // bevel and margins of a button, the indicator and spacing of a check box.
  const QFontMetrics fm(font);
  QStyleOptionButton opt;
  opt.initFrom(button);
  // Must follow initFrom, which fills in the metrics of the button's present font.
  opt.fontMetrics = fm;
  opt.text = button->text();
  const bool check = qobject_cast<const QCheckBox*>(button) != nullptr;
  const QRect label = button->style()->subElementRect(
      check ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &opt, button);
  const int around = opt.rect.width() - label.width();
  // A check box's label starts at the left of its room and is clipped only
  // where its ink ends; a button's label is centred on its full advance.
  const int text = check ? fm.tightBoundingRect(button->text()).right() + 1
                         : fm.size(Qt::TextShowMnemonic, button->text()).width();
  return text + around;
}

// Returns the first font in which every caption fits its button, trying `base` before the others.
// From 11 pixels the order is: 10, narrow 11, narrow 10, 9, narrow 9.
QFont TForm1::CaptionFont(const QList<QAbstractButton*>& buttons, const QFont& base) {
  auto fits = [&](const QFont& font) {
    for (const QAbstractButton* b : buttons)
      if (CaptionWidth(b, font) > b->width()) return false;
    return true;
  };
  if (fits(base)) return base;
  // The base font is set in points, for which QFont::pixelSize gives -1; QFontInfo tells the size
  // of the face really in use.
  const int size = QFontInfo(base).pixelSize();
  const QStringList narrow{QStringLiteral("Nimbus Sans Narrow"), QStringLiteral("Arial Narrow"),
                           QStringLiteral("Liberation Sans Narrow"),
                           QStringLiteral("DejaVu Sans Condensed")};
  // In order of preference: one pixel smaller, a narrow face of the same size,
  // then both, then two pixels smaller; a pixel or two less still reads as the
  // design's 8 points.
  const struct {
    bool narrow;
    int smaller;
  } candidates[] = {{false, 1}, {true, 0}, {true, 1}, {false, 2}, {true, 2}};
  for (const auto& c : candidates) {
    QFont f = base;
    if (c.narrow) f.setFamilies(narrow);
    // Qt refuses a pixel size of zero or less, hence the lower bound of 1.
    f.setPixelSize(std::max(1, size - c.smaller));
    if (fits(f)) return f;
  }
  // Nothing fitted: the base face two pixels smaller is used even though some caption is still too
  // wide.
  QFont f = base;
  f.setPixelSize(std::max(1, size - 2));
  return f;
}

// The state while a macro is being recorded: no file can be opened or saved and no second
// recording started. RunStep, the check box and the arrows are left as they are.
void TForm1::LockAll() {
  StartMacro->setEnabled(false);
  OpenFileNumber->setEnabled(false);
  OpenFileOper->setEnabled(false);
  SaveFileOper->setEnabled(false);
  SaveFileNumber->setEnabled(false);
  FinishMacro->setEnabled(true);
  RunMacro->setEnabled(true);
}

// Undoes LockAll except for RunMacro, which stays enabled so that the macro can be run again.
void TForm1::UnLockAll() {
  StartMacro->setEnabled(true);
  OpenFileNumber->setEnabled(true);
  OpenFileOper->setEnabled(true);
  SaveFileOper->setEnabled(true);
  SaveFileNumber->setEnabled(true);
  FinishMacro->setEnabled(false);
}

void TForm1::RunStepClick() {
  StringGridChislo1->RunStep();
}

void TForm1::StartMacroClick() {
  StringGridChislo1->StartMacro();
  LockAll();
}

void TForm1::FinishMacroClick() {
  StringGridChislo1->FinishMacro();
  UnLockAll();
}

// RunMacro can be pressed while recording is still on, as LockAll enables it, so the other buttons
// are released here too. Outside a recording UnLockAll changes nothing.
void TForm1::RunMacroClick() {
  StringGridChislo1->RunMacro();
  UnLockAll();
}

void TForm1::CheckBox1Click() {
  StringGridChislo1->SetPreview(CheckBox1->isChecked());
}

// A right click makes the cell under the mouse the insert cell of the number table; other buttons
// are ignored here.
void TForm1::StringGridChislo1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x,
                                        int y) {
  if (button != Qt::RightButton) return;
  int col, row;
  StringGridChislo1->MouseToCell(x, y, col, row);
  StringGridChislo1->setInsertCellCol(col);
  StringGridChislo1->setInsertCellRow(row);
  StringGridChislo1->viewport()->update();
}

// Returns the chosen file, or an empty string on cancel. `tableFile` is both the name offered and
// the place for the answer, and like the shared folder it changes only when the user confirms.
// After a number file is opened from one folder, the operation table's dialog opens there as well.
QString TForm1::runDialog(TFileDialog* dialog, const QString& filter, QString& tableFile) {
  dialog->Filter = filter;
  dialog->FileName = tableFile;
  dialog->InitialDir = lastFolder_;
  if (!dialog->Execute()) return {};
  tableFile = dialog->FileName;
  lastFolder_ = QFileInfo(tableFile).absolutePath();
  return tableFile;
}

// The name is remembered before Open runs, so the next dialog offers it whatever Open makes of the
// file.
void TForm1::OpenFileNumberClick() {
  const QString name = runDialog(OpenDialogTable, kNumberFilter, numberFile_);
  if (!name.isEmpty()) StringGridChislo1->Open(name);
}

// Asks for a name, lets the table complete it, and calls `save` with the completed name unless the
// user cancels or refuses to replace a file. `tableFile` ends up as the completed name, or as it
// was.
void TForm1::saveTable(const TStringGrid* grid, const QString& filter, QString& tableFile,
                       const std::function<void(const QString&, bool)>& save) {
  // runDialog overwrites `tableFile` with the name typed, so the old one is kept for a refusal.
  const QString before = tableFile;
  const QString name = runDialog(SaveDialogTable, filter, tableFile);
  if (name.isEmpty()) return;
  // From here on only the completed name counts: the checks, the question and the write must all
  // concern the same file.
  const QString file = grid->SaveFileName(name);
  // Found out before the question, whose wording depends on it, and handed on to `save` as well.
  const bool readOnly = orv::files::isReadOnlyFile(QFile::encodeName(file).toStdString());
  // The question comes only for a file that exists; a new one is saved without asking.
  if (QFileInfo::exists(file) && !ConfirmReplace(file, readOnly)) {
    // Restores the name but not the folder: the next dialog still opens where the refused file
    // lies.
    tableFile = before;
    return;
  }
  // Stored before saving, so it stays whatever the outcome of `save`.
  tableFile = file;
  save(file, readOnly);
}

// numberFile_ is shared with opening, so a table just opened is offered for saving under the same
// name.
void TForm1::SaveFileNumberClick() {
  saveTable(
      StringGridChislo1, kNumberFilter, numberFile_,
      [this](const QString& file, bool readOnly) { StringGridChislo1->Save(file, readOnly); });
}

void TForm1::OpenFileOperClick() {
  const QString name = runDialog(OpenDialogTable, kOperFilter, operFile_);
  if (!name.isEmpty()) StringGridOper1->Open(name);
}

void TForm1::SaveFileOperClick() {
  saveTable(StringGridOper1, kOperFilter, operFile_,
            [this](const QString& file, bool readOnly) { StringGridOper1->Save(file, readOnly); });
}

// The only one of the four arrow handlers that beeps.
void TForm1::UpDownChisloClick(TUpDown::TUDBtnType button) {
  if (Beep) Beep();
  stepRows(StringGridChislo1, button);
}

void TForm1::LeftRightChisloClick(TUpDown::TUDBtnType button) {
  stepCols(StringGridChislo1, button);
}

void TForm1::UpDownOperClick(TUpDown::TUDBtnType button) {
  stepRows(StringGridOper1, button);
}

void TForm1::LeftRigthOperClick(TUpDown::TUDBtnType button) {
  stepCols(StringGridOper1, button);
}

// Changes widths and horizontal places only; heights and vertical places stay. An outer width of
// 916 gives tables of 816 and arrows at 821. The number table must be resized first, because all
// four arrow controls take their place from its new width, which keeps them in one column.
void TForm1::FormResize() {
  // The outer width, window frame included, as the layout has always used it.
  const int outer = std::max(frameGeometry().width(), width());
  StringGridChislo1->resize(outer - 100, StringGridChislo1->height());
  UpDownChislo->move(StringGridChislo1->width() + 5, UpDownChislo->y());
  LeftRightChislo->move(StringGridChislo1->width() + 5, LeftRightChislo->y());
  StringGridOper1->resize(outer - 100, StringGridOper1->height());
  UpDownOper->move(StringGridChislo1->width() + 5, UpDownOper->y());
  LeftRigthOper->move(StringGridChislo1->width() + 5, LeftRigthOper->y());
}

// Also runs for the first showing, so the widths and arrow places given in the constructor are
// replaced before use.
void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FormResize();
}
