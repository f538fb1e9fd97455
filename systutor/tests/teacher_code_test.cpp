// The teacher code in force for a run and what it takes to match it: the
// typed form of a code, the hashes a setting may hold, and which layer of
// the settings decides.
#include "systutor/teacher_code.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/cp866.h"
#include "platform/testing/harness.h"
#include "systutor/program.h"

namespace systutor {
namespace {

namespace fs = std::filesystem;

TEST(TeacherCode, TheTypedFormIsWhatTheLineEditorGives) {
  struct Case {
    const char* code;
    const char* typed;
  };
  const Case cases[] = {
      {"am b", "A  B"},
      {"Quolben", "QUOLBEN"},
      {"abcdefghijklmnopqrst", "ABCDEFGHIJKL NO"},  // the first 15 characters
  };
  for (const Case& c : cases)
    EXPECT_EQ(typedForm(c.code), c.typed) << c.code;
  const std::string cyrillic = orv::toCp866("код");
  EXPECT_EQ(typedForm(cyrillic), cyrillic);
}

TEST(TeacherCode, AHashMatchesTheTypedFormOfItsCodeOnly) {
  const TeacherCode code = TeacherCode::ofHash(hashTeacherCode("am b"), "test");
  ASSERT_EQ(code.refusal(), "");
  struct Case {
    const char* typed;
    bool matches;
  };
  const Case cases[] = {
      {"A  B", true}, {"AM B", false},  {"am b", false},
      {"A  ", false}, {"A  BC", false}, {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(code.matches(c.typed), c.matches) << c.typed;
  // A long code is typed by its first 15 characters.
  EXPECT_TRUE(TeacherCode::ofHash(hashTeacherCode("abcdefghijklmnopqrst"), "test")
                  .matches("ABCDEFGHIJKL NO"));
  EXPECT_EQ(hashTeacherCode(""), "");
}

// Costs beyond libsodium's presets would make a check hang or take
// gigabytes; anything else that is no Argon2id string would never match.
TEST(TeacherCode, AHashOutsideTheSpanOfLibsodiumsPresetsIsRefused) {
  const std::string salted = "$+um9FQmjES65DbMTaL4s7w$SN8O0EsKLQyisNNKiyFBVdvXqp2g1cpZZUm8w05XG7U";
  struct Case {
    std::string hash;
    const char* problem;  // "" for a hash that is taken
  };
  const Case cases[] = {
      {std::string(kDefaultTeacherCodeHash), ""},
      {hashTeacherCode("am b"), ""},
      {"$argon2id$v=19$m=1048576,t=4,p=1" + salted, ""},
      {"$argon2id$v=19$m=65536,t=4294967295,p=1" + salted, "passes"},
      {"$argon2id$v=19$m=65536,t=1,p=1" + salted, "passes"},
      {"$argon2id$v=19$m=4194304,t=2,p=1" + salted, "memory"},
      {"$argon2id$v=19$m=32768,t=2,p=1" + salted, "memory"},
      {"$argon2id$v=19$m=65536,t=2,p=4" + salted, "lanes"},
      {"$argon2id$v=19$m=65536,t=2,p=1$+um9FQmjES65DbMTaL4s7w$SN8O!", "no Argon2id"},
      {"$argon2id$v=19$m=65536,t=2,p=1$+um9FQmjES65DbMTaL4s7w", "no Argon2id"},
      {"$argon2i$v=19$m=65536,t=2,p=1" + salted, "no Argon2id"},
      {"$argon2id$v=16$m=65536,t=2,p=1" + salted, "no Argon2id"},
      {"QUOLBEN", "no Argon2id"},
      {"", "empty"},
      {std::string(200, 'a'), "too long"},
  };
  for (const Case& c : cases) {
    const std::string problem = hashProblem(c.hash);
    if (*c.problem == '\0') {
      EXPECT_EQ(problem, "") << c.hash;
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.hash << ": " << problem;
      const auto start = std::chrono::steady_clock::now();
      const TeacherCode code = TeacherCode::ofHash(c.hash, "systutor.conf");
      EXPECT_FALSE(code.matches("QUOLBEN")) << c.hash;
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.hash;
      EXPECT_NE(code.refusal().find("teacher-code-hash of systutor.conf cannot be used: "),
                std::string::npos)
          << code.refusal();
    }
  }
}

// The settings as systutor reads them, from a temporary system-wide root
// and a user's folder of its own.
class TutorSettings : public ::testing::Test {
 protected:
  void writeSystem(const std::string& text, fs::perms mode = fs::perms(0644)) {
    folders_.writeSystem("systutor", text, mode);
  }
  void writeUser(const std::string& text) { folders_.writeUser("systutor", text); }
  // Parses `args` as systutor does; exit code 2 leaves nullopt.
  std::optional<orv::Settings> parse(std::vector<std::string> args, std::string* err = nullptr) {
    std::vector<char*> argv;
    static char program[] = "systutor";
    argv.push_back(program);
    for (std::string& a : args)
      argv.push_back(a.data());
    int code = -1;
    ::testing::internal::CaptureStderr();
    auto s = orv::parseSettings(static_cast<int>(argv.size()), argv.data(), "systutor", "", &code,
                                tutorSettings());
    const std::string messages = ::testing::internal::GetCapturedStderr();
    if (err != nullptr) *err = messages;
    return s;
  }
  static std::string line(const std::string& code) {
    return "teacher-code-hash = " + hashTeacherCode(code) + "\n";
  }
  std::string systemFile() const { return folders_.systemFile("systutor"); }

 private:
  orv::testing::SettingsFolders folders_;
};

TEST_F(TutorSettings, TheSystemHashAloneDecidesWhateverTheUserSets) {
  writeSystem(line("lab"));
  writeUser(line("own"));
  std::string err;
  const auto s = parse({}, &err);
  ASSERT_TRUE(s.has_value());
  const TeacherCode code = teacherCodeOf(*s);
  EXPECT_EQ(code.refusal(), "");
  EXPECT_TRUE(code.matches("LAB"));
  EXPECT_FALSE(code.matches("OWN"));
  EXPECT_FALSE(code.matches("QUOLBEN"));
  EXPECT_NE(err.find("sets it for every user"), std::string::npos) << err;
  // Nor can the command line replace it.
  EXPECT_FALSE(parse({"--set", "teacher-code-hash=" + hashTeacherCode("own")}).has_value());
}

TEST_F(TutorSettings, NoCodeIsTakenFromTheCommandLine) {
  std::string err;
  EXPECT_FALSE(parse({"--set", "teacher-code=x"}, &err).has_value());
  EXPECT_NE(err.find("--teacher asks for it"), std::string::npos) << err;
  EXPECT_EQ(err.find("=x"), std::string::npos) << err;
}

TEST_F(TutorSettings, WithoutASystemHashTheUsersHashOrTheDefault) {
  auto s = parse({});
  ASSERT_TRUE(s.has_value());
  EXPECT_TRUE(teacherCodeOf(*s).matches("QUOLBEN"));
  writeUser(line("own"));
  s = parse({});
  ASSERT_TRUE(s.has_value());
  EXPECT_TRUE(teacherCodeOf(*s).matches("OWN"));
  EXPECT_FALSE(teacherCodeOf(*s).matches("QUOLBEN"));
}

// A system hash that cannot be trusted or used refuses teacher mode: neither
// the default nor a code of the user's takes its place.
TEST_F(TutorSettings, ASpoiledOrUntrustedSystemHashRefusesTeacherMode) {
  struct Case {
    std::string text;
    fs::perms mode;
    const char* refusal;
  };
  const Case cases[] = {
      {line("lab"), fs::perms(0666), " may be written by other users than its owner"},
      {"teacher-code-hash = QUOLBEN\n", fs::perms(0644), " cannot be used: it is no Argon2id"},
      {"teacher-code-hash = $argon2id$v=19$m=65536,t=4294967295,p=1$+um9FQmjES65DbMTaL4s7w$"
       "SN8O0EsKLQyisNNKiyFBVdvXqp2g1cpZZUm8w05XG7U\n",
       fs::perms(0644), " cannot be used: its number of passes"},
      {"teacher-code-hash =\n", fs::perms(0644), " cannot be used: it is empty"},
  };
  for (const Case& c : cases) {
    writeSystem(c.text, c.mode);
    writeUser(line("own"));
    const auto s = parse({});
    ASSERT_TRUE(s.has_value()) << c.text;
    const TeacherCode code = teacherCodeOf(*s);
    EXPECT_NE(code.refusal().find(systemFile()), std::string::npos) << code.refusal();
    EXPECT_NE(code.refusal().find(c.refusal), std::string::npos) << code.refusal();
    for (const char* typed : {"QUOLBEN", "OWN", "LAB"})
      EXPECT_FALSE(code.matches(typed)) << c.text << typed;
  }
}

}  // namespace
}  // namespace systutor
