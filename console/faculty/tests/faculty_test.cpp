/*
 * Checks the chain and the class hierarchy directly, then runs the whole program on a key script
 * and looks at the screen, the cursor and the unread key.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "console/faculty/faculty.h"

namespace faculty {
namespace {

TEST(Faculty, ChainOfElevenWithParts) {
  // facultyFirst points into this local object, so it may be followed only within this test; the
  // next Init sets it anew.
  TUniversity university;
  university.Init();
  EXPECT_EQ(university.name, "Velmora Pedagogical State Universyti");
  // Has to stop the test on failure, because the loop and the checks after it follow this pointer.
  ASSERT_EQ(facultyFirst, university.faculties.get());

  std::vector<std::string> names;
  const TFaculty* last = nullptr;
  for (const TFaculty* f = facultyFirst; f != nullptr; f = f->next.get()) {
    names.push_back(f->facultyName);
    EXPECT_NE(f->part, nullptr) << f->facultyName;
    last = f;
  }
  EXPECT_EQ(names, std::vector<std::string>(std::begin(kFacultyNames), std::end(kFacultyNames)));
  EXPECT_EQ(last->next, nullptr);
  EXPECT_EQ(facultyFirst->next->facultyName, "Pedfak");
}

TEST(Faculty, TypesDeriveWithVirtualMethods) {
  // Held by a base pointer, so the deletion at the end relies on the virtual destructor.
  std::unique_ptr<TUniversity> part = std::make_unique<TFacultyPart>();
  EXPECT_NE(dynamic_cast<TFaculty*>(part.get()), nullptr);
  part->Show();  // empty bodies, reached through the table
  part->Done();
}

}  // namespace
}  // namespace faculty

#include "platform/testing/harness.h"

namespace faculty {
namespace {

TEST(FacultyScreen, ShowsPedfakAndLeavesTheKey) {
  auto r = orv::testing::run(facultyMain, "q", {"any", "arguments"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.line(1), "Pedfak");
  for (int y = 2; y <= 25; ++y)
    EXPECT_EQ(r.line(y), "") << y;
  // Six letters written from column 1 leave the cursor in column 7.
  EXPECT_EQ(r.cursorX, 7);  // no line end after the word
  EXPECT_EQ(r.cursorY, 1);
  EXPECT_EQ(r.keysLeft, 1u);
  EXPECT_TRUE(r.sounds.empty());  // waited for the key without polling
}

TEST(FacultyScreen, WithoutAKeyTheWaitEndsTheScript) {
  // With no key in the script the wait cannot be met and the run stops there, after the name has
  // been written.
  auto r = orv::testing::run(facultyMain, "");
  EXPECT_TRUE(r.scriptEnded);
  EXPECT_EQ(r.line(1), "Pedfak");
}

}  // namespace
}  // namespace faculty
