// The algebra window on the offscreen platform: the controls, the key filter
// of the input box and every handler, with its messages answered by a poller
// that finds the modal box and clicks it.
#include "eventsnod.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QtTest>

#include <algorithm>
#include <memory>

using fracdesk::TFormalgebra;

namespace {

// How the poller answers the modal boxes that come up.
struct Answer {
  // The button to press in a message box. A box that doesn't have it is closed with the code
  // Cancel instead, so a wrong choice here shows up in the test's checks and not as a hang.
  QMessageBox::StandardButton button = QMessageBox::Ok;
  // When set, input boxes are rejected and inputText is not used.
  bool cancelInput = false;
  QString inputText;
};

// What a modal box showed.
struct Seen {
  bool isInput = false;
  QString title;
  QString text;  // message text, or the prompt of an input box
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  // Holds the int values of the buttons. Sorting makes a comparison independent of the order in
  // which the platform lays them out.
  QList<int> buttons;  // sorted standard buttons
  QString proposed;    // proposed text of an input box
  int width = 0;       // of the box
};

// Runs the action and returns what each message or input box showed, in the order they came up. A
// modal box holds the action inside its own event loop; the timer keeps firing in that loop, and
// its handler answers the box, which lets the action go on. Without this poller the first box
// would block the test for good. An action that opens no box gives an empty list.
template <typename Action>
QList<Seen> WithModals(const Answer& answer, Action action) {
  QList<Seen> seen;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    // Between boxes there is nothing to answer, and a box that isn't on the screen yet is left for
    // a later tick.
    if (modal == nullptr || !modal->isVisible()) return;
    Seen s;
    s.title = modal->windowTitle();
    s.width = modal->width();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      s.text = box->text();
      s.icon = box->icon();
      for (QAbstractButton* b : box->buttons())
        s.buttons << int(box->standardButton(b));
      std::sort(s.buttons.begin(), s.buttons.end());
      // Recorded before the click, because the click ends the box.
      seen << s;
      if (QAbstractButton* b = box->button(answer.button)) {
        b->click();
      } else {
        // The box has no such button, so it's ended directly; otherwise it would stay open and the
        // action would never return.
        box->done(QMessageBox::Cancel);
      }
    } else if (auto* input = qobject_cast<QInputDialog*>(modal)) {
      s.isInput = true;
      s.text = input->labelText();
      // Read before setTextValue() below replaces it with the answer.
      s.proposed = input->textValue();
      seen << s;
      if (answer.cancelInput) {
        input->reject();
      } else {
        input->setTextValue(answer.inputText);
        input->accept();
      }
    } else {
      // Neither a message nor an input box: closed so that the action can finish, but not added to
      // the result.
      modal->close();
    }
  });
  poll.start();
  action();
  poll.stop();
  return seen;
}

// Spelled out here, so that a change in the wording the window shows makes the tests that expect
// it fail.
const QString kBadValue = QStringLiteral("Неправильное значение");

// The texts of the list in row order, for comparing the whole list in one check.
QStringList Lines(const QListWidget* list) {
  QStringList lines;
  for (int row = 0; row < list->count(); ++row)
    lines << list->item(row)->text();
  return lines;
}

}  // namespace

// Qt Test runs each private slot as a test, once per row when a slot of the same name ending in
// _data supplies rows. init() and cleanup() surround each of these runs, so no list entry,
// selection or result passes from one to the next. The helpers above the slots drive the window
// through its own controls. A QCOMPARE or QVERIFY that fails inside a helper returns from that
// helper alone; the calling test goes on, though it is already marked as failed.
class FracdeskWindowTest : public QObject {
  Q_OBJECT

 private:
  // Owned here from init() to cleanup(); the tests reach its public controls directly.
  std::unique_ptr<TFormalgebra> form;

