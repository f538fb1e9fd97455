#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>

#include <string>
#include <vector>

#include "console/students/students.h"

namespace students {
namespace {

const Student kAnna{"Anna", "Ivanova", 2001, 12};
const Student kBoris{"Boris", "Petrov", 2000, -3};
const Student kVera{"Vera", "Sidorova", 1999, 127};

std::string record(const Student& s, bool last) {
  auto r = encodeRecord(s, last);
  return std::string(reinterpret_cast<const char*>(r.data()), r.size());
}

StudentList threeStudents() {
  StudentList list;
  list.insertAfter(kAnna);
  list.insertAfter(kBoris);
  list.insertAfter(kVera);
  return list;
}

TEST(StudentRecord, FortyNineBytesFieldByField) {
  auto r = encodeRecord(kBoris, false);
  std::vector<uint8_t> expected(49, 0);
  expected[0] = 5;
  std::string name = "Boris", surname = "Petrov";
  std::copy(name.begin(), name.end(), expected.begin() + 1);
  expected[21] = 6;
  std::copy(surname.begin(), surname.end(), expected.begin() + 22);
  expected[42] = 2000 & 0xFF;
  expected[43] = 2000 >> 8;
  expected[44] = 0xFD;  // -3
  expected[45] = 1;     // linked
  EXPECT_EQ(std::vector<uint8_t>(r.begin(), r.end()), expected);
  EXPECT_EQ(encodeRecord(kBoris, true)[45], 0);
}

TEST(StudentList, FileOfThreeRoundTrips) {
  StudentList list = threeStudents();
  std::string bytes = list.toFile();
  ASSERT_EQ(bytes.size(), 3u * 49);
  // The link field is zero only in the last record.
  EXPECT_NE(bytes[45], 0);
  EXPECT_NE(bytes[49 + 45], 0);
  EXPECT_EQ(bytes[98 + 45], 0);

  StudentList again = StudentList::fromFile(bytes);
  EXPECT_EQ(again.students(), (std::vector<Student>{kAnna, kBoris, kVera}));
  ASSERT_NE(again.current(), nullptr);
  EXPECT_EQ(again.current()->student, kAnna);
}

TEST(StudentList, LoadingOddFiles) {
  std::string three = threeStudents().toFile();
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<Student> expected;
  } cases[] = {
      {"empty file", "", {}},
      {"trailing partial record ignored", three + std::string(20, 'x'), {kAnna, kBoris, kVera}},
      {"shorter than one record", std::string(48, 'x'), {}},
      // After a record whose link is zero the next one is read into the same element.
      {"zero link in the middle", record(kAnna, true) + record(kBoris, true), {kBoris}},
  };
  for (const auto& c : cases) {
    StudentList list = StudentList::fromFile(c.bytes);
    EXPECT_EQ(list.students(), c.expected) << c.what;
    EXPECT_EQ(list.empty(), c.expected.empty()) << c.what;
  }
}

// A big file makes a long list; loading another over it and the end of the
// program unlink it without deep recursion.
TEST(StudentList, LongListLoadsAndGoes) {
  std::string bytes;
  for (int i = 0; i < 300000; ++i)
    bytes += record(kAnna, false);
  StudentList list = StudentList::fromFile(bytes);
  ASSERT_NE(list.current(), nullptr);
  EXPECT_EQ(list.current()->student, kAnna);
  list = StudentList::fromFile(record(kBoris, true));
  EXPECT_EQ(list.students(), std::vector<Student>{kBoris});
}

TEST(StudentList, InsertRemoveAndMove) {
  StudentList list;
  list.insertBefore(kBoris);  // only element
  list.insertBefore(kAnna);   // before the first: new head
  EXPECT_EQ(list.head()->student, kAnna);
  list.moveNext();
  list.insertAfter(kVera);
  EXPECT_EQ(list.students(), (std::vector<Student>{kAnna, kBoris, kVera}));
  EXPECT_EQ(list.current()->student, kVera);

  list.moveNext();  // at the last: stays
  EXPECT_EQ(list.current()->student, kVera);
  list.removeCurrent();  // the one before becomes current
  EXPECT_EQ(list.current()->student, kBoris);
  list.movePrevious();
  list.movePrevious();  // at the first: stays
  EXPECT_EQ(list.current()->student, kAnna);
  list.removeCurrent();  // the first: the next becomes first and current
  EXPECT_EQ(list.head()->student, kBoris);
  EXPECT_EQ(list.current()->student, kBoris);
  list.removeCurrent();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.current(), nullptr);
  list.removeCurrent();  // nothing to remove
  list.moveNext();
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace students

#include "platform/testing/harness.h"

namespace students {
namespace {

const std::string kAddAnna = "<Enter>Anna<Enter>Ivanova<Enter>2001<Enter>12<Enter>";
const std::string kAddBoris = "<Enter>Boris<Enter>Petrov<Enter>2000<Enter>-3<Enter>";
const std::string kAddVera = "<Enter>Vera<Enter>Sidorova<Enter>1999<Enter>127<Enter>";
const std::string kWrite = "<Down*6><Enter>";

TEST(StudentsScreen, MainMenuAndCurrentStudent) {
  auto r = orv::testing::run(studentsMain, kAddAnna);
  EXPECT_EQ(r.line(1), "1. Add    new     element." + std::string(24, ' ') + "Current student:");
  EXPECT_EQ(r.line(2), "2. Del  current   element." + std::string(24, ' ') + "Name = Anna");
  EXPECT_EQ(r.line(3).substr(50), "Surname=Ivanova");
  EXPECT_EQ(r.line(4).substr(50), "Year=2001");
  EXPECT_EQ(r.line(5).substr(50), "Number=12");
  EXPECT_EQ(r.line(8), "8. Exit ( Esc ).");
  EXPECT_EQ(r.cursorX, 30);
  EXPECT_EQ(r.cursorY, 1);
}

TEST(StudentsScreen, WritesThreeStudentsAndLoadsThemBack) {
  // Anna, then Boris after her, then Vera before Boris: Anna, Vera, Boris.
  auto r = orv::testing::run(studentsMain,
                             kAddAnna + kAddBoris + "n" + kAddVera + "y" + kWrite + "<Esc>");
  EXPECT_EQ(r.exitCode, 0);
  StudentList expected;
  expected.insertAfter(kAnna);
  expected.insertAfter(kVera);
  expected.insertAfter(kBoris);
  ASSERT_TRUE(r.file(kListFile));
  EXPECT_EQ(*r.file(kListFile), expected.toFile());

  // Load it (item 4) in a fresh run: the first becomes current.
  orv::testing::RunOptions options;
  options.prepare = [&](const std::string& dir) {
    orv::testing::writeFile(dir, "mylist", expected.toFile());
  };
  auto loaded = orv::testing::run(studentsMain, "<Down*3><Enter>mylist<Enter>", {}, options);
  EXPECT_EQ(loaded.line(2).substr(50), "Name = Anna");
  // Next twice reaches Boris.
  auto browsed = orv::testing::run(studentsMain, "<Down*3><Enter>mylist<Enter><Down><Enter><Enter>",
                                   {}, options);
  EXPECT_EQ(browsed.line(2).substr(50), "Name = Boris");
}

TEST(StudentsScreen, SearchShowsEveryMatch) {
  const std::string twoAnnas =
      kAddAnna + "<Enter>Anna<Enter>Orlova<Enter>2002<Enter>5<Enter>n" + kAddBoris + "n";
  // Search menu (item 3), by name (item 1), "Anna": the first match waits for a key.
  auto first = orv::testing::run(studentsMain, twoAnnas + "<Down*2><Enter><Enter>Anna<Enter>");
  EXPECT_EQ(first.line(1).substr(50), "Name of search student:");
  EXPECT_EQ(first.line(3).substr(50), "Surname=Ivanova");
  EXPECT_EQ(first.cursorX, 60);
  EXPECT_EQ(first.cursorY, 5);
  auto second = orv::testing::run(studentsMain, twoAnnas + "<Down*2><Enter><Enter>Anna<Enter>x");
  EXPECT_EQ(second.line(3).substr(50), "Surname=Orlova");
  // No match says so.
  auto none = orv::testing::run(studentsMain, twoAnnas + "<Down*2><Enter><Down*3><Enter>99<Enter>");
  EXPECT_EQ(none.line(1).substr(50), "Needful student is not found");
  EXPECT_EQ(none.cursorX, 79);
  // Esc on a result leaves the search menu for the main menu.
  auto back = orv::testing::run(studentsMain, twoAnnas + "<Down*2><Enter><Enter>Anna<Enter><Esc>");
  EXPECT_EQ(back.line(1).substr(0, 26), "1. Add    new     element.");
}

// A name that cannot be read (a pipe, a folder) is told and keeps the list.
TEST(StudentsScreen, UnreadableFileKeepsTheList) {
  orv::testing::RunOptions options;
  options.prepare = [](const std::string& dir) {
    ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(dir + "/folder");
  };
  for (const std::string name : {"pipe", "folder"}) {
    auto r = orv::testing::run(studentsMain, kAddAnna + "<Down*3><Enter>" + name + "<Enter>", {},
                               options);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.line(10), "cannot read " + name + ": not a regular file");
    EXPECT_EQ(r.line(11), "Press a key.");
    auto after = orv::testing::run(studentsMain, kAddAnna + "<Down*3><Enter>" + name + "<Enter>x",
                                   {}, options);
    EXPECT_EQ(after.line(2).substr(50), "Name = Anna");
  }
}

// A read-only list file is replaced only after a yes; a pipe in its place
// is never turned into a file.
TEST(StudentsScreen, WritingOverAReadOnlyListAsksAndAPipeIsRefused) {
  const std::string old = "a list kept read-only";
  for (const bool agree : {false, true}) {
    orv::testing::RunOptions options;
    options.prepare = [&](const std::string& dir) {
      orv::testing::writeFile(dir, kListFile, old);
      ::chmod((dir + "/" + kListFile).c_str(), 0444);
    };
    auto r = orv::testing::run(studentsMain, kAddAnna + kWrite + (agree ? "y" : "n") + "<Esc>", {},
                               options);
    StudentList anna;
    anna.insertAfter(kAnna);
    EXPECT_EQ(r.file(kListFile), agree ? anna.toFile() : old) << agree;
  }
  orv::testing::RunOptions options;
  options.prepare = [](const std::string& dir) {
    ASSERT_EQ(::mkfifo((dir + "/" + kListFile).c_str(), 0600), 0);
  };
  auto r = orv::testing::run(studentsMain, kAddAnna + kWrite, {}, options);
  EXPECT_EQ(r.line(10), "Cannot write N_251: N_251 is not a regular file");
  struct stat st {};
  ASSERT_EQ(::lstat((r.dir + "/" + kListFile).c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(StudentsScreen, EmptyListAndBadNumbers) {
  // Delete, next and previous on an empty list change nothing.
  auto empty = orv::testing::run(studentsMain, "<Down><Enter><Down*3><Enter><Down><Enter>");
  EXPECT_EQ(empty.line(1), "1. Add    new     element.");
  // A year that is not a whole number is asked for again.
  auto bad =
      orv::testing::run(studentsMain, "<Enter>Ann<Enter>Li<Enter>19x9<Enter>1999<Enter>7<Enter>");
  EXPECT_EQ(bad.line(4).substr(50), "Year=1999");
  // Writing an empty list makes an empty file.
  auto written = orv::testing::run(studentsMain, kWrite + "<Esc>");
  ASSERT_TRUE(written.file(kListFile));
  EXPECT_EQ(written.file(kListFile)->size(), 0u);
}

}  // namespace
}  // namespace students
