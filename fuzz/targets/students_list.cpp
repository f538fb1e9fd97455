// The students list loader: any bytes read as a list file. Every student
// keeps names of at most 20 characters, and the list written back reads as
// the same list again.
#include <cstdint>
#include <string_view>

#include "console/students/students.h"
#include "fuzz/fuzz_support.h"

namespace fuzz {

int students_list(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const students::StudentList list = students::StudentList::fromFile(bytes);
  const auto all = list.students();
  for (const students::Student& s : all)
    fuzzRequire(s.name.size() <= students::kTextMax && s.surname.size() <= students::kTextMax,
                "a loaded name or surname has at most 20 characters");
  fuzzRequire(list.empty() || list.current() == list.head(), "a loaded list starts at its head");
  const std::string written = list.toFile();
  fuzzRequire(written.size() == all.size() * students::kRecordBytes,
              "a list is written as one record a student");
  fuzzRequire(students::StudentList::fromFile(written).students() == all,
              "a list written back reads as the same list");
  return 0;
}

}  // namespace fuzz
