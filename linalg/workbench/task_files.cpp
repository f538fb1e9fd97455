#include "linalg/workbench/task_files.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "linalg/matrix/matrix_record.h"
#include "linalg/workbench/state.h"
#include "linalg/workbench/store.h"
#include "platform/files.h"
#include "platform/program.h"

namespace linalg {

std::string taskFileName(uint8_t taskChar) {
  return std::string(kTaskFilePrefix) + static_cast<char>(taskChar);
}

std::string answerFileName(uint8_t taskChar) {
  return std::string("Alo") + static_cast<char>(taskChar);
}

std::string answerBackupName(uint8_t taskChar) {
  return answerFileName(taskChar) + "~";
}

std::string printableName(const std::string& cp866Name) {
  std::string out;
  for (const char ch : orv::diskName(cp866Name)) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7F) {
      char code[5];
      std::snprintf(code, sizeof code, "\\x%02x", byte);
      out += code;
    } else {
      out += ch;
    }
  }
  return out;
}

namespace {

// No file name here can hold a NUL or a "/": with such a character the name
// would cut short to "Zadanie" or lead into a folder, so there is no such
// file.
bool nameable(uint8_t taskChar) {
  return taskChar != 0 && taskChar != '/';
}

MatrixRecord repairedRecord(std::string_view image) {
  MatrixRecord m = fromImage(reinterpret_cast<const uint8_t*>(image.data()));
  repairRecord(m);
  m.next = m.prev = nullptr;
  return m;
}

}  // namespace

bool readTask(uint8_t taskChar) {
  if (!nameable(taskChar)) return false;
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
  placeTask(repairedRecord(image));
  return true;
}

bool sameTask(const MatrixRecord& a, const MatrixRecord& b) {
  return toImage(a) == toImage(b);  // the images leave the links out
}

std::optional<SavedAnswer> readSavedAnswer(uint8_t taskChar, const MatrixRecord& task) {
  if (!nameable(taskChar)) return std::nullopt;
  SavedAnswer answer;
  // The fair copy can take no more records than the budget has room for;
  // the rest of a longer file is not read.
  const long room = roomLeft() + 1;
  std::optional<std::uint64_t> read;
  try {
    read = orv::readRecords(answerFileName(taskChar), kRecordBytes, [&](std::string_view image) {
      if (answer.records.empty())
        answer.expertRuns =
            expertRunsOf(reinterpret_cast<const uint8_t*>(image.data())).value_or(0);
      answer.records.push_back(repairedRecord(image));
      return static_cast<long>(answer.records.size()) < room;
    });
  } catch (const orv::IoError&) {
    return std::nullopt;  // an answer that cannot be read is no answer to go on from
  }
  if (!read || answer.records.empty() || !sameTask(answer.records.front(), task))
    return std::nullopt;
  return answer;
}

void resumeFairCopy(const SavedAnswer& answer) {
  WorkbenchState& s = wb();
  *s.fairFirst = answer.records.front();
  s.fairFirst->next = s.fairFirst->prev = nullptr;
  s.fairCurrent = s.fairTop = s.fairFirst;
  for (std::size_t i = 1; i < answer.records.size(); ++i) {
    MatrixRecord* next = insertCopyAfter(s.fairCurrent, answer.records[i]);
    if (next == nullptr) break;
    s.fairCurrent = next;
  }
  s.resumedExpertRuns = answer.expertRuns;
}

uint32_t sessionExpertRuns() {
  uint32_t runs = wb().resumedExpertRuns;
  for (const int16_t uses : wb().expertUses)
    runs += static_cast<uint16_t>(uses);
  return runs;
}

std::string answerImage(uint32_t expertRuns) {
  std::string bytes;
  for (const MatrixRecord* m = wb().fairFirst; m != nullptr; m = m->next) {
    auto image = toImage(*m);
    putExpertMark(image, expertRuns);
    bytes.append(reinterpret_cast<const char*>(image.data()), image.size());
  }
  return bytes;
}

bool writeAnswer(uint8_t taskChar, std::string* why, orv::files::ReadOnlyTarget readOnly) {
  const std::string name = answerFileName(taskChar);
  try {
    if (const std::optional<std::string> previous = orv::readWholeFile(name)) {
      if (!orv::tryReplaceFile(answerBackupName(taskChar), *previous, why)) return false;
    }
  } catch (const orv::IoError& e) {
    if (why != nullptr) *why = e.what();
    return false;
  }
  return orv::tryReplaceFile(name, answerImage(sessionExpertRuns()), why, readOnly);
}

}  // namespace linalg
