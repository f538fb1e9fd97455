// The main window on the offscreen platform: the controls, the button states
// through a macro, the up-downs and their limits, the resize rule, the right
// click that marks a cell, the file dialogs, and a screenshot.
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "GridMessage.h"
#include "Unit1.h"
#include "desktop/qt_texts.h"

namespace {

using Messages = gridkit_widgets::MessageCapture;

// Answers the next file dialog as a user does: records what it offers, then
// puts `name` over the offered one and confirms it with Enter (or
// cancels when `name` is empty). For a name that exists it waits until the
// name-completion popup is up, as it is on a desktop by the time Enter comes.
struct DialogAnswer {
  QStringList filters;
  QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
  bool seen = false;
  QString offered;  // the name field's text as the dialog came up
  QString folder;   // the folder it opened in
  QString cancel;   // the text of its Cancel button
  bool popupShown = false;
  QPointer<QFileDialog> dialog;
  void arm(const QString& name) {
    QTimer::singleShot(0, [this, name] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      seen = true;
      dialog = d;
      filters = d->nameFilters();
      mode = d->acceptMode();
      folder = d->directory().absolutePath();
      if (auto* box = d->findChild<QDialogButtonBox*>())
        if (QPushButton* b = box->button(QDialogButtonBox::Cancel)) cancel = b->text();
      auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (!edit) return d->reject();
      offered = edit->text();
      if (name.isEmpty()) return d->reject();
      (void)QTest::qWaitForWindowActive(d);
      edit->setFocus();
      // A name in the dialog's folder is typed key by key; a whole path goes in
      // at once, as pasted (typed key by key, it makes the dialog follow each
      // folder on the way).
      QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(edit, Qt::Key_Backspace);
      const QFileInfo file(name);
      if (file.absolutePath() == QFileInfo(folder).absoluteFilePath())
        QTest::keyClicks(edit, file.fileName());
      else
        edit->insert(name);
      QAbstractItemView* popup = edit->completer() ? edit->completer()->popup() : nullptr;
      // The folder's names come in the background; a name that exists is
      // offered for completion once they are there.
      if (popup && QFileInfo::exists(name)) {
        (void)QTest::qWaitFor([&] {
          edit->completer()->setCompletionPrefix(name);
          edit->completer()->complete();
          return popup->isVisible();
        });
      }
      popupShown = popup && popup->isVisible();
      // Enter in the name field is the click of the dialog's default button.
      QMetaObject::invokeMethod(d, "accept");
      // A dialog that did not take the name must not hang the test.
      if (d->isVisible()) d->reject();
    });
  }
};

// Whether a window of the kind that takes the next click is still shown.
bool popupOnScreen() {
  if (QApplication::activePopupWidget()) return true;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowType() == Qt::Popup) return true;
  return false;
}

QString readAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(f.readAll());
}

}  // namespace

class TestForm : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void controlsAsDesigned_data();
  void controlsAsDesigned();
  void windowAndGrids();
  void captionsFitTheirControls();
  void buttonStatesThroughAMacro();
  void runMacroWhileRecordingEndsAndReplays();
  void editedCellIsStoredWhenAButtonIsClicked();
  void upDownsChangeTheCounts();
  void upDownLimits();
  void resizeRule();
  void rightClickMarksACell();
  void checkBoxLaysTheAlgorithmOver();
  void fileDialogsWithTheirFilters();
  void fileDialogLeavesNothingBehind();
  void dialogsRememberEachTableAndTheLastFolder();
  void openOffersTheFileSaveWrote();
  void replacingAFileAsksWithOrWithoutItsExtension();
  void readOnlyFileIsReplacedOnlyAfterAYes();
  void tabFollowsTheControlsOnScreen();
  void screenshotAtDesignSize();

 private:
  TForm1* form = nullptr;
  int beeps = 0;
  std::unique_ptr<Messages> messages;  // no test may block on an error box
};