  // Types a number into Edit2 and presses Enter.
  void Enter(const QString& text) {
    // Real key events, unlike setText(), pass through the key filter and the length limit of 8.
    // The text is added to what the box holds: an accepted number leaves the box empty, but a
    // refused one stays and would be joined to the next.
    QTest::keyClicks(form->Edit2, text);
    QTest::keyClick(form->Edit2, Qt::Key_Return);
  }
  void Fill(const QStringList& texts) {
    for (const QString& t : texts)
      Enter(t);
    // Holds only if the list was empty before the call and no number was refused. A test that
    // fills the list twice has to clear it in between.
    QCOMPARE(form->ListBox1->count(), texts.size());
  }
  // Replaces the selection. The order of the rows given doesn't matter, but each must exist, since
  // item() returns null outside the list.
  void Select(const QList<int>& rows) {
    form->ListBox1->clearSelection();
    for (int row : rows)
      form->ListBox1->item(row)->setSelected(true);
  }
  // Expects exactly one box: an error with nothing but an OK button. The size is checked first, so
  // that seen[0] exists when it is read.
  void ExpectError(const QList<Seen>& seen, const QString& text) {
    QCOMPARE(seen.size(), 1);
    QVERIFY(!seen[0].isInput);
    QCOMPARE(seen[0].text, text);
    QCOMPARE(seen[0].icon, QMessageBox::Critical);
    QCOMPARE(seen[0].buttons, QList<int>{int(QMessageBox::Ok)});
  }

 private slots:
  void init() {
    form = std::make_unique<TFormalgebra>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    // Focus checks and shortcuts depend on the window being active, so waiting for it to be
    // exposed is not enough.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
  }
  // Destroys the window, and with it the running Timer1, before the next test builds its own.
  void cleanup() { form.reset(); }

  void formAndControls() {
    QCOMPARE(form->windowTitle(), QStringLiteral("Алгебра рациональных чисел"));
    QCOMPARE(form->size(), QSize(565, 390));
    // Equal limits mean that the window can't be resized.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

    QCOMPARE(form->ListBox1->geometry(), QRect(0, 55, 185, 335));
    QCOMPARE(form->ListBox1->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(form->Edit1->geometry(), QRect(193, 354, 368, 32));
    QVERIFY(form->Edit1->isReadOnly());
    QVERIFY(form->Edit1->font().bold());
    QCOMPARE(form->Edit1->font().pixelSize(), 19);
    QCOMPARE(form->Edit1->palette().color(QPalette::Text), QColor(Qt::blue));
    QCOMPARE(form->CoolBar1->geometry(), QRect(0, 0, 565, 55));
    QCOMPARE(form->ToolBarcontrolevents->geometry(), QRect(9, 0, 548, 25));
    QCOMPARE(form->ToolBarcontrollist->geometry(), QRect(9, 27, 548, 25));
    QCOMPARE(form->Edit2->parentWidget(), form->ToolBarcontrollist);
    QCOMPARE(form->Edit2->geometry(), QRect(69, 0, 164, 22));
    QCOMPARE(form->Edit2->maxLength(), 8);
    QCOMPARE(form->Edit2->toolTip(), QStringLiteral("Введите число для добавления  в список"));
    // The waits of 120 and 150 ms in the tests below are chosen against this interval: they leave
    // room for at least two ticks.
    QCOMPARE(form->Timer1->interval(), 50);
    QVERIFY(form->Timer1->isActive());
    QCOMPARE(form->ImageList1.size(), 10);
    QCOMPARE(QApplication::focusWidget(), form->Edit2);  // FormShow
  }

  // One row per button: its object name, the toolbar that holds it, its tooltip and the index of
  // its picture in ImageList1.
  void buttons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("picture");
    const char* events = "ToolBarcontrolevents";
    const char* list = "ToolBarcontrollist";
    QTest::newRow("plus") << "ToolButtonplus" << events << "Сложить" << 0;
    QTest::newRow("minus") << "ToolButtonminus" << events << "Отнять" << 1;
    QTest::newRow("multiply") << "ToolButtonmultyply" << events << "Умножить" << 2;
    QTest::newRow("div") << "ToolButtondiv" << events << "Целочисленное деление" << 3;
    QTest::newRow("nod") << "ToolButtonnod" << events << "НОД выделеных чисел" << 4;
    QTest::newRow("gorner") << "ToolButtongorner" << events << "Схема Горнера" << 5;
    QTest::newRow("exchange") << "toolbuttonexchange" << events << "Переставить" << 6;
    QTest::newRow("alldel") << "ToolButtonalldel" << list << "Очистить список" << 7;
    QTest::newRow("selectdel") << "ToolButtonselectdel" << list << "Удалить выделенные элементы"
                               << 8;
    QTest::newRow("enter") << "ToolButtonenter" << list << "Добавить число в список" << 9;
  }
  void buttons() {
    QFETCH(QString, name);
    QFETCH(QString, bar);
    QFETCH(QString, hint);
    QFETCH(int, picture);
    // Found by object name, so renaming a button's object breaks the lookup even if the member
    // keeps its name.
    auto* button = form->findChild<QToolButton*>(name);
    QVERIFY(button != nullptr);
    QCOMPARE(button->parentWidget()->objectName(), bar);
    QCOMPARE(button->toolTip(), hint);
    QVERIFY(button->autoRaise());
    const QImage shown = button->icon().pixmap(16, 16).toImage();
    const QImage listed = form->ImageList1[picture].pixmap(16, 16).toImage();
    // Two null images would compare equal, so a missing picture has to be ruled out first.
    QVERIFY(!shown.isNull());
    QCOMPARE(shown, listed);
  }

