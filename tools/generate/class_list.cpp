// Reading class lists and naming the students' folders.
#include "tools/generate/class_list.h"

#include <algorithm>
#include <set>

#include "common/cp866.h"
#include "console/students/students.h"
#include "platform/codepage.h"
#include "tools/task_source.h"

namespace tools::generate {

namespace {

// The folder of the key, beside the students' folders.
constexpr std::string_view kKeyFolder = "key";

// NUL is valid UTF-8, so it needs its own test before decoding. decodeUtf8 moves `pos` on by
// itself. Empty content counts as text, and classListNames then reports that it holds no name.
bool isUtf8Text(std::string_view bytes) {
  if (bytes.find('\0') != std::string_view::npos) return false;
  for (std::size_t pos = 0; pos < bytes.size();)
    if (orv::decodeUtf8(bytes, pos) == orv::kReplacementChar) return false;
  return true;
}

// A name as one clean line: control codes and surrounding blanks gone, runs
// of blanks one blank.
std::string cleanName(std::string_view utf8) {
  std::string out;
  bool blank = false;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t c = orv::decodeUtf8(utf8, pos);
    // A tab, a no-break space or an ideographic space becomes a pending blank, while other control
    // codes vanish without one: "Ann\tLee" gives "Ann Lee", and the "\r" of a Windows line end
    // leaves nothing behind.
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0xA0 || c == 0x3000) {
      blank = blank || c == '\t' || c == 0xA0 || c == 0x3000;
      continue;
    }
    if (c == ' ') {
      blank = true;
      continue;
    }
    // The blank waits for the next visible character, which is why trailing blanks are never
    // written; the test of `out` drops the leading ones.
    if (blank && !out.empty()) out += ' ';
    blank = false;
    orv::appendUtf8(out, c);
  }
  return out;
}

std::vector<std::string> textNames(std::string_view content) {
  if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
  std::vector<std::string> names;
  while (!content.empty()) {
    const std::size_t end = content.find('\n');
    const std::string name = cleanName(content.substr(0, end));
    content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    // The test for "#" comes after cleaning, so an indented comment line is skipped too.
    if (!name.empty() && name[0] != '#') names.push_back(name);
  }
  return names;
}

std::vector<std::string> studentsFileNames(std::string_view content) {
  std::vector<std::string> names;
  for (const students::Student& s : students::StudentList::fromFile(content).students()) {
    // Surname first. When both fields are blank, the joining space is cleaned away as well and the
    // record gives no name.
    const std::string name = cleanName(orv::fromCp866(s.surname) + " " + orv::fromCp866(s.name));
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

// Slashes, backslashes and colons fall through to the last test and fail it, so a name cannot
// bring a path separator into its folder name.
bool keptInFolderName(char32_t c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  if (c == '-' || c == '_' || c == '.') return true;
  // Letters of other scripts; not the blanks, marks and signs of Latin-1
  // nor the replacement character.
  return c >= 0xC0 && c != 0xD7 && c != 0xF7 && c != orv::kReplacementChar &&
         !(c >= 0x2000 && c <= 0x206F) && c != 0x3000 && c != 0xFEFF;
}

// Pads to the width of the count, at least two digits, so that folders sort in class order: 7 of
// 12 gives "07", 7 of 120 gives "007".
std::string numbered(int number, int count) {
  std::string text = std::to_string(number);
  const std::size_t width = std::max<std::size_t>(2, std::to_string(count).size());
  // The min keeps the unsigned subtraction from wrapping when the number is wider than the count.
  return std::string(width - std::min(width, text.size()), '0') + text;
}

}  // namespace

// `why` must not be null, since a refusal writes through it. Repeated names are kept, because
// classOf tells them apart by folder.
std::optional<std::vector<std::string>> classListNames(std::string_view content, std::string* why) {
  const bool text = isUtf8Text(content);
  if (!text && content.size() < static_cast<std::size_t>(students::kRecordBytes)) {
    *why = "it is neither UTF-8 text nor a list file of the students program";
    return std::nullopt;
  }
  std::vector<std::string> names = text ? textNames(content) : studentsFileNames(content);
  if (names.empty()) {
    *why = "it holds no name";
    return std::nullopt;
  }
  if (names.size() > static_cast<std::size_t>(kMaxStudents)) {
    *why = "it holds more than " + std::to_string(kMaxStudents) + " names";
    return std::nullopt;
  }
  return names;
}

std::string folderNameOf(std::string_view name) {
  std::string out;
  bool gap = false;
  for (std::size_t pos = 0; pos < name.size();) {
    const char32_t c = orv::decodeUtf8(name, pos);
    if (!keptInFolderName(c)) {
      gap = true;
      continue;
    }
    // Dots and dashes count as leading until something has been written: "../Ann  Lee" gives
    // "Ann_Lee".
    if ((c == '.' || c == '-') && out.empty()) continue;
    if (gap && !out.empty()) out += '_';
    gap = false;
    // The character is encoded apart and added whole or not at all, so the length limit never cuts
    // a multi-byte letter in two.
    std::string piece;
    orv::appendUtf8(piece, c);
    if (out.size() + piece.size() > 60) break;
    out += piece;
  }
  // "." and ".." are gone with the leading dots; the key's folder is taken.
  if (out == kKeyFolder) out += '_';
  return out;
}

std::vector<Student> classOf(const std::vector<std::string>& names) {
  std::vector<Student> students;
  std::set<std::string> taken;
  const int count = static_cast<int>(names.size());
  for (int i = 0; i < count; ++i) {
    const std::string& name = names[static_cast<std::size_t>(i)];
    std::string base = folderNameOf(name);
    // The number is the student's place in the list, not a count of unusable names: the third of
    // 20 gets "03".
    if (base.empty()) base = numbered(i + 1, count);
    std::string folder = base;
    // A suffixed folder can itself be taken, so the search goes on until one is free: "Ann",
    // "Ann-2", "Ann" give Ann, Ann-2 and Ann-3.
    for (int k = 2; taken.contains(folder); ++k)
      folder = base + "-" + std::to_string(k);
    taken.insert(folder);
    students.push_back({name, folder});
  }
  return students;
}

// The empty names matter later: generateMain writes no name.txt for them and titles the key with
// the folder instead.
std::vector<Student> numberedClass(int count) {
  std::vector<Student> students;
  for (int i = 1; i <= count; ++i)
    students.push_back({"", numbered(i, count)});
  return students;
}

}  // namespace tools::generate