void TestForm::initTestCase() {
  // As the program does: Qt's own texts in Russian.
  QVERIFY(orv::desktop::installQtTexts(*qApp));
}

void TestForm::init() {
  messages = std::make_unique<Messages>();
  form = new TForm1;
  beeps = 0;
  form->Beep = [this] { ++beeps; };
  form->show();
  QVERIFY(QTest::qWaitForWindowExposed(form));
  QCoreApplication::processEvents();
}

void TestForm::cleanup() {
  delete form;
  form = nullptr;
  messages.reset();
}

void TestForm::controlsAsDesigned_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("parent");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("hint");
  QTest::addColumn<bool>("enabled");
  auto row = [](const char* name, const char* parent, QRect g, const char* text, const char* hint,
                bool enabled = true) {
    QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(parent) << g
                        << QString::fromUtf8(text) << QString::fromUtf8(hint) << enabled;
  };
  row("Panel1", "Form1", {8, 0, 808, 73}, "", "");
  row("RunStep", "Panel1", {8, 8, 145, 25}, "Исполнить алгоритм",
      "Исполнить алгоритм таблицы операций");
  row("StartMacro", "Panel1", {160, 8, 137, 25}, "Начало макрокоманды", "");
  row("FinishMacro", "Panel1", {160, 40, 137, 25}, "Конец макрокоманды", "", false);
  row("RunMacro", "Panel1", {8, 40, 145, 25}, "Исполнить макрокоманду",
      "В макрокоманде запоминаются исполнение алгоритма и перемещение мыши", false);
  row("CheckBox1", "Panel1", {560, 24, 121, 25}, "Наложить алгоритм",
      "Наложить таблицу алгоритмов на таблицу чисел");
  row("OpenFileNumber", "Form1", {312, 8, 105, 25}, "Открыть  данные", "Считать данные с диска");
  row("SaveFileNumber", "Form1", {312, 40, 105, 25}, "Сохранить данные", "");
  row("OpenFileOper", "Form1", {424, 8, 121, 25}, "Открыть  алгоритм", "Считать алгоритм с диска");
  row("SaveFileOper", "Form1", {424, 40, 121, 25}, "Сохранить алгоритм",
      "Записать алгоритм на диск");
  // The grids and up-downs as FormResize places them; a width of 0 stands for
  // the outer width - 100 and a left of 0 for that + 5.
  row("StringGridChislo1", "Form1", {8, 72, 0, 281}, "", "");
  row("StringGridOper1", "Form1", {8, 352, 0, 193}, "", "");
  row("UpDownChislo", "Form1", {0, 80, 33, 33}, "", "Удалить/Добавить строку");
  row("LeftRightChislo", "Form1", {0, 113, 33, 24}, "", "Удалить/Добавить столбец");
  row("UpDownOper", "Form1", {0, 352, 33, 33}, "", "");
  row("LeftRigthOper", "Form1", {0, 384, 33, 25}, "", "");
}

void TestForm::controlsAsDesigned() {
  QFETCH(QString, name);
  QFETCH(QString, parent);
  QFETCH(QRect, geometry);
  QFETCH(QString, text);
  QFETCH(QString, hint);
  QFETCH(bool, enabled);
  form->resize(TForm1::kDesignWidth, TForm1::kDesignHeight);
  QCoreApplication::processEvents();
  const int gridWidth = form->frameGeometry().width() - 100;
  if (geometry.width() == 0) geometry.setWidth(gridWidth);
  if (geometry.left() == 0) geometry.moveLeft(gridWidth + 5);
  auto* w = form->findChild<QWidget*>(name);
  QVERIFY(w);
  QCOMPARE(w->parentWidget()->objectName(), parent);
  QCOMPARE(w->geometry(), geometry);
  QCOMPARE(w->toolTip(), hint);
  QCOMPARE(w->isEnabled(), enabled);
  if (auto* b = qobject_cast<QAbstractButton*>(w)) QCOMPARE(b->text(), text);
}

