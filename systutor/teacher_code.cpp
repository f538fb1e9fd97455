#include "systutor/teacher_code.h"

#include <sodium.h>

#include "common/cp866.h"
#include "systutor/screen.h"

namespace systutor {

const std::string_view kDefaultTeacherCodeHash =
    "$argon2id$v=19$m=65536,t=2,p=1$+um9FQmjES65DbMTaL4s7w$"
    "SN8O0EsKLQyisNNKiyFBVdvXqp2g1cpZZUm8w05XG7U";

namespace {

bool ready() {
  static const bool ok = sodium_init() >= 0;
  return ok;
}

std::array<uint8_t, 32> digestOf(std::string_view text) {
  std::array<uint8_t, 32> out{};
  crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(text.data()),
                     text.size(), nullptr, 0);
  return out;
}

}  // namespace

std::string typedForm(std::string_view code) {
  std::string out;
  for (char c : code.substr(0, kTeacherCodeLength))
    out += static_cast<char>(typedCharacter(static_cast<KeyCode>(c)));
  return out;
}

std::string hashTeacherCode(std::string_view code) {
  if (!ready()) return {};
  const std::string form = typedForm(code);
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, form.data(), form.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return {};
  return out;
}

TeacherCode TeacherCode::ofHash(std::string_view hash) {
  TeacherCode code;
  code.hash_ = std::string(hash);
  return code;
}

TeacherCode TeacherCode::ofClearCode(std::string_view clear) {
  TeacherCode code;
  code.clear_ = true;
  if (ready()) code.digest_ = digestOf(typedForm(clear));
  return code;
}

bool TeacherCode::matches(std::string_view typed) const {
  if (!ready()) return false;
  if (clear_) {
    const std::array<uint8_t, 32> d = digestOf(typed);
    return sodium_memcmp(d.data(), digest_.data(), d.size()) == 0;
  }
  if (hash_.empty()) return false;
  return crypto_pwhash_str_verify(hash_.c_str(), typed.data(), typed.size()) == 0;
}

TeacherCode teacherCodeOf(const orv::Settings& s) {
  if (s.keysOnCommandLine.contains("teacher-code"))
    return TeacherCode::ofClearCode(orv::toCp866(s.value("teacher-code")));
  const std::string stored = s.value("teacher-code-hash");
  if (!stored.empty()) return TeacherCode::ofHash(stored);
  return TeacherCode::ofHash(kDefaultTeacherCodeHash);
}

}  // namespace systutor