  void nodAlwaysDisabled() {
    Fill({"1", "2", "3"});
    Select({0, 1});
    // Two numbers are selected and the timer has had time to tick, and the button still stays
    // disabled.
    QTest::qWait(120);
    QVERIFY(!form->ToolButtonnod->isEnabled());
  }

  // The filter looks at characters and not at the meaning of the number. In "-5-/0-" the first
  // minus lands in an empty box and stays, while the two later ones are dropped, which gives
  // "-5/0". That text and "//" are no valid numbers, yet they can be typed; they are refused on
  // Enter.
  void keyFilter_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("minus only first") << "-5-/0-"
                                      << "-5/0";
    QTest::newRow("letters and dots dropped") << "a1.5x/b2"
                                              << "15/2";
    QTest::newRow("plus and blank dropped") << "+3 4"
                                            << "34";
    QTest::newRow("at most 8") << "123456789"
                               << "12345678";
    QTest::newRow("minus in empty box") << "-"
                                        << "-";
    QTest::newRow("slash anywhere") << "//"
                                    << "//";
  }
  void keyFilter() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QTest::keyClicks(form->Edit2, typed);
    QCOMPARE(form->Edit2->text(), shown);
  }

  // Backspace, Home and Delete must get past the filter: 125 becomes 12, then 2.
  void keyFilterEditingKeys() {
    QTest::keyClicks(form->Edit2, "125");
    QTest::keyClick(form->Edit2, Qt::Key_Backspace);
    QCOMPARE(form->Edit2->text(), QStringLiteral("12"));
    QTest::keyClick(form->Edit2, Qt::Key_Home);
    QTest::keyClick(form->Edit2, Qt::Key_Delete);
    QCOMPARE(form->Edit2->text(), QStringLiteral("2"));
    // A minus typed in front of text already there is dropped too.
    QTest::keyClick(form->Edit2, Qt::Key_Home);
    QTest::keyClicks(form->Edit2, "-");
    QCOMPARE(form->Edit2->text(), QStringLiteral("2"));
    // A Cyrillic letter.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("б"));
    // The event is built by hand because the letter is carried by its text and not by a key code.
    // sendEvent() delivers it at once, so the box can be checked on the next line.
    QApplication::sendEvent(form->Edit2, &letter);
    QCOMPARE(form->Edit2->text(), QStringLiteral("2"));
  }

  // Numbers are listed in canonical form: 6/8 is divided by the common factor 2 and shows as +3/4,
  // a whole number shows no denominator, and 0/5 becomes +0. The box is emptied and keeps the
  // focus, ready for the next number.
  void enterAddsTheNumber() {
    const QList<Seen> seen = WithModals({}, [&] {
      Enter("6/8");
      Enter("-12");
      Enter("0/5");
    });
    QVERIFY(seen.isEmpty());
    QCOMPARE(Lines(form->ListBox1), (QStringList{"+3/4", "-12", "+0"}));
    // The stored number is checked apart from the text of the row, since the operations work on
    // the number.
    QCOMPARE(form->NumberAt(0).GetPair(), (fracdesk::TRacPair{3, 4}));
    QCOMPARE(form->NumberAt(1).GetPair(), (fracdesk::TRacPair{-12, 1}));
    QVERIFY(form->Edit2->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), form->Edit2);

    // The button does the same as Enter.
    QTest::keyClicks(form->Edit2, "5");
    form->ToolButtonenter->click();
    QCOMPARE(Lines(form->ListBox1).last(), QStringLiteral("+5"));
  }

  // An empty box is no error: neither Enter nor the button brings up a message or adds a row.
  void enterWithEmptyBoxDoesNothing() {
    const QList<Seen> seen = WithModals({}, [&] {
      QTest::keyClick(form->Edit2, Qt::Key_Return);
      form->ToolButtonenter->click();
    });
    QVERIFY(seen.isEmpty());
    QCOMPARE(form->ListBox1->count(), 0);
  }

  // Each of these texts passes the key filter, so the refusal has to come from reading the number.
  void enterRefusesBadValues_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("zero denominator") << "-5/0";
    QTest::newRow("zero over zero") << "0/0";
    QTest::newRow("two slashes") << "1/2/3";
    QTest::newRow("lone minus") << "-";
    QTest::newRow("lone slash") << "/";
    QTest::newRow("no denominator") << "7/";
  }
  // The 1 entered first shows that a refusal leaves earlier rows alone. The refused text stays in
  // the box, where it can be corrected.
  void enterRefusesBadValues() {
    QFETCH(QString, typed);
    Enter("1");
    const QList<Seen> seen = WithModals({}, [&] { Enter(typed); });
    ExpectError(seen, kBadValue);
    QCOMPARE(Lines(form->ListBox1), QStringList{"+1"});
    QCOMPARE(form->Edit2->text(), typed);
  }

  // A sum writes each term with its own sign, so -1/3 follows as "-1/3" without brackets. A
  // difference brackets the terms after the first, and products and quotients bracket them all.
  // Terms are applied from left to right: 1/2/3 is (1/2)/3 = 1/6.
  void combine_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("result");
    const QStringList half_third{"1/2", "1/3"};
    const QList<int> both{0, 1};
    QTest::newRow("sum") << "ToolButtonplus" << half_third << both << "+1/2+1/3= +5/6";
    QTest::newRow("difference") << "ToolButtonminus" << half_third << both << "+1/2-(+1/3)= +1/6";
    QTest::newRow("product") << "ToolButtonmultyply" << half_third << both << "(+1/2)*(+1/3)= +1/6";
    QTest::newRow("quotient") << "ToolButtondiv" << half_third << both << "(+1/2)/(+1/3)= +3/2";
    const QStringList three{"1", "2", "3"};
    const QList<int> all{0, 1, 2};
    QTest::newRow("sum of three") << "ToolButtonplus" << three << all << "+1+2+3= +6";
    QTest::newRow("difference of three") << "ToolButtonminus" << three << all << "+1-(+2)-(+3)= -4";
    QTest::newRow("product of three")
        << "ToolButtonmultyply" << three << all << "(+1)*(+2)*(+3)= +6";
    QTest::newRow("quotient of three") << "ToolButtondiv" << three << all << "(+1)/(+2)/(+3)= +1/6";
    QTest::newRow("negative term")
        << "ToolButtonplus" << QStringList{"1/2", "-1/3"} << both << "+1/2-1/3= +1/6";
    // The rows are selected as 3, 0, 2 but taken as 0, 2, 3: 5 + 1/2 = 11/2, less 3 is 5/2. The 7
    // is not selected and plays no part.
    QTest::newRow("only the selected, top to bottom")
        << "ToolButtonminus" << QStringList{"5", "7", "-1/2", "3"} << QList<int>{3, 0, 2}
        << "+5-(-1/2)-(+3)= +5/2";
    QTest::newRow("large values") << "ToolButtonplus" << QStringList{"99999999", "99999999"} << both
                                  << "+99999999+99999999= +199999998";
    // Before reduction this is -131074 over 65537 * 65537 = 4295098369, which is more than 32 bits
    // hold. Dividing both by 65537 gives -2/65537, so the size must be checked after the reduction
    // and not before.
    QTest::newRow("exact where the products leave 32 bits")
        << "ToolButtonminus" << QStringList{"-1/65537", "1/65537"} << both
        << "-1/65537-(+1/65537)= -2/65537";
  }
  void combine() {
    QFETCH(QString, button);
    QFETCH(QStringList, numbers);
    QFETCH(QList<int>, selected);
    QFETCH(QString, result);
    Fill(numbers);
    Select(selected);
    const QList<Seen> seen =
        WithModals({}, [&] { form->findChild<QToolButton*>(button)->click(); });
    QVERIFY(seen.isEmpty());
    QCOMPARE(form->Edit1->text(), result);
    QCOMPARE(form->Edit1->cursorPosition(), 0);  // read from its beginning
    // The list is left as it was.
    QCOMPARE(form->ListBox1->count(), numbers.size());
  }

  // The keyboard alone: Alt and a letter clicks each button; Tab reaches every
  // enabled button, and Space clicks the one that has the focus.
  void altKeys_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::newRow("plus") << "ToolButtonplus" << int(Qt::Key_S);
    QTest::newRow("minus") << "ToolButtonminus" << int(Qt::Key_O);
    QTest::newRow("multiply") << "ToolButtonmultyply" << int(Qt::Key_U);
    QTest::newRow("div") << "ToolButtondiv" << int(Qt::Key_D);
    QTest::newRow("nod") << "ToolButtonnod" << int(Qt::Key_N);
    QTest::newRow("gorner") << "ToolButtongorner" << int(Qt::Key_G);
    QTest::newRow("exchange") << "toolbuttonexchange" << int(Qt::Key_P);
    QTest::newRow("alldel") << "ToolButtonalldel" << int(Qt::Key_C);
    QTest::newRow("selectdel") << "ToolButtonselectdel" << int(Qt::Key_X);
    QTest::newRow("enter") << "ToolButtonenter" << int(Qt::Key_A);
  }
  // Checks the settings and not their effect. The ten letters must stay different, because Qt
  // treats a shortcut shared by two buttons as ambiguous and clicks neither. StrongFocus has to be
  // set explicitly: a QToolButton takes the focus by Tab alone by default.
  void altKeys() {
    QFETCH(QString, button);
    QFETCH(int, key);
    auto* b = form->findChild<QToolButton*>(button);
    QCOMPARE(b->shortcut(), QKeySequence(Qt::ALT | Qt::Key(key)));
    QCOMPARE(b->focusPolicy(), Qt::StrongFocus);
  }
  void altKeyRunsTheOperation() {
    Fill({"1/2", "1/3"});
    Select({0, 1});
    QTest::qWait(120);  // the timer enables the operations
    form->Edit2->setFocus();
    const QList<Seen> seen = WithModals({}, [&] {
      QTest::keyClick(form->Edit2, Qt::Key_S, Qt::AltModifier);
      // Qt answers a button's shortcut with an animated click that takes effect a little later, so
      // the result is waited for. The wait has to stay inside the action, while the poller still
      // runs.
      QTRY_COMPARE(form->Edit1->text(), QStringLiteral("+1/2+1/3= +5/6"));
    });
    QVERIFY(seen.isEmpty());
  }
  void tabAndSpace() {
    Fill({"1", "2", "3"});
    // Two selected rows out of three enable both the exchange and the Horner button, so that Tab
    // stops at them.
    Select({0, 2});
    QTest::qWait(120);
    form->Edit2->setFocus();
    QStringList order;
    // Twelve steps make one full round and end at Edit2 again. ToolButtonnod is missing from the
    // expected order because a disabled button is skipped.
    for (int k = 0; k < 12; ++k) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      order << QApplication::focusWidget()->objectName();
    }
    const QStringList expected{"ToolButtonenter",
                               "ListBox1",
                               "ToolButtonplus",
                               "ToolButtonminus",
                               "ToolButtonmultyply",
                               "ToolButtondiv",
                               "ToolButtongorner",
                               "toolbuttonexchange",
                               "ToolButtonalldel",
                               "ToolButtonselectdel",
                               "Edit1",
                               "Edit2"};
    QCOMPARE(order, expected);
    // Space on the exchange button swaps the first and last selected.
    form->toolbuttonexchange->setFocus();
    QTest::keyClick(form->toolbuttonexchange, Qt::Key_Space);
    QCOMPARE(Lines(form->ListBox1), (QStringList{"+3", "+2", "+1"}));
  }
  // Delete acts on the selected rows when the list has the focus; in Edit2 the same key edits the
  // text.
  void deleteKeyInTheList() {
    Fill({"1", "2", "3"});
    Select({1});
    form->ListBox1->setFocus();
    QTest::keyClick(form->ListBox1, Qt::Key_Delete);
    QCOMPARE(Lines(form->ListBox1), (QStringList{"+1", "+3"}));
  }

  // What counts is the number of selected rows: the list holds three numbers in each case, and the
  // operation is still refused.
  void combineNeedsTwoSelected_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QList<int>>("selected");
    QTest::newRow("+ one") << "ToolButtonplus"
                           << "+" << QList<int>{1};
    QTest::newRow("- none") << "ToolButtonminus"
                            << "-" << QList<int>{};
    QTest::newRow("* one") << "ToolButtonmultyply"
                           << "*" << QList<int>{0};
    QTest::newRow("/ one") << "ToolButtondiv"
                           << "/" << QList<int>{2};
  }
  void combineNeedsTwoSelected() {
    QFETCH(QString, button);
    QFETCH(QString, sign);
    QFETCH(QList<int>, selected);
    Fill({"1", "2", "3"});
    Select(selected);
    // A marker text, to show that a refused operation leaves the result box unchanged. Other tests
    // below use it in the same way.
    form->Edit1->setText("earlier");
    const QList<Seen> seen =
        WithModals({}, [&] { form->findChild<QToolButton*>(button)->click(); });
    ExpectError(seen, "Ошибка!!!\nНедостаточно данных для выполнения операции \"" + sign +
                          "\"\nВведите и выделите хотя бы два числа");
    QCOMPARE(form->Edit1->text(), QStringLiteral("earlier"));
  }

  // The zero is met at the second term, where TRac::Divide sets kRefused. That gives the message
  // about division by zero and not the general one for bad values, and nothing of the partial
  // formula is shown.
  void divisionByZeroKeepsResult() {
    Fill({"1/2", "0", "3"});
    Select({0, 1, 2});
    form->Edit1->setText("earlier");
    const QList<Seen> seen = WithModals({}, [&] { form->ToolButtondiv->click(); });
    ExpectError(seen,
                "Ошибка!!!\nНеправильные данные для выполнения операции \"/\"\n"
                "Возможно деление на 0");
    QCOMPARE(form->Edit1->text(), QStringLiteral("earlier"));
    QCOMPARE(Lines(form->ListBox1), (QStringList{"+1/2", "+0", "+3"}));
  }

  // A result that does not fit in 32 bits is refused and the result box
  // keeps what it showed: 1/65536 * 1/65536 has the denominator 2^32, the
  // product of 99999999 with itself is near 10^16, 65536 * 32768 is 2^31.
  void overflowToZeroDenominatorIsRefused() {
    // The button pointers stay valid because the same window serves all the cases.
    const struct {
      QStringList numbers;
      QToolButton* button;
    } cases[] = {
        {{"1/65536", "1/65536"}, form->ToolButtonmultyply},
        {{"99999999", "99999999"}, form->ToolButtonmultyply},
        {{"65536", "32768"}, form->ToolButtonmultyply},
    };
    for (const auto& c : cases) {
      // Fill() compares the count of the whole list, so the numbers of the previous case have to
      // go first.
      form->ListBox1->clear();
      Fill(c.numbers);
      Select({0, 1});
      form->Edit1->setText("earlier");
      const QList<Seen> seen = WithModals({}, [&] { c.button->click(); });
      // The division message would be wrong here: these values can be multiplied, but Become()
      // finds no 32-bit fraction for the product and sets kUnreadable, not kRefused.
      ExpectError(seen, kBadValue);
      QCOMPARE(form->Edit1->text(), QStringLiteral("earlier"));
    }
  }

  // Each coefficient is the next number plus c times the one before. For 1, -3, 2 and c = -1/2: 1,
  // then -3 - 1/2 = -7/2, then the remainder 2 + 7/4 = 15/4. The factor is written with -c, hence
  // (x+1/2). A zero remainder is left out, as for c = 1, but a zero coefficient is written, as
  // +0*x or +0.
  void horner_data() {
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("c");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("result");
    const QStringList p{"1", "-3", "2"};
    QTest::newRow("c = 1, no remainder") << p << "1" << false << "(+1*(x^2)-3*x+2)=(+1*x-2)*(x-1)";
    QTest::newRow("c = 3") << p << "3" << false << "(+1*(x^2)-3*x+2)=(+1*x+0)*(x-3)+2";
    QTest::newRow("c = -1/2") << p << "-1/2" << false << "(+1*(x^2)-3*x+2)=(+1*x-7/2)*(x+1/2)+15/4";
    // Cancelling doesn't stop the operation: the proposed +0 is used as c, and the formula is
    // still written.
    QTest::newRow("cancel proposes +0") << p << "" << true << "(+1*(x^2)-3*x+2)=(+1*x-3)*(x+0)+2";
    QTest::newRow("degree 3") << QStringList{"2", "0", "-1", "5"} << "2" << false
                              << "(+2*(x^3)+0*(x^2)-1*x+5)=(+2*(x^2)+4*x+7)*(x-2)+19";
  }
  void horner() {
    QFETCH(QStringList, numbers);
    QFETCH(QString, c);
    QFETCH(bool, cancel);
    QFETCH(QString, result);
    Fill(numbers);
    Select({1});  // selection does not matter
    // Called directly to bring the buttons up to date with the list without waiting for a tick; a
    // click on a disabled button does nothing.
    form->Timer1Timer();
    QVERIFY(form->ToolButtongorner->isEnabled());
    Answer answer;
    answer.inputText = c;
    answer.cancelInput = cancel;
    const QList<Seen> seen = WithModals(answer, [&] { form->ToolButtongorner->click(); });
    // The input box and nothing after it, so no error was shown.
    QCOMPARE(seen.size(), 1);
    QVERIFY(seen[0].isInput);
    QCOMPARE(seen[0].title, QStringLiteral("Рациональное число"));
    QCOMPARE(seen[0].text, QStringLiteral("Введите значение"));
    QCOMPARE(seen[0].proposed, QStringLiteral("+0"));
    // The title shows whole in a title bar, in bold, beside an icon and three
    // buttons.
    QFont bold = QApplication::font();
    bold.setBold(true);
    QVERIFY(seen[0].width >= QFontMetrics(bold).horizontalAdvance(seen[0].title) + 100);
    QCOMPARE(form->Edit1->text(), result);
    QCOMPARE(form->Edit1->cursorPosition(), 0);  // read from its beginning
    QCOMPARE(form->ListBox1->count(), numbers.size());
  }

  // The first four texts fail while c is read; -2147483648/-1 is 2147483648, one more than the
  // largest int32_t. 1/65536 is a good number and fails in the scheme: the second coefficient is
  // -3 + 1/65536 = -196607/65536, and c times that has the denominator 2^32, which the last sum
  // can't reduce.
  void hornerBadValue_data() {
    QTest::addColumn<QString>("c");
    QTest::newRow("zero denominator") << "5/0";
    QTest::newRow("not a number") << "abc";
    QTest::newRow("outside 32 bits") << "99999999999";
    QTest::newRow("canonical form outside 32 bits") << "-2147483648/-1";
    // c times the first quotient coefficient has the denominator 2^32.
    QTest::newRow("denominator wraps to 0") << "1/65536";
  }
  void hornerBadValue() {
    QFETCH(QString, c);
    Fill({"1", "-3", "2"});
    form->Timer1Timer();
    form->Edit1->setText("earlier");
    Answer answer;
    answer.inputText = c;
    const QList<Seen> seen = WithModals(answer, [&] { form->ToolButtongorner->click(); });
    // First the input box, then the error. mid(1) drops the input box, because ExpectError()
    // accepts a list of exactly one.
    QCOMPARE(seen.size(), 2);
    QVERIFY(seen[0].isInput);
    ExpectError(seen.mid(1), kBadValue);
    QCOMPARE(form->Edit1->text(), QStringLiteral("earlier"));
  }

  // The rows set the two rules apart. The exchange needs exactly two selected numbers, so three
  // are too many. The Horner button needs at least three numbers in the list, whatever is
  // selected.
  void timerEnablesButtons_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("exchange");
    QTest::addColumn<bool>("gorner");
    QTest::newRow("2 lines, 2 selected") << 2 << QList<int>{0, 1} << true << false;
    QTest::newRow("3 lines, 1 selected") << 3 << QList<int>{2} << false << true;
    QTest::newRow("3 lines, 2 selected") << 3 << QList<int>{0, 2} << true << true;
    QTest::newRow("4 lines, 3 selected") << 4 << QList<int>{0, 1, 3} << false << true;
    QTest::newRow("empty") << 0 << QList<int>{} << false << false;
  }
  void timerEnablesButtons() {
    QFETCH(int, lines);
    QFETCH(QList<int>, selected);
    QFETCH(bool, exchange);
    QFETCH(bool, gorner);
    for (int i = 0; i < lines; ++i)
      Enter(QString::number(i));
    Select(selected);
    QTest::qWait(150);  // the timer's own ticks
    QCOMPARE(form->toolbuttonexchange->isEnabled(), exchange);
    QCOMPARE(form->ToolButtongorner->isEnabled(), gorner);
  }

  // Rows 1 and 3 trade places and the 3 between them stays. Text and stored number must move
  // together, or later operations would use a number other than the one shown. The selection stays
  // on the same two rows, so a second click would swap them back.
  void exchangeSwapsFirstAndLastSelected() {
    Fill({"1", "2", "3", "4"});
    Select({1, 3});
    // The exchange button has to see the two selected rows before it can be clicked.
    form->Timer1Timer();
    form->toolbuttonexchange->click();
    QCOMPARE(Lines(form->ListBox1), (QStringList{"+1", "+4", "+3", "+2"}));
    QCOMPARE(form->NumberAt(1).GetPair(), (fracdesk::TRacPair{4, 1}));
    QCOMPARE(form->NumberAt(3).GetPair(), (fracdesk::TRacPair{2, 1}));
    QVERIFY(form->ListBox1->item(1)->isSelected());
    QVERIFY(form->ListBox1->item(3)->isSelected());
    QCOMPARE(form->ListBox1->selectedItems().size(), 2);
  }

  // Two neighbouring rows and the last one: removing a row shifts those after it, so a deletion
  // that used the old row numbers would skip or hit the wrong one. NumberAt(1) confirms that the
  // stored numbers moved up with the texts.
  void deleteSelected() {
    Fill({"1", "2", "3", "4", "5"});
    Select({1, 2, 4});
    form->ToolButtonselectdel->click();
    QCOMPARE(Lines(form->ListBox1), (QStringList{"+1", "+4"}));
    QCOMPARE(form->NumberAt(1).GetPair(), (fracdesk::TRacPair{4, 1}));
  }

  // The button is passed as an int and turned back into a StandardButton before use.
  void clearAsksFirst_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("No") << int(QMessageBox::No) << false;
    QTest::newRow("OK") << int(QMessageBox::Ok) << true;
  }
  void clearAsksFirst() {
    QFETCH(int, button);
    QFETCH(bool, cleared);
    Fill({"1", "2", "3"});
    form->Edit1->setText("earlier");
    Answer answer;
    answer.button = QMessageBox::StandardButton(button);
    const QList<Seen> seen = WithModals(answer, [&] { form->ToolButtonalldel->click(); });
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].icon, QMessageBox::Question);
    QCOMPARE(seen[0].text, QStringLiteral("Вы уверены Что хотите очистить список .\n"
                                          "Востановление данных будет невозможно"));
    // Ok comes before No because the recorded values are sorted and Ok has the smaller one.
    QCOMPARE(seen[0].buttons, (QList<int>{int(QMessageBox::Ok), int(QMessageBox::No)}));
    QCOMPARE(form->ListBox1->count(), cleared ? 0 : 3);
    // Clearing empties the result box together with the list; a No leaves both as they were.
    QCOMPARE(form->Edit1->text(), cleared ? QString() : QStringLiteral("earlier"));
    if (cleared) QCOMPARE(form->focusWidget(), form->Edit2);
  }

  void clearEmptyListAsksNothing() {
    const QList<Seen> seen = WithModals({}, [&] { form->ToolButtonalldel->click(); });
    QVERIFY(seen.isEmpty());
  }

  // A picture of the window with some work in it, for a reader to look at.
  void screenshot() {
    Fill({"1", "-3", "2", "6/8", "-1/3"});
    Select({3, 4});
    form->ToolButtonplus->click();
    // Updates the buttons, so that the picture shows them enabled or disabled to match the list.
    form->Timer1Timer();
    const QImage picture = form->grab().toImage();
    // grab() gives device pixels, so this holds at a scale factor of 1.
    QCOMPARE(picture.size(), QSize(565, 390));
    // The path is a macro that the build must define as a string literal; save() returns false if
    // the file can't be written.
    QVERIFY(picture.save(QStringLiteral(FRACDESK_SCREENSHOT)));
    QVERIFY(QFileInfo::exists(QStringLiteral(FRACDESK_SCREENSHOT)));
  }
};

// Creates the QApplication that widgets need before it runs the tests. The .moc file included
// after it is needed because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(FracdeskWindowTest)
#include "eventsnod_test.moc"