void TestForm::windowAndGrids() {
  QCOMPARE(form->windowTitle(), QStringLiteral("Form1"));
  const Qt::WindowFlags f = form->windowFlags();
  QVERIFY(f & Qt::WindowMinimizeButtonHint);
  QVERIFY(f & Qt::WindowSystemMenuHint);
  QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
  QCOMPARE(form->StringGridChislo1->ColCount(), 12);
  QCOMPARE(form->StringGridChislo1->RowCount(), 8);
  QCOMPARE(form->StringGridChislo1->DefaultRowHeight(), 24);
  QCOMPARE(form->StringGridOper1->ColCount(), 12);
  QCOMPARE(form->StringGridOper1->RowCount(), 6);
  QCOMPARE(form->StringGridChislo1->TableOperation(), form->StringGridOper1);
  QCOMPARE(form->StringGridChislo1->Cells(0, 0), QStringLiteral("Данные"));
  QCOMPARE(form->StringGridOper1->Cells(0, 0), QStringLiteral("Алгоритм"));
  QCOMPARE(form->StringGridChislo1->selectionMode(), QAbstractItemView::ContiguousSelection);
  auto* open = form->findChild<TFileDialog*>("OpenDialogTable");
  auto* save = form->findChild<TFileDialog*>("SaveDialogTable");
  QVERIFY(open && save);
  QCOMPARE(open->Mode(), QFileDialog::AcceptOpen);
  QCOMPARE(save->Mode(), QFileDialog::AcceptSave);
}

void TestForm::captionsFitTheirControls() {
  const QList<QAbstractButton*> buttons{
      form->RunStep,        form->StartMacro,     form->FinishMacro,  form->RunMacro,
      form->OpenFileNumber, form->SaveFileNumber, form->OpenFileOper, form->SaveFileOper};
  auto allFit = [](const QList<QAbstractButton*>& controls, const QFont& font) {
    for (const QAbstractButton* b : controls)
      if (TForm1::CaptionWidth(b, font) > b->width()) return false;
    return true;
  };
  for (const QAbstractButton* b : buttons) {
    QVERIFY2(TForm1::CaptionWidth(b, b->font()) <= b->width(), qPrintable(b->objectName()));
    QCOMPARE(b->font(), buttons.first()->font());
  }
  QVERIFY(TForm1::CaptionWidth(form->CheckBox1, form->CheckBox1->font()) <=
          form->CheckBox1->width());
  // A face that fits is kept; a wide one gives way to a smaller or narrower one
  // that fits, never more than two pixels smaller.
  const QFont small(QStringLiteral("Nimbus Sans"), 6);
  QCOMPARE(TForm1::CaptionFont(buttons, small), small);
  const QFont wide(QStringLiteral("DejaVu Sans"), 8);
  const QFont f = TForm1::CaptionFont(buttons, wide);
  QVERIFY(QFontInfo(f).pixelSize() >= QFontInfo(wide).pixelSize() - 2);
  if (QFontInfo(wide).family() == QStringLiteral("DejaVu Sans") &&
      QFontInfo(wide).pixelSize() == 11) {
    QVERIFY(!allFit(buttons, wide));  // "Исполнить макрокоманду" is clipped
    QVERIFY(allFit(buttons, f));
  }
}

