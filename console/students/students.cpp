/*
 * Lets the user edit and search one in-memory student list through menus on a text console.
 * studentsMain owns the list and loops: it redraws the menu and the current student, reads a key
 * and runs the chosen item, so whatever an item leaves on the screen is wiped by the next pass.
 * Items that must be read before that wait for a key themselves. Loading and writing touch the
 * disk only when chosen, and leaving the program does not save.
 */
#include "console/students/students.h"

#include <filesystem>

#include <array>
#include <string>

#include "common/fraction.h"
#include "common/keys.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/program.h"

namespace students {
namespace {

constexpr std::array<const char*, 8> kMainMenu = {
    "1. Add    new     element.", "2. Del  current   element.",
    "3. Search needful element.", "4. Load from disk  gr.251.",
    "5. Move to next   element.", "6. Move to pred   element.",
    "7. Write on  disk  gr.251.", "8. Exit ( Esc )."};
// The first four lines stand in the order of Field, since searchMenu casts the selection less one
// to it; the fifth leaves.
constexpr std::array<const char*, 5> kSearchMenu = {
    "1. Search on the    name.", "2. Search on the surname.", "3. Search on the    year.",
    "4. Search on the  number.", "5. Exit ( Esc )."};

// The order is used twice: as the search menu selection less one and as the index into kPrompts.
enum class Field { Name, Surname, Year, Number };

// Typed text at the cursor, echoed; Backspace takes back, Enter ends.
std::string readText(size_t maxLength) {
  auto& con = orv::con();
  std::string text;
  for (;;) {
    // An extended key arrives as 0 followed by a second byte, which has to be read too or it would
    // be taken for a typed character.
    uint8_t ch = con.readKey();
    if (ch == 0) {
      con.readKey();  // extended keys do not type
    } else if (ch == orv::key::Enter) {
      return text;
    } else if (ch == orv::key::Backspace) {
      // With nothing typed Backspace is ignored, so the cursor cannot move left of where the text
      // began.
      if (!text.empty()) {
        text.pop_back();
        con.gotoXY(con.whereX() - 1, con.whereY());
        con.write(" ");
        con.gotoXY(con.whereX() - 1, con.whereY());
      }
    } else if (ch >= 32 && ch != 127 && text.size() < maxLength) {
      text += static_cast<char>(ch);
      con.putGlyph(ch);
    }
  }
}

// A whole number typed at (x, y); text that is not one within the range of
// a 16-bit integer is cleared and asked for again.
int16_t readWholeNumber(int x, int y) {
  auto& con = orv::con();
  for (;;) {
    con.gotoXY(x, y);
    con.clrEol();
    int32_t value;
    // Eleven characters hold the longest 32-bit number, -2147483648. The value is looked at only
    // after readInteger has succeeded; 40000 is a number but out of range, so it gets the tone and
    // a new try.
    if (orv::readInteger(readText(11), value) && value >= -32768 && value <= 32767)
      return static_cast<int16_t>(value);
    con.tone(500, 25);
  }
}

void showStudent(const Student& s, const char* heading) {
  auto& con = orv::con();
  con.gotoXY(51, 1);
  con.write(heading);
  const std::string lines[] = {"Name = " + s.name, "Surname=" + s.surname,
                               "Year=" + std::to_string(s.year),
                               "Number=" + std::to_string(s.number)};
  for (int i = 0; i < 4; ++i) {
    con.gotoXY(51, i + 2);
    // Search results are drawn over one another without a new menu, so the rest of a longer
    // earlier line has to be cleared.
    con.clrEol();
    con.write(lines[i]);
  }
}

Student readEntry() {
  auto& con = orv::con();
  con.clrScr();
  Student s;
  con.gotoXY(1, 1);
  con.write("name= ");
  con.gotoXY(10, 1);
  s.name = readText(kTextMax);
  con.gotoXY(1, 2);
  con.write("surname= ");
  con.gotoXY(10, 2);
  s.surname = readText(kTextMax);
  con.gotoXY(1, 3);
  con.write("year= ");
  s.year = readWholeNumber(10, 3);
  con.gotoXY(1, 4);
  con.write("number= ");
  // Only the low byte is kept, read as signed: -3 stays -3, while 200 (0xC8) becomes -56. search
  // converts in the same way, so typing 200 there finds this student.
  s.number = static_cast<int8_t>(static_cast<uint8_t>(readWholeNumber(10, 4) & 0xFF));
  return s;
}

// Moves a menu selection of `count` lines by one key; true when the key
// ran or left the menu (Enter or Esc).
bool moveSelection(orv::KeyCode key, int count, int& selection) {
  // The selection runs from 1 to count and wraps at both ends: with 8 lines, Down on 8 gives 1 and
  // Up on 1 gives 8.
  if (key == orv::key::Down) selection = selection == count ? 1 : selection + 1;
  if (key == orv::key::Up) selection = selection == 1 ? count : selection - 1;
  return key == orv::key::Enter || key == orv::key::Esc;
}

template <size_t N>
void drawMenu(const std::array<const char*, N>& lines) {
  auto& con = orv::con();
  con.clrScr();
  for (size_t i = 0; i < N; ++i) {
    con.gotoXY(1, static_cast<int>(i) + 1);
    con.write(lines[i]);
  }
}

// Shows every student whose field equals the typed value; false when the
// user left with Esc.
bool search(const StudentList& list, Field field) {
  auto& con = orv::con();
  static const char* const kPrompts[] = {"Name = ", "Surname = ", "Year = ", "Number = "};
  con.gotoXY(41, 10);
  con.write(kPrompts[static_cast<int>(field)]);
  Student wanted;
  // Taken after the prompt is written, because readWholeNumber clears from this column on at each
  // try: "Year = " starts at column 41, so x is 48 and the prompt survives.
  int x = con.whereX();
  switch (field) {
    case Field::Name:
      wanted.name = readText(kTextMax);
      break;
    case Field::Surname:
      wanted.surname = readText(kTextMax);
      break;
    case Field::Year:
      wanted.year = readWholeNumber(x, 10);
      break;
    case Field::Number:
      wanted.number = static_cast<int8_t>(static_cast<uint8_t>(readWholeNumber(x, 10) & 0xFF));
      break;
  }
  bool found = false;
  // The walk starts at the head and leaves the current element alone. Texts must be equal in full,
  // including case.
  for (const Element* e = list.head(); e; e = e->next.get()) {
    const Student& s = e->student;
    bool match = (field == Field::Name && s.name == wanted.name) ||
                 (field == Field::Surname && s.surname == wanted.surname) ||
                 (field == Field::Year && s.year == wanted.year) ||
                 (field == Field::Number && s.number == wanted.number);
    if (!match) continue;
    found = true;
    showStudent(s, "Name of search student:");
    con.gotoXY(60, 5);
    // Any key but Esc goes on to the next match. Esc drops the remaining ones, and the false it
    // returns makes searchMenu go back to the main menu.
    if (orv::readKeyCode().code == orv::key::Esc) return false;
  }
  if (!found) {
    con.gotoXY(51, 1);
    con.write("Needful student is not found");
    con.gotoXY(79, 1);
    if (orv::readKeyCode().code == orv::key::Esc) return false;
  }
  return true;
}

void searchMenu(const StudentList& list) {
  int selection = 1;
  for (;;) {
    drawMenu(kSearchMenu);
    orv::con().gotoXY(30, selection);
    orv::KeyCode key = orv::readKeyCode().code;
    // Anything but Enter or Esc only redraws the menu, with the cursor in column 30 marking the
    // selected line.
    if (!moveSelection(key, 5, selection)) continue;
    if (key == orv::key::Esc || selection == 5) return;
    if (!search(list, static_cast<Field>(selection - 1))) return;
  }
}

// A file fault is told on lines 10 and 11 and waits for a key; the list in
// memory stays as it was.
void tellFault(const std::string& what) {
  auto& con = orv::con();
  con.gotoXY(1, 10);
  con.write(what);
  con.gotoXY(1, 11);
  con.write("Press a key.");
  orv::readKeyCode();
}

void load(StudentList& list) {
  auto& con = orv::con();
  // The prompt appears where studentsMain left the cursor, in column 30 of the selected menu line.
  con.write("Name of file = ");
  std::string name = readText(10);
  // A name that is not there changes nothing; anything else that is not a
  // list file (a folder, a pipe, a device) is told.
  std::error_code missing;
  // With the error code exists does not throw; a path that cannot be checked counts as not there.
  if (name.empty() || !std::filesystem::exists(orv::diskName(name), missing)) return;
  try {
    // Record by record: the file is never held whole beside the list.
    StudentListReader reader;
    // The reader builds a list of its own, and the old one is replaced only after readRecords has
    // returned true. An IoError halfway skips the assignment, so the old list survives.
    if (orv::readRecords(name, kRecordBytes, [&reader](std::string_view record) {
          reader.add(record);
          return true;
        }))
      list = reader.finish();
  } catch (const orv::IoError& e) {
    std::string why = e.what();
    // Cuts the run-time error suffix off the message, leaving for example "cannot read folder: not
    // a regular file".
    if (const auto tail = why.find(" (run-time error"); tail != std::string::npos) why.resize(tail);
    tellFault(why);
  }
}

void write(const StudentList& list) {
  std::string why;
  // Replacing a read-only file stays refused unless the question below is answered with a small y;
  // any other key leaves the file as it is.
  auto readOnly = orv::files::ReadOnlyTarget::Refuse;
  if (orv::isReadOnlyFile(kListFile)) {
    auto& con = orv::con();
    con.gotoXY(1, 10);
    con.write(std::string(kListFile) + " is read-only. Replace it (y/n)? ");
    if (orv::readKeyCode().code != 'y') return;
    readOnly = orv::files::ReadOnlyTarget::Replace;
  }
  // An empty list is written too and gives an empty file. Success returns to the menu without a
  // message.
  if (orv::tryReplaceFile(kListFile, list.toFile(), &why, readOnly)) return;
  tellFault("Cannot write " + std::string(kListFile) + ": " + why);
}

}  // namespace

int studentsMain(const orv::Settings&) {
  auto& con = orv::con();
  StudentList list;
  int selection = 1;
  for (;;) {
    drawMenu(kMainMenu);
    // An empty list has no current element, so the right side of the screen stays blank.
    if (list.current()) showStudent(list.current()->student, "Current student:");
    con.gotoXY(30, selection);
    orv::KeyCode key = orv::readKeyCode().code;
    if (!moveSelection(key, 8, selection)) continue;
    if (key == orv::key::Esc) return 0;
    switch (selection) {
      case 1:
        // With no element to stand before or after, the question is left out.
        if (list.empty()) {
          list.insertBefore(readEntry());
        } else {
          Student s = readEntry();
          con.gotoXY(1, 6);
          con.write("before Current(y/n)? ");
          if (orv::readKeyCode().code == 'y')
            list.insertBefore(std::move(s));
          else
            list.insertAfter(std::move(s));
        }
        break;
      case 2:
        list.removeCurrent();
        break;
      case 3:
        searchMenu(list);
        break;
      case 4:
        load(list);
        break;
      case 5:
        list.moveNext();
        break;
      case 6:
        list.movePrevious();
        break;
      case 7:
        write(list);
        break;
      case 8:
        return 0;
    }
  }
}

}  // namespace students
