// eventsnod: the window "Алгебра рациональных чисел" and its handlers.
//
// The list holds one line per TRac; the line owns its number. Results are
// written as one-line formulas into the read-only result box Edit1.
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

// The power suffix of a Horner term: "", "*x", "*(x^k)".
QString PowerText(int k);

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
  enum class Combine { Add, Sub, Mul, Divide };

  // The key filter of Edit2; true when the key is dropped.
  bool Edit2KeyPress(QKeyEvent* key);
  void CombineSelected(Combine how);
  std::vector<int> SelectedRows() const;
  QToolButton* MakeButton(QWidget* bar, int place, const char* name, const char* hint, int picture);
  void ErrorBox(const QString& text);
  bool ConfirmClear();

  std::unique_ptr<TValueDialogs> dialogs_;
};

}  // namespace fracdesk