void TestForm::buttonStatesThroughAMacro() {
  struct State {
    bool start, finish, run, files;
  };
  auto check = [this](State s) {
    QCOMPARE(form->StartMacro->isEnabled(), s.start);
    QCOMPARE(form->FinishMacro->isEnabled(), s.finish);
    QCOMPARE(form->RunMacro->isEnabled(), s.run);
    for (QPushButton* b :
         {form->OpenFileNumber, form->SaveFileNumber, form->OpenFileOper, form->SaveFileOper})
      QCOMPARE(b->isEnabled(), s.files);
    QVERIFY(form->RunStep->isEnabled());
    QVERIFY(form->CheckBox1->isEnabled());
  };
  check({true, false, false, true});
  auto* num = form->StringGridChislo1;
  form->StringGridOper1->setCells(1, 1, "a1+1");
  num->setCells(1, 1, "1");
  num->setCells(2, 1, "10");
  QTest::mouseClick(form->StartMacro, Qt::LeftButton);
  check({false, true, true, false});
  QVERIFY(num->core().isRecording());
  // Record: a move right, a run.
  num->setCurrentCell(2, 1);
  QTest::mouseClick(form->RunStep, Qt::LeftButton);
  QCOMPARE(num->Cells(2, 1), QStringLiteral("11"));
  QTest::mouseClick(form->FinishMacro, Qt::LeftButton);
  check({true, false, true, true});
  QVERIFY(!num->core().isRecording());
  QCOMPARE(num->core().macroSteps().size(), std::size_t(2));
  // Replay from another cell: one column right of it, then a run.
  num->setCells(4, 3, "20");
  num->setCurrentCell(3, 3);
  QTest::mouseClick(form->RunMacro, Qt::LeftButton);
  QCOMPARE(num->Cells(4, 3), QStringLiteral("21"));
  QCOMPARE(num->Col(), 4);
  check({true, false, true, true});
}

void TestForm::runMacroWhileRecordingEndsAndReplays() {
  auto* num = form->StringGridChislo1;
  form->StringGridOper1->setCells(1, 1, "a1*2");
  num->setCells(1, 2, "3");
  num->setCells(1, 3, "4");
  num->setCurrentCell(1, 1);
  QTest::mouseClick(form->StartMacro, Qt::LeftButton);
  num->setCurrentCell(1, 2);
  QTest::mouseClick(form->RunStep, Qt::LeftButton);
  QCOMPARE(num->Cells(1, 2), QStringLiteral("6"));
  QTest::mouseClick(form->RunMacro, Qt::LeftButton);
  QVERIFY(!num->core().isRecording());
  // The replay moved one row down again and ran there.
  QCOMPARE(num->Row(), 3);
  QCOMPARE(num->Cells(1, 3), QStringLiteral("8"));
  QVERIFY(messages->texts.isEmpty());
  QVERIFY(form->StartMacro->isEnabled());
  QVERIFY(!form->FinishMacro->isEnabled());
  QVERIFY(form->RunMacro->isEnabled());
  QVERIFY(form->OpenFileNumber->isEnabled());
}

void TestForm::editedCellIsStoredWhenAButtonIsClicked() {
  auto* num = form->StringGridChislo1;
  auto* op = form->StringGridOper1;
  op->setCells(1, 1, "a1*a1");
  num->setFocus();
  QTest::mouseClick(num->viewport(), Qt::LeftButton, {}, num->CellRect(2, 2).center());
  QCoreApplication::processEvents();
  for (char ch : {'1', '2'})
    QTest::keyClick(QApplication::focusWidget(), ch);
  QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
  QTest::mouseClick(form->RunStep, Qt::LeftButton);
  QCOMPARE(num->Cells(2, 2), QStringLiteral("144"));
  QVERIFY(messages->texts.isEmpty());
}

