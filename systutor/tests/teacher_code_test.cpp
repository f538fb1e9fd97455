// The teacher code in force for a run and what it takes to match it: the
// typed form of a code, a code given for the run, a hash from the settings
// and the default.
#include "systutor/teacher_code.h"

#include <gtest/gtest.h>

#include "common/cp866.h"

namespace systutor {
namespace {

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

TEST(TeacherCode, ACodeGivenForTheRunMatchesItsTypedFormOnly) {
  struct Case {
    const char* typed;
    bool matches;
  };
  const TeacherCode code = TeacherCode::ofClearCode("am b");
  const Case cases[] = {
      {"A  B", true}, {"AM B", false}, {"am b", false}, {"A  ", false}, {"A  BC", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(code.matches(c.typed), c.matches) << c.typed;
  // A long code is typed by its first 15 characters.
  EXPECT_TRUE(TeacherCode::ofClearCode("abcdefghijklmnopqrst").matches("ABCDEFGHIJKL NO"));
}

TEST(TeacherCode, TheCodeInForceComesFromTheCommandLineTheHashOrTheDefault) {
  orv::Settings onCommandLine;
  onCommandLine.values["teacher-code"] = "am b";
  onCommandLine.keysOnCommandLine.insert("teacher-code");
  onCommandLine.values["teacher-code-hash"] = std::string(kDefaultTeacherCodeHash);
  EXPECT_TRUE(teacherCodeOf(onCommandLine).matches("A  B"));
  EXPECT_FALSE(teacherCodeOf(onCommandLine).matches("QUOLBEN"));

  orv::Settings hashed;
  hashed.values["teacher-code-hash"] = hashTeacherCode("am b");
  EXPECT_TRUE(teacherCodeOf(hashed).matches("A  B"));
  EXPECT_FALSE(teacherCodeOf(hashed).matches("QUOLBEN"));

  // A clear code that did not come from the command line is not used.
  orv::Settings notFromCommandLine;
  notFromCommandLine.values["teacher-code"] = "am b";
  EXPECT_FALSE(teacherCodeOf(notFromCommandLine).matches("A  B"));
  EXPECT_TRUE(teacherCodeOf(notFromCommandLine).matches("QUOLBEN"));
}

}  // namespace
}  // namespace systutor
