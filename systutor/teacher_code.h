// The teacher code: never kept, shown or given in the clear. It is held as a
// salted slow hash of it (Argon2id, libsodium's crypto_pwhash_str), from the
// setting teacher-code-hash; a code is typed at the surname prompt or, with
// --teacher, at a prompt without echo, never on the command line.
//
// Where the system-wide settings file holds teacher-code-hash, that hash
// alone decides (see orv::Settings::systemLocks): nothing a user sets
// replaces it, and when that file may not be trusted, or its hash is
// malformed, teacher mode is refused, never left to another code.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "platform/settings.h"

namespace systutor {

// The longest code the prompt takes; a longer one is compared by its start.
inline constexpr std::size_t kTeacherCodeLength = 15;
// The setting that holds the hash.
inline constexpr std::string_view kTeacherCodeHashSetting = "teacher-code-hash";

// Hash of the default code, the only form in which the program holds it.
extern const std::string_view kDefaultTeacherCodeHash;

// A code as the line editor gives it when it is typed: each character as
// typedCharacter makes it (Latin letters upper-cased, M turned into a
// blank), at most kTeacherCodeLength of them (code page 866).
std::string typedForm(std::string_view code);
// "$argon2id$..." of typedForm(code), at libsodium's interactive cost; empty
// for an empty code or when hashing fails.
std::string hashTeacherCode(std::string_view code);
// Why `hash` is no teacher-code hash, or "" when it is one: an Argon2id
// string of libsodium's form ("$argon2id$v=19$m=M,t=T,p=1$salt$hash") whose
// costs lie within the span of libsodium's presets (T from its interactive
// to its sensitive opslimit, M from its interactive to its sensitive
// memlimit), so that no setting can make a check take hours or gigabytes.
std::string hashProblem(std::string_view hash);

// The code in force for a run.
class TeacherCode {
 public:
  // A code held as its hash; a hash with a problem refuses teacher mode.
  static TeacherCode ofHash(std::string_view hash, std::string_view origin);
  // No code: teacher mode is refused for `why`.
  static TeacherCode refused(std::string why) {
    TeacherCode code;
    code.refusal_ = std::move(why);
    return code;
  }
  // True when `typed` (as the line editor gave it, not empty) is the code.
  bool matches(std::string_view typed) const;
  // Why teacher mode is refused for this run; "" when it is not.
  const std::string& refusal() const { return refusal_; }

 private:
  std::string hash_;
  std::string refusal_;
};

// The code in force: the hash of the system-wide file where it holds one,
// else the hash of the user's file or of "--set teacher-code-hash=...", else
// the default.
TeacherCode teacherCodeOf(const orv::Settings& s);

}  // namespace systutor