void TestForm::upDownsChangeTheCounts() {
  auto* num = form->StringGridChislo1;
  auto* op = form->StringGridOper1;
  struct Case {
    TUpDown* upDown;
    TUpDown::TUDBtnType button;
    TStringGrid* grid;
    int dCols, dRows, beeps;
  };
  const Case cases[] = {
      {form->UpDownChislo, TUpDown::btNext, num, 0, -1, 1},
      {form->UpDownChislo, TUpDown::btPrev, num, 0, +1, 1},
      {form->LeftRightChislo, TUpDown::btNext, num, +1, 0, 0},
      {form->LeftRightChislo, TUpDown::btPrev, num, -1, 0, 0},
      {form->UpDownOper, TUpDown::btNext, op, 0, -1, 0},
      {form->UpDownOper, TUpDown::btPrev, op, 0, +1, 0},
      {form->LeftRigthOper, TUpDown::btNext, op, +1, 0, 0},
      {form->LeftRigthOper, TUpDown::btPrev, op, -1, 0, 0},
  };
  for (const Case& c : cases) {
    const int cols = c.grid->ColCount(), rows = c.grid->RowCount(), b = beeps;
    QToolButton* arrow =
        c.button == TUpDown::btNext ? c.upDown->nextButton() : c.upDown->prevButton();
    QTest::mouseClick(arrow, Qt::LeftButton);
    QCOMPARE(c.grid->ColCount(), cols + c.dCols);
    QCOMPARE(c.grid->RowCount(), rows + c.dRows);
    QCOMPARE(beeps - b, c.beeps);
  }
  // The upper arrow on two rows leaves two rows, and still beeps.
  num->setRowCount(2);
  beeps = 0;
  QTest::mouseClick(form->UpDownChislo->nextButton(), Qt::LeftButton);
  QCOMPARE(num->RowCount(), 2);
  QCOMPARE(beeps, 1);
  // The arrows sit where a user expects them.
  QVERIFY(form->UpDownChislo->nextButton()->geometry().top() <
          form->UpDownChislo->prevButton()->geometry().top());
  QVERIFY(form->LeftRightChislo->nextButton()->geometry().left() >
          form->LeftRightChislo->prevButton()->geometry().left());
}

void TestForm::upDownLimits() {
  TUpDown* ud = form->UpDownChislo;
  QCOMPARE(ud->Position(), 0);
  QCOMPARE(ud->Min(), -100);
  QCOMPARE(ud->Max(), 100);
  QVERIFY(!ud->Wrap());
  auto* num = form->StringGridChislo1;
  for (int i = 0; i < 100; ++i)
    ud->press(TUpDown::btPrev);
  QCOMPARE(ud->Position(), -100);
  QCOMPARE(num->RowCount(), 108);
  QCOMPARE(beeps, 100);
  // At the limit a click does nothing: no new row and no beep.
  ud->press(TUpDown::btPrev);
  QCOMPARE(num->RowCount(), 108);
  QCOMPARE(beeps, 100);
  ud->press(TUpDown::btNext);
  QCOMPARE(ud->Position(), -99);
  QCOMPARE(num->RowCount(), 107);
}

void TestForm::resizeRule() {
  // An outer width of 600, window frame included.
  const int frame = form->frameGeometry().width() - form->width();
  form->resize(600 - frame, 599);
  QCoreApplication::processEvents();
  QCOMPARE(form->frameGeometry().width(), 600);
  QCOMPARE(form->StringGridChislo1->width(), 500);
  QCOMPARE(form->StringGridOper1->width(), 500);
  for (TUpDown* u :
       {form->UpDownChislo, form->LeftRightChislo, form->UpDownOper, form->LeftRigthOper})
    QCOMPARE(u->x(), 505);
  QCOMPARE(form->StringGridChislo1->height(), 281);
  QCOMPARE(form->StringGridOper1->y(), 352);
  QCOMPARE(form->UpDownOper->y(), 352);
}

void TestForm::rightClickMarksACell() {
  auto* num = form->StringGridChislo1;
  QTest::mouseClick(num->viewport(), Qt::RightButton, {}, num->CellRect(3, 2).center());
  QCOMPARE(num->insertCellCol(), 3);
  QCOMPARE(num->insertCellRow(), 2);
  QCOMPARE(num->Col(), 1);  // the current cell stays
  // The left button marks nothing.
  QTest::mouseClick(num->viewport(), Qt::LeftButton, {}, num->CellRect(5, 5).center());
  QCOMPARE(num->insertCellCol(), 3);
  // A point on no cell: (-1,-1), so no cell is framed.
  const QPoint below(num->CellRect(2, 7).center().x(), num->CellRect(2, 7).bottom() + 20);
  QVERIFY(below.y() < num->viewport()->height());
  QTest::mouseClick(num->viewport(), Qt::RightButton, {}, below);
  QCOMPARE(num->insertCellCol(), -1);
  QCOMPARE(num->insertCellRow(), -1);
}

