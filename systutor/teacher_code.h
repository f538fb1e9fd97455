// The teacher code: never kept in the clear. The program holds and compares
// only a salted slow hash of it (Argon2id, libsodium's crypto_pwhash_str).
#pragma once

#include <string>
#include <string_view>

#include "platform/settings.h"

namespace systutor {

// Hash of the default code, the only form in which the program holds it.
extern const std::string_view kDefaultTeacherCodeHash;

// A code as the line editor turns what is typed: Latin letters upper-cased,
// M turned into a blank, at most 15 characters kept (code page 866).
std::string typedForm(std::string_view code);
// "$argon2id$..." of typedForm(code); empty when hashing fails.
std::string hashTeacherCode(std::string_view code);
// True when `typed` (as the line editor gave it) is the code of `hash`.
bool teacherCodeMatches(std::string_view hash, std::string_view typed);

// The hash in force: of the setting teacher-code when it came from the
// command line, else the setting teacher-code-hash, else the default's.
std::string teacherCodeHash(const orv::Settings& s, bool codeOnCommandLine);

}  // namespace systutor
