/*
 * Works in two stages: readClass turns a folder on disk into StudentTasks, and sheetsDocument
 * turns those into the sections of a Document without touching the disk. A folder that holds task
 * files itself is read as one student's; otherwise its subfolders are tried one by one. A single
 * unreadable task file gives up the whole class, with the reason in *why, so a caller gets a
 * complete list or nullopt. Nothing is kept between calls.
 */
#include "tools/documents/task_sheets.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "tools/answer_grading.h"
#include "tools/documents/matrix_view.h"
#include "tools/task_source.h"

namespace tools::documents {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTaskPrefix = "Zadanie";
// Lines of room to write under each task.
constexpr int kRoomLines = 5;

// The task files of `folder`, by name; empty when it holds none.
std::vector<fs::path> taskFilesOf(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The strict size test drops a file named just "Zadanie", so the label that readStudent cuts
    // off after the prefix has at least one character.
    if (name.size() > kTaskPrefix.size() && name.starts_with(kTaskPrefix) &&
        !name.ends_with(".txt") && it->is_regular_file(ec))
      files.push_back(it->path());
  }
  // A directory is listed in no set order. Sorting compares text, so Zadanie10 comes before
  // Zadanie2.
  std::sort(files.begin(), files.end());
  return files;
}

bool readStudent(const fs::path& folder, const std::vector<fs::path>& files, StudentTasks& student,
                 std::string* why) {
  student.name = StudentNames().ofFolder(folder.string()).second;
  for (const fs::path& file : files) {
    linalg::MatrixRecord task;
    if (!readTaskFile(file.string(), task, why)) {
      *why = visibleText(*why);
      return false;
    }
    // The label is what follows the prefix: "Zadanie4" gives "4", which heads the section as
    // "Задание 4".
    student.tasks.emplace_back(visibleText(file.filename().string().substr(kTaskPrefix.size())),
                               task);
  }
  return true;
}

}  // namespace

std::optional<std::vector<StudentTasks>> readClass(const std::string& folder, std::string* why) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    *why = visibleText(folder) + " is not a folder";
    return std::nullopt;
  }
  std::vector<StudentTasks> students;
  // Own task files are looked for first; when there are some, subfolders are not read at all.
  if (const std::vector<fs::path> own = taskFilesOf(folder); !own.empty()) {
    StudentTasks student;
    if (!readStudent(fs::path(folder), own, student, why)) return std::nullopt;
    students.push_back(std::move(student));
    return students;
  }
  std::vector<fs::path> folders;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_directory(ec)) folders.push_back(it->path());
  // The loop ends the same way at the last entry and on an error; ec tells the two apart, so a
  // partial listing is not taken for a whole class.
  if (ec) {
    *why = "cannot read " + visibleText(folder) + ": " + ec.message();
    return std::nullopt;
  }
  std::sort(folders.begin(), folders.end());
  for (const fs::path& f : folders) {
    const std::vector<fs::path> files = taskFilesOf(f);
    if (files.empty()) continue;
    StudentTasks student;
    if (!readStudent(f, files, student, why)) return std::nullopt;
    students.push_back(std::move(student));
  }
  if (students.empty()) {
    *why = visibleText(folder) + " holds no task files (Zadanie...) of a student";
    return std::nullopt;
  }
  return students;
}

Document sheetsDocument(const std::vector<StudentTasks>& students, const std::string& date) {
  Document doc;
  for (std::size_t k = 0; k < students.size(); ++k) {
    const StudentTasks& student = students[k];
    Section head;
    // The first student gets no break, so the document does not open on an empty page.
    head.pageBreakBefore = k > 0;
    head.heading = "Задания: " + student.name;
    Block fields;
    fields.kind = Block::Kind::Fields;
    // Labels and values alternate; the empty last value leaves the signature to be filled in by
    // hand.
    fields.lines = {"Студент:", student.name, "Дата:", date, "Подпись:", ""};
    head.blocks.push_back(std::move(fields));
    doc.sections.push_back(std::move(head));
    for (const auto& [character, task] : student.tasks) {
      Section s;
      s.heading = "Задание " + character;
      s.blocks.push_back(paragraph(lineOf(task)));
      s.blocks.push_back(matrices({viewOf(task, {.marks = false})}));
      Block room;
      room.kind = Block::Kind::WritingRoom;
      room.size = kRoomLines;
      s.blocks.push_back(std::move(room));
      doc.sections.push_back(std::move(s));
    }
  }
  return doc;
}

std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Ten characters and the closing null take 11 of the 16 bytes.
  char text[16];
  std::strftime(text, sizeof text, "%d.%m.%Y", &local);
  return text;
}

}  // namespace tools::documents
