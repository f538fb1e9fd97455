// The task file "Zadanie"+c and the answer file "Alo"+c: bare sequences of
// 453-byte matrix record images. The answer file carries the expert mark in
// the link fields of its records (see putExpertMark), and replacing one
// keeps the previous answer beside it as "Alo"+c+"~".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "linalg/matrix/matrix_record.h"
#include "platform/files/safe_replace.h"

namespace linalg {

// What every task file name starts with.
inline constexpr std::string_view kTaskFilePrefix = "Zadanie";

std::string taskFileName(uint8_t taskChar);      // "Zadanie" + c
std::string answerFileName(uint8_t taskChar);    // "Alo" + c
std::string answerBackupName(uint8_t taskChar);  // "Alo" + c + "~"
// A file name for messages: the name as on disk (UTF-8), with control codes
// written as \xNN, so that no byte of a typed task character reaches the
// terminal as a control sequence.
std::string printableName(const std::string& cp866Name);

// Reads the first record of the task file into fairFirst and an exact copy
// into draftFirst (both current and top, nothing marked), repaired for the
// screens. False when there is no such task file. A file shorter than one
// record is an input/output error (orv::ioError).
bool readTask(uint8_t taskChar);

// A saved answer to the task: every whole record of the answer file,
// repaired for the screens, with the expert runs of its first record's mark
// (0 without a mark). nullopt when there is no answer file, or when it is
// empty or its first record is not the task `task` (an answer to another
// task under the same name).
struct SavedAnswer {
  std::vector<MatrixRecord> records;
  uint32_t expertRuns = 0;
};
std::optional<SavedAnswer> readSavedAnswer(uint8_t taskChar, const MatrixRecord& task);
// The fair copy becomes the saved answer's records (the first one stays
// fairFirst), its last record current and the top one as the screen had it
// at start-up. Records beyond the budget are left out.
void resumeFairCopy(const SavedAnswer& answer);

// True when two records are the same task: their images are equal apart
// from the link fields.
bool sameTask(const MatrixRecord& a, const MatrixRecord& b);

// The bytes of the answer file: every fair-copy record in list order, each
// with the expert mark of `expertRuns`.
std::string answerImage(uint32_t expertRuns);
// The expert runs the answer file records: every expert start of this run
// (wb().expertUses) and the runs of the saved answer it went on from.
uint32_t sessionExpertRuns();
// Writes the answer file by safe replace; an answer file already there is
// kept first as the backup "Alo"+c+"~". False, with the reason in *why, when
// either could not be written (the old answer file is then untouched).
// A read-only answer file is replaced only with ReadOnlyTarget::Replace (the
// student agreed).
bool writeAnswer(uint8_t taskChar, std::string* why = nullptr,
                 orv::files::ReadOnlyTarget readOnly = orv::files::ReadOnlyTarget::Refuse);

}  // namespace linalg
