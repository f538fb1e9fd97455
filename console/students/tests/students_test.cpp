#include <gtest/gtest.h>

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