void TestForm::checkBoxLaysTheAlgorithmOver() {
  QVERIFY(!form->StringGridChislo1->FlagPreview());
  QTest::mouseClick(form->CheckBox1, Qt::LeftButton);
  QVERIFY(form->StringGridChislo1->FlagPreview());
  QTest::mouseClick(form->CheckBox1, Qt::LeftButton);
  QVERIFY(!form->StringGridChislo1->FlagPreview());
}

void TestForm::fileDialogsWithTheirFilters() {
  Messages& m = *messages;
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QStringList numFilter{QStringLiteral("Имя файла для первой таблицы (*.num)")};
  const QStringList opeFilter{QStringLiteral("Имя файла для второй таблицы (*.ope)")};
  auto* num = form->StringGridChislo1;
  auto* op = form->StringGridOper1;
  num->setCells(1, 1, "5");
  op->setCells(1, 1, "a1+1");

  DialogAnswer a;
  a.arm(dir.filePath("data"));
  QTest::mouseClick(form->SaveFileNumber, Qt::LeftButton);
  QVERIFY(a.seen);
  QCOMPARE(a.filters, numFilter);
  QCOMPARE(a.mode, QFileDialog::AcceptSave);
  QVERIFY(QFile::exists(dir.filePath("data.num")));
  QVERIFY(readAll(dir.filePath("data.num")).startsWith("12\r\n8\r\n5\r\n"));

  a = {};
  a.arm(dir.filePath("algo"));
  QTest::mouseClick(form->SaveFileOper, Qt::LeftButton);
  QCOMPARE(a.filters, opeFilter);
  QVERIFY(QFile::exists(dir.filePath("algo.ope")));

  num->setCells(1, 1, QString());
  op->setCells(1, 1, QString());
  a = {};
  a.arm(dir.filePath("data.num"));
  QTest::mouseClick(form->OpenFileNumber, Qt::LeftButton);
  QCOMPARE(a.filters, numFilter);
  QCOMPARE(a.mode, QFileDialog::AcceptOpen);
  QCOMPARE(num->Cells(1, 1), QStringLiteral("5"));

  a = {};
  a.arm(dir.filePath("algo.ope"));
  QTest::mouseClick(form->OpenFileOper, Qt::LeftButton);
  QCOMPARE(a.filters, opeFilter);
  QCOMPARE(op->Cells(1, 1), QStringLiteral("a1+1"));

  // A name typed into the open dialog that names no file: the table says so.
  a = {};
  a.arm(dir.filePath("missing.num"));
  QTest::mouseClick(form->OpenFileNumber, Qt::LeftButton);
  QCOMPARE(m.texts, QStringList{QStringLiteral("Файл отсутствует!!!")});
  QCOMPARE(num->Cells(1, 1), QStringLiteral("5"));
  m.texts.clear();

  // A cancelled dialog does nothing.
  op->setCells(1, 1, "7");
  a = {};
  a.arm(QString());
  QTest::mouseClick(form->OpenFileOper, Qt::LeftButton);
  QVERIFY(a.seen);
  QCOMPARE(op->Cells(1, 1), QStringLiteral("7"));
  QVERIFY(m.texts.isEmpty());
}

