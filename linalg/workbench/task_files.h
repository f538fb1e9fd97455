// The task file "Zadanie"+c and the answer file "Alo"+c: bare sequences of
// 453-byte matrix record images.
#pragma once

#include <cstdint>
#include <string>

namespace linalg {

std::string taskFileName(uint8_t taskChar);    // "Zadanie" + c
std::string answerFileName(uint8_t taskChar);  // "Alo" + c

// Reads the first record of the task file into fairFirst and an exact copy
// into draftFirst (both current and top, nothing marked), repaired for the
// screens. False when the file does not exist. A file shorter than one
// record is an input/output error (orv::ioError).
bool readTask(uint8_t taskChar);

// The bytes of the answer file: every fair-copy record in list order.
std::string answerImage();
// Writes the answer file by safe replace. False, with the reason in *why,
// when it could not be written (the old file is then untouched).
bool writeAnswer(uint8_t taskChar, std::string* why = nullptr);

}  // namespace linalg
