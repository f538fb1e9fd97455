// The teacher code: never kept in the clear. A code from a settings file is
// held only as a salted slow hash of it (Argon2id, libsodium's
// crypto_pwhash_str); a code given for one run on the command line only as
// a fast digest of its typed form, which is all it takes to compare a code
// that is typed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/settings.h"

namespace systutor {

// The longest code the prompt takes; a longer one is compared by its start.
inline constexpr std::size_t kTeacherCodeLength = 15;

// Hash of the default code, the only form in which the program holds it.
extern const std::string_view kDefaultTeacherCodeHash;

// A code as the line editor gives it when it is typed: each character as
// typedCharacter makes it (Latin letters upper-cased, M turned into a
// blank), at most kTeacherCodeLength of them (code page 866).
std::string typedForm(std::string_view code);
// "$argon2id$..." of typedForm(code); empty when hashing fails.
std::string hashTeacherCode(std::string_view code);

// The code in force for a run.
class TeacherCode {
 public:
  // A code held as its "$argon2id$..." hash.
  static TeacherCode ofHash(std::string_view hash);
  // A code given in the clear, held as the digest of its typed form.
  static TeacherCode ofClearCode(std::string_view code);
  // True when `typed` (as the line editor gave it) is the code.
  bool matches(std::string_view typed) const;

 private:
  std::string hash_;                  // of a code from a hash
  std::array<uint8_t, 32> digest_{};  // of a clear code: BLAKE2b of its typed form
  bool clear_ = false;
};

// The code in force: the setting teacher-code when the command line gave it
// (--set), else the setting teacher-code-hash, else the default. A
// teacher-code from the settings file is not used.
TeacherCode teacherCodeOf(const orv::Settings& s);

}  // namespace systutor
