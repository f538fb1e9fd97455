/*
 * Decides which Argon2id hash stands for the teacher code in a run and checks typed codes against
 * it. teacherCodeOf picks the source of the hash, and ofHash puts its text through hashProblem and
 * gives back either a code holding the hash or a refusal with its reason. matches verifies the
 * text exactly as handed over, without applying typedForm, while hashTeacherCode applies it before
 * hashing. So a code verifies only when the caller passes it as the line editor made it. Hashing
 * and verifying depend on ready(), and its failure counts as no hash or no match.
 */
#include "systutor/teacher_code.h"

#include <sodium.h>

#include <charconv>

#include "common/messages.h"
#include "systutor/screen.h"

namespace systutor {

const std::string_view kDefaultTeacherCodeHash =
    "$argon2id$v=19$m=65536,t=2,p=1$+um9FQmjES65DbMTaL4s7w$"
    "SN8O0EsKLQyisNNKiyFBVdvXqp2g1cpZZUm8w05XG7U";

namespace {

bool ready() {
  // sodium_init gives 0 the first time and 1 when the library is already set up, so both count as
  // success. The static runs it once and keeps the result.
  static const bool ok = sodium_init() >= 0;
  return ok;
}

// Takes "<prefix><number>" from the front of `text`.
bool takeNumber(std::string_view& text, std::string_view prefix, unsigned long long& number) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  // from_chars takes no sign or blank for an unsigned number and reports overflow as an error.
  // From "$m=65536,t=2" with prefix "$m=" it reads 65536 and leaves ",t=2".
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end == text.data()) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return true;
}

// Takes "$<base64 without padding>" from the front of `text`.
bool takeBase64(std::string_view& text) {
  if (!text.starts_with('$')) return false;
  text.remove_prefix(1);
  std::size_t n = 0;
  while (n < text.size() && (std::isalnum(static_cast<unsigned char>(text[n])) != 0 ||
                             text[n] == '+' || text[n] == '/'))
    ++n;
  // Each character carries 6 bits, so a single one left over cannot complete a byte. A 16-byte
  // salt takes 22 characters, and 22 % 4 is 2.
  if (n == 0 || n % 4 == 1) return false;
  text.remove_prefix(n);
  return true;
}

}  // namespace

std::string typedForm(std::string_view code) {
  std::string out;
  for (char c : code.substr(0, kTeacherCodeLength))
    out += static_cast<char>(typedCharacter(static_cast<KeyCode>(c)));
  return out;
}

std::string hashTeacherCode(std::string_view code) {
  if (code.empty() || !ready()) return {};
  const std::string form = typedForm(code);
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(out, form.data(), form.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                            crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
    return {};
  return out;
}

std::string hashProblem(std::string_view hash) {
  if (hash.empty()) return orv::tr("it is empty");
  // crypto_pwhash_STRBYTES counts the closing null, hence >= and not >.
  if (hash.size() >= crypto_pwhash_STRBYTES) return orv::tr("it is too long for an Argon2id hash");
  std::string_view rest = hash;
  unsigned long long version = 0, memoryKiB = 0, passes = 0, lanes = 0;
  // Each call cuts its part off the front of rest, so the order must follow the string; the two
  // takeBase64 calls eat salt and hash.
  if (!takeNumber(rest, "$argon2id$v=", version) || version != 19 ||
      !takeNumber(rest, "$m=", memoryKiB) || !takeNumber(rest, ",t=", passes) ||
      !takeNumber(rest, ",p=", lanes) || !takeBase64(rest) || !takeBase64(rest) || !rest.empty())
    return orv::tr("it is no Argon2id hash ($argon2id$v=19$m=...,t=...,p=1$salt$hash)");
  if (passes < crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE ||
      passes > crypto_pwhash_argon2id_OPSLIMIT_SENSITIVE)
    return orv::tr("its number of passes t is outside 2 to 4");
  // libsodium gives its limits in bytes and the string in KiB: 67108864 / 1024 = 65536.
  if (memoryKiB < crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE / 1024 ||
      memoryKiB > crypto_pwhash_argon2id_MEMLIMIT_SENSITIVE / 1024)
    return orv::tr("its memory m is outside 65536 to 1048576 KiB");
  if (lanes != 1) return orv::tr("its number of lanes p is not 1");
  const std::string text(hash);
  // The string's own costs are passed back in, so a negative result comes from a malformed string
  // and not from differing costs.
  if (!ready() || crypto_pwhash_argon2id_str_needs_rehash(
                      text.c_str(), passes, static_cast<std::size_t>(memoryKiB) * 1024) < 0)
    return orv::tr("it is no Argon2id hash ($argon2id$v=19$m=...,t=...,p=1$salt$hash)");
  return {};
}

TeacherCode TeacherCode::ofHash(std::string_view hash, std::string_view origin) {
  if (const std::string problem = hashProblem(hash); !problem.empty())
    return refused(orv::fillIn(orv::tr("%s of %s cannot be used: %s"),
                               {kTeacherCodeHashSetting, origin, problem}));
  TeacherCode code;
  code.hash_ = std::string(hash);
  return code;
}

bool TeacherCode::matches(std::string_view typed) const {
  if (typed.empty() || hash_.empty() || !ready()) return false;
  return crypto_pwhash_str_verify(hash_.c_str(), typed.data(), typed.size()) == 0;
}

TeacherCode teacherCodeOf(const orv::Settings& s) {
  const std::string key(kTeacherCodeHashSetting);
  // A lock with a reason is looked at before any value, so neither a user's hash nor the default
  // can take its place.
  if (const auto lock = s.systemLocks.find(key);
      lock != s.systemLocks.end() && !lock->second.empty())
    return TeacherCode::refused(lock->second);
  if (!s.values.contains(key)) return TeacherCode::ofHash(kDefaultTeacherCodeHash, {});
  // Translators: where the hash comes from, in "teacher-code-hash of %s
  // cannot be used: ...".
  std::string origin = orv::tr("the settings");
  const auto layer = s.layers.find(key);
  if (layer != s.layers.end()) switch (layer->second) {
      case orv::SettingLayer::System:
        origin = orv::systemSettingsFilePath("systutor");
        break;
      case orv::SettingLayer::User:
        origin = orv::settingsFilePath("systutor");
        break;
      case orv::SettingLayer::CommandLine:
        origin = "--set";
        break;
    }
  return TeacherCode::ofHash(s.value(key), origin);
}

}  // namespace systutor
