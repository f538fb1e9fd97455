// TForm1: the main window of the grid machine. A number table and an
// operation table one above the other, buttons to run the algorithm, record
// and replay a macro, lay the algorithm over the numbers, and load and store
// both tables. All logic lives in the two grid components; the form wires the
// buttons to them, keeps the button states in step with macro recording and
// lays the controls out on resize.
#pragma once

#include <QWidget>
#include <functional>

#include "FileDialog.h"
#include "StringGridChisloFull.h"
#include "StringGridOper.h"
#include "UpDown.h"

class QAbstractButton;
class QCheckBox;
class QFrame;
class QPushButton;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  QFrame* Panel1;
  QPushButton* RunStep;
  QPushButton* StartMacro;
  QPushButton* FinishMacro;
  QPushButton* RunMacro;
  QCheckBox* CheckBox1;
  QPushButton* OpenFileNumber;
  QPushButton* SaveFileNumber;
  QPushButton* OpenFileOper;
  QPushButton* SaveFileOper;
  TStringGridChisloFull* StringGridChislo1;
  TStringGridOper* StringGridOper1;
  TUpDown* UpDownChislo;
  TUpDown* LeftRightChislo;
  TUpDown* UpDownOper;
  TUpDown* LeftRigthOper;
  TFileDialog* OpenDialogTable;
  TFileDialog* SaveDialogTable;

  // The system's default beep (replaceable, so that tests can hear it).
  std::function<void()> Beep;
  // Asks whether the existing `file` may be replaced, telling when it is
  // read-only (replaceable, so that tests can answer it).
  std::function<bool(const QString& file, bool readOnly)> ConfirmReplace;

  // The design size of the form.
  static constexpr int kDesignWidth = 1018;
  static constexpr int kDesignHeight = 599;

  // The width a button or check box needs to show its caption unclipped in
  // `font`.
  static int CaptionWidth(const QAbstractButton* button, const QFont& font);
  // The font in which every caption fits its control's design width: `base`
  // itself when it fits, else `base` a pixel or two smaller, else a narrow face
  // of the same size or smaller. The face that stands in for MS Sans Serif is
  // often wider than it.
  static QFont CaptionFont(const QList<QAbstractButton*>& buttons, const QFont& base);

 public slots:
  void LockAll();
  void UnLockAll();

  void RunStepClick();
  void StartMacroClick();
  void FinishMacroClick();
  void RunMacroClick();
  void CheckBox1Click();
  void StringGridChislo1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                  int y);
  void OpenFileNumberClick();
  void SaveFileNumberClick();
  void OpenFileOperClick();
  void SaveFileOperClick();
  void UpDownChisloClick(TUpDown::TUDBtnType button);
  void LeftRightChisloClick(TUpDown::TUDBtnType button);
  void UpDownOperClick(TUpDown::TUDBtnType button);
  void LeftRigthOperClick(TUpDown::TUDBtnType button);
  void FormResize();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Runs a file dialog for one table: its filter, offering the name last
  // chosen for that table, in the folder last used by any dialog. The chosen
  // name, which both then remember, or empty when the user cancelled.
  QString runDialog(TFileDialog* dialog, const QString& filter, QString& tableFile);
  // Saves a table (`grid`, written by `save`) under a name from the save dialog. The file written
  // is the one the table remembers and the open dialog offers next; an existing one is replaced
  // only when the user agrees, whether or not the name was typed with its extension.
  void saveTable(const TStringGrid* grid, const QString& filter, QString& tableFile,
                 const std::function<void(const QString& file, bool replaceReadOnly)>& save);

  QString numberFile_;  // the file last opened or written by each table
  QString operFile_;
  QString lastFolder_;  // the folder of the last chosen name
};