void TestForm::fileDialogLeavesNothingBehind() {
  Messages& m = *messages;
  QTemporaryDir dir, other;
  QVERIFY(dir.isValid() && other.isValid());
  const QString good = dir.filePath("data.num");
  const QString bad = other.filePath("bad.ope");
  for (const auto& [path, text] :
       {std::pair{good, QByteArray("3\r\n2\r\n42\r\n")}, std::pair{bad, QByteArray("x\r\n")}}) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  auto* num = form->StringGridChislo1;
  // The whole name typed and Enter pressed, with the completion popup up:
  // the file loads, and the dialog is gone with its popup.
  DialogAnswer a;
  a.arm(good);
  QTest::mouseClick(form->OpenFileNumber, Qt::LeftButton);
  QVERIFY(a.popupShown);
  QCOMPARE(num->Cells(1, 1), QStringLiteral("42"));
  QVERIFY(!a.dialog);
  QVERIFY(!popupOnScreen());
  // So the next click lands on the cell it was meant for.
  QTest::mouseClick(num->viewport(), Qt::LeftButton, {}, num->CellRect(2, 1).center());
  QCoreApplication::processEvents();
  QCOMPARE(num->Col(), 2);

  // The same after a file a table refuses; every use has a dialog of its own.
  a = {};
  a.arm(bad);
  QTest::mouseClick(form->OpenFileOper, Qt::LeftButton);
  QVERIFY(a.seen);
  QCOMPARE(m.texts, QStringList{QStringLiteral("Ошибка при открытии файла!!!")});
  QVERIFY(!a.dialog);
  QVERIFY(!popupOnScreen());
  QTest::mouseClick(num->viewport(), Qt::LeftButton, {}, num->CellRect(1, 1).center());
  QCoreApplication::processEvents();
  QCOMPARE(num->Col(), 1);
}

void TestForm::dialogsRememberEachTableAndTheLastFolder() {
  QTemporaryDir numbers, algorithms;
  QVERIFY(numbers.isValid() && algorithms.isValid());
  // At first: no name, the current folder, and Qt's texts in Russian.
  DialogAnswer a;
  a.arm(numbers.filePath("data"));
  QTest::mouseClick(form->SaveFileNumber, Qt::LeftButton);
  QCOMPARE(a.offered, QString());
  QCOMPARE(a.folder, QDir::currentPath());
  QCOMPARE(a.cancel, QStringLiteral("Отмена"));
  QVERIFY(QFile::exists(numbers.filePath("data.num")));

  a = {};
  a.arm(algorithms.filePath("algo.ope"));
  QTest::mouseClick(form->SaveFileOper, Qt::LeftButton);
  QCOMPARE(a.offered, QString());  // the number table's name is its own
  QCOMPARE(a.folder, QFileInfo(numbers.path()).absoluteFilePath());

  // Each table is offered its own name, in the folder used last.
  struct Case {
    QPushButton* button;
    const char* offered;
  };
  // The number table offers the file it wrote, extension and all.
  for (const Case& c :
       {Case{form->SaveFileNumber, "data.num"}, Case{form->OpenFileOper, "algo.ope"},
        Case{form->OpenFileNumber, "data.num"}, Case{form->SaveFileOper, "algo.ope"}}) {
    a = {};
    a.arm(QString());  // cancelled: nothing is remembered anew
    QTest::mouseClick(c.button, Qt::LeftButton);
    QVERIFY(a.seen);
    QCOMPARE(a.offered, QString::fromUtf8(c.offered));
    QCOMPARE(a.folder, QFileInfo(algorithms.path()).absoluteFilePath());
  }
}

void TestForm::openOffersTheFileSaveWrote() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  form->StringGridOper1->setCells(1, 1, "a1+b1");
  DialogAnswer a;
  a.arm(dir.filePath("fib"));
  QTest::mouseClick(form->SaveFileOper, Qt::LeftButton);
  QVERIFY(QFile::exists(dir.filePath("fib.ope")));
  form->StringGridOper1->setCells(1, 1, "");
  // Open, and Enter on what it offers.
  a = {};
  QTimer::singleShot(0, [&a] {
    if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      a.offered = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
      QMetaObject::invokeMethod(d, "accept");
    }
  });
  QTest::mouseClick(form->OpenFileOper, Qt::LeftButton);
  QCOMPARE(a.offered, QStringLiteral("fib.ope"));
  QCOMPARE(messages->texts, QStringList());
  QCOMPARE(form->StringGridOper1->Cells(1, 1), QStringLiteral("a1+b1"));
}

