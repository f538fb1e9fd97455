// The students of a generated class set and their folders.
//
// A class list is a text file, one name a line (UTF-8; empty lines and lines
// that start with "#" are skipped, and so is a byte order mark), or the list
// file of the students program (49-byte records in code page 866), told apart
// by its bytes: a NUL byte or bytes that are not UTF-8 make it a students
// file. Without a list the class is numbered: 01, 02, ...
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools::generate {

// The most students of one class set.
inline constexpr int kMaxStudents = 999;

struct Student {
  std::string name;    // UTF-8, one line without control codes; empty in a numbered class
  std::string folder;  // the folder's name under the output folder
};

// The names of a class list's content; nothing, with the reason in *why,
// when it holds no name or more than kMaxStudents.
std::optional<std::vector<std::string>> classListNames(std::string_view content, std::string* why);

// A name made safe as a folder name: letters and digits of any script, "-"
// and "_" and "." kept, every other run of characters one "_", no leading
// "." or "-", at most 60 bytes; empty when nothing is left.
std::string folderNameOf(std::string_view name);

// The students of the names in order, each with a folder of its own: the
// folder of its name (with "-2", "-3", ... after a name met before), or its
// number when the name gives none. Without names, `count` numbered students.
std::vector<Student> classOf(const std::vector<std::string>& names);
std::vector<Student> numberedClass(int count);

}  // namespace tools::generate
