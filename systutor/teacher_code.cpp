#include "systutor/teacher_code.h"

#include <sodium.h>

#include "common/cp866.h"

namespace systutor {

const std::string_view kDefaultTeacherCodeHash =
    "$argon2id$v=19$m=65536,t=2,p=1$+um9FQmjES65DbMTaL4s7w$"
    "SN8O0EsKLQyisNNKiyFBVdvXqp2g1cpZZUm8w05XG7U";

namespace {
bool ready() {
  static const bool ok = sodium_init() >= 0;
  return ok;
}
}  // namespace

std::string typedForm(std::string_view code) {
  std::string out;
  for (char c : code.substr(0, 15)) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'M') c = ' ';
    out += c;
  }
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

bool teacherCodeMatches(std::string_view hash, std::string_view typed) {
  if (!ready() || hash.empty()) return false;
  const std::string h(hash);
  return crypto_pwhash_str_verify(h.c_str(), typed.data(), typed.size()) == 0;
}

std::string teacherCodeHash(const orv::Settings& s, bool codeOnCommandLine) {
  if (codeOnCommandLine) return hashTeacherCode(orv::toCp866(s.value("teacher-code")));
  const std::string stored = s.value("teacher-code-hash");
  if (!stored.empty()) return stored;
  return std::string(kDefaultTeacherCodeHash);
}

}  // namespace systutor