void TestForm::replacingAFileAsksWithOrWithoutItsExtension() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString lesson = dir.filePath("lesson.num");
  const struct Case {
    const char* typed;
    bool agree;
  } cases[] = {{"lesson", false}, {"lesson.num", false}, {"lesson", true}};
  for (const Case& c : cases) {
    {
      QFile f(lesson);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("kept\r\n");
    }
    QStringList asked;
    form->ConfirmReplace = [&](const QString& file, bool) {
      asked << file;
      return c.agree;
    };
    DialogAnswer a;
    a.arm(dir.filePath(QString::fromUtf8(c.typed)));
    QTest::mouseClick(form->SaveFileNumber, Qt::LeftButton);
    QCOMPARE(asked, QStringList{lesson});
    QCOMPARE(readAll(lesson) == QStringLiteral("kept\r\n"), !c.agree);
  }
  // A new file is written without a question.
  form->ConfirmReplace = [](const QString&, bool) {
    qFatal("asked about a new file");
    return false;
  };
  DialogAnswer a;
  a.arm(dir.filePath("other"));
  QTest::mouseClick(form->SaveFileNumber, Qt::LeftButton);
  QVERIFY(QFile::exists(dir.filePath("other.num")));
}

void TestForm::readOnlyFileIsReplacedOnlyAfterAYes() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString algo = dir.filePath("algo.ope");
  form->StringGridOper1->setCells(1, 1, "a1+1");
  for (const bool agree : {false, true}) {
    {
      QFile f(algo);
      f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
      QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write("kept\r\n");
    }
    QFile::setPermissions(algo, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    bool toldReadOnly = false;
    form->ConfirmReplace = [&](const QString&, bool readOnly) {
      toldReadOnly = readOnly;
      return agree;
    };
    DialogAnswer a;
    a.arm(dir.filePath("algo"));
    QTest::mouseClick(form->SaveFileOper, Qt::LeftButton);
    QVERIFY(toldReadOnly);
    QCOMPARE(readAll(algo).startsWith("12\r\n"), agree);
    QCOMPARE(messages->texts, QStringList());
  }
}

void TestForm::tabFollowsTheControlsOnScreen() {
  QStringList order;
  QWidget* w = form->RunStep;
  do {
    if (w->isEnabled() && w->focusPolicy() & Qt::TabFocus) order << w->objectName();
    w = w->nextInFocusChain();
  } while (w != form->RunStep && order.size() < 40);
  const QStringList expected{"RunStep",        "StartMacro",        "OpenFileNumber",
                             "SaveFileNumber", "OpenFileOper",      "SaveFileOper",
                             "CheckBox1",      "StringGridChislo1", "StringGridOper1"};
  QCOMPARE(order, expected);  // RunMacro and FinishMacro wait disabled in between
}

void TestForm::screenshotAtDesignSize() {
  const QString dirName = QStringLiteral(TABULON_SHOT_DIR);
  QVERIFY(QDir().mkpath(dirName));
  form->resize(TForm1::kDesignWidth, TForm1::kDesignHeight);
  QCoreApplication::processEvents();
  QImage start = form->grab().toImage();
  QCOMPARE(start.size(), QSize(TForm1::kDesignWidth, TForm1::kDesignHeight));
  QVERIFY(start.save(dirName + "/tabulon.png"));

  // A working table: numbers, an algorithm laid over them, a marked cell.
  auto* num = form->StringGridChislo1;
  auto* op = form->StringGridOper1;
  for (int c = 1; c <= 6; ++c)
    for (int r = 1; r <= 5; ++r)
      num->setCells(c, r, QString::number(c * r));
  op->setCells(1, 1, "a1+b1");
  op->setCells(2, 1, "b1*2");
  op->setCells(1, 2, "a1 mod 3");
  num->setCurrentCell(2, 2);
  num->setInsertCellCol(5);
  num->setInsertCellRow(4);
  QTest::mouseClick(form->CheckBox1, Qt::LeftButton);
  QCoreApplication::processEvents();
  QVERIFY(form->grab().toImage().save(dirName + "/tabulon-preview.png"));
}

QTEST_MAIN(TestForm)
#include "form_test.moc"
