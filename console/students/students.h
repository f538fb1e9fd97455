// students: a list of students kept in memory, browsed and searched through
// two cursor menus, written to the file "N_251" and read back.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings.h"

namespace students {

inline constexpr int kRecordBytes = 49;
inline constexpr int kTextMax = 20;
inline constexpr const char* kListFile = "N_251";

struct Student {
  std::string name;     // code page 866, at most 20 characters
  std::string surname;  // code page 866, at most 20 characters
  int16_t year = 0;
  int8_t number = 0;
  friend bool operator==(const Student&, const Student&) = default;
};

// The singly linked list of the program, with its current element.
struct Element {
  Student student;
  std::unique_ptr<Element> next;
};

class StudentList {
 public:
  StudentList() = default;
  StudentList(StudentList&& other) noexcept;
  StudentList& operator=(StudentList&& other) noexcept;
  // Unlinks element by element, so that a long list loaded from a big file
  // does not recurse once per element.
  ~StudentList() { clear(); }
  void clear();

  bool empty() const { return !head_; }
  const Element* head() const { return head_.get(); }
  const Element* current() const { return current_; }
  std::vector<Student> students() const;

  // The new element becomes current; on an empty list it is the only one.
  void insertBefore(Student s);
  void insertAfter(Student s);
  // Removes the current element; the one before it becomes current, or the
  // one after it when it was the first.
  void removeCurrent();
  void moveNext();
  void movePrevious();

  // The 49-byte records of the list file: link field 0 only in the last.
  std::string toFile() const;
  // Reads list file bytes: after a record with a non-zero link a fresh
  // element follows, after one with a zero link the next record is read into
  // the same element. A trailing partial record is ignored.
  static StudentList fromFile(std::string_view bytes);

 private:
  friend class StudentListReader;
  Element* before(const Element* e) const;
  std::unique_ptr<Element> head_;
  Element* current_ = nullptr;
};

// StudentList::fromFile one 49-byte record at a time, for a file read in
// records, so that the file is never held whole beside the list.
class StudentListReader {
 public:
  void add(std::string_view record);  // a record of kRecordBytes bytes
  StudentList finish();

 private:
  StudentList list_;
  Element* tail_ = nullptr;
  bool fresh_ = true;
};

std::array<uint8_t, kRecordBytes> encodeRecord(const Student& s, bool last);
Student decodeRecord(const uint8_t* bytes, bool* linked);

int studentsMain(const orv::Settings& settings);

}  // namespace students
