// eventsnod: the window "Алгебра рациональных чисел" and its handlers.
//
// The list holds one line per TRac; the line owns its number. The handlers
// read the list, leave the arithmetic and the formulas to unitclass, and show
// what it gives: a one-line formula in the read-only result box Edit1, or a
// message.
#pragma once

#include <QFrame>
#include <QIcon>
#include <QList>
#include <QListWidgetItem>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

#include "unitclass.h"

class QKeyEvent;
class QLineEdit;
class QListWidget;
class QTimer;
class QToolButton;

namespace fracdesk {

// Message texts of the window.
inline constexpr const char* kCaption = "Алгебра рациональных чисел";
inline constexpr const char* kErrorTitle = "Ошибка";
inline constexpr const char* kConfirmTitle = "Подтверждение";
inline constexpr const char* kClearQuestion =
    "Вы уверены Что хотите очистить список .\nВостановление данных будет невозможно";

// The width of the input box of Horner's scheme: wide enough for its title
// `title` to show whole in the window manager's title bar.
int InputBoxWidth(const QString& title);

// A list line that carries and owns its number.
class TRacItem : public QListWidgetItem {
 public:
  explicit TRacItem(std::unique_ptr<TRac> number);
  TRac& Number() { return *number_; }
  // Exchanges texts and numbers with another line.
  void SwapWith(TRacItem& other);

 private:
  std::unique_ptr<TRac> number_;
};

// The band bar: raised bands with a grip at the left, one band for each
// tool bar placed on it.
class TCoolBar : public QFrame {
 public:
  explicit TCoolBar(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TFormalgebra : public QWidget {
  Q_OBJECT

 public:
  explicit TFormalgebra(QWidget* parent = nullptr);
  ~TFormalgebra() override;

  // The number carried by list line `row`.
  TRac& NumberAt(int row) const;

  // Controls of the form.
  QListWidget* ListBox1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  TCoolBar* CoolBar1 = nullptr;
  QWidget* ToolBarcontrolevents = nullptr;
  QToolButton* ToolButtonplus = nullptr;
  QToolButton* ToolButtonminus = nullptr;
  QToolButton* ToolButtonmultyply = nullptr;
  QToolButton* ToolButtondiv = nullptr;
  QToolButton* ToolButtonnod = nullptr;
  QToolButton* ToolButtongorner = nullptr;
  QToolButton* toolbuttonexchange = nullptr;
  QWidget* ToolBarcontrollist = nullptr;
  QToolButton* ToolButtonalldel = nullptr;
  QToolButton* ToolButtonselectdel = nullptr;
  QToolButton* ToolButtonenter = nullptr;
  QLineEdit* Edit2 = nullptr;
  QList<QIcon> ImageList1;
  QTimer* Timer1 = nullptr;

 public slots:
  void FormShow();
  void enterclick();
  void addclick();
  void minusclick();
  void multyplyclick();
  void divclick();
  void nodClick();
  void gornerclick();
  void exchangeclick();
  void delSelectClick();
  void delallclick();
  void Timer1Timer();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The key filter of Edit2; true when the key is dropped.
  bool Edit2KeyPress(QKeyEvent* key);
  void CombineSelected(TCombine how);
  std::vector<int> SelectedRows() const;
  // The formula into Edit1, or its message with Edit1 left as it is.
  void ShowResult(const TFormula& result);
  QToolButton* MakeButton(QWidget* bar, int place, const char* name, const char* hint, int picture,
                          Qt::Key altKey);
  void ErrorBox(const std::string& text);
  bool ConfirmClear();

  std::unique_ptr<TValueDialogs> dialogs_;
};

}  // namespace fracdesk
