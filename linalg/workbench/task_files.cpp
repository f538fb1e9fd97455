#include "linalg/workbench/task_files.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "linalg/matrix/matrix_record.h"
#include "linalg/workbench/state.h"
#include "platform/files.h"
#include "platform/program.h"

namespace linalg {

std::string taskFileName(uint8_t taskChar) {
  return std::string("Zadanie") + static_cast<char>(taskChar);
}

std::string answerFileName(uint8_t taskChar) {
  return std::string("Alo") + static_cast<char>(taskChar);
}

bool readTask(uint8_t taskChar) {
  // No file name here can hold a NUL or a "/": with such a character the
  // name would cut short to "Zadanie" or lead into a folder, so there is no
  // such task file.
  if (taskChar == 0 || taskChar == '/') return false;
  const std::string name = taskFileName(taskChar);
  // Only the first record is used, so only it is read, however long the file.
  std::string image;
  const std::optional<std::uint64_t> read =
      orv::readRecords(name, kRecordBytes, [&image](std::string_view record) {
        image = record;
        return false;
      });
  if (!read) return false;
  if (image.empty())
    orv::ioError("task file " + orv::diskName(name) + " is shorter than one matrix record (" +
                     std::to_string(*read) + " of " + std::to_string(kRecordBytes) + " bytes)",
                 100);
  MatrixRecord task = fromImage(reinterpret_cast<const uint8_t*>(image.data()));
  repairRecord(task);
  WorkbenchState& s = wb();
  *s.fairFirst = task;
  *s.draftFirst = task;
  s.fairFirst->next = s.fairFirst->prev = nullptr;
  s.draftFirst->next = s.draftFirst->prev = nullptr;
  s.fairCurrent = s.fairTop = s.fairFirst;
  s.draftCurrent = s.draftTop = s.draftFirst;
  s.markedFirst = s.markedSecond = nullptr;
  return true;
}

std::string answerImage() {
  std::string bytes;
  for (const MatrixRecord* m = wb().fairFirst; m != nullptr; m = m->next) {
    const auto image = toImage(*m);
    bytes.append(reinterpret_cast<const char*>(image.data()), image.size());
  }
  return bytes;
}

bool writeAnswer(uint8_t taskChar, std::string* why) {
  return orv::tryReplaceFile(answerFileName(taskChar), answerImage(), why);
}

}  // namespace linalg
