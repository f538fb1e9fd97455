/*
 * Checks what the workbench computes, shows and reports as it starts. One test reads the start-up
 * matrices straight from the shared state; the others drive the program with a key script in which
 * the first key names the task, then read the final screen, the exit code and the error text. Task
 * files are built in memory as records and written as images before the program runs. A script
 * that runs out means the program was still taking keys; one that does not means it ended by
 * itself.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "linalg/matrix/row_ops.h"
#include "linalg/testing/program_run.h"
#include "linalg/testing/records.h"
#include "linalg/testing/workbench_fixture.h"

namespace linalg {
namespace {

using testing::infoLine;
using testing::runTask;
using testing::taskRecord;
using testing::titleOf;
using testing::windowLine;

TEST(Startup, InversesOfTheInterpolationMatrixAreExact) {
  testing::Workbench bench;
  const WorkbenchState& s = wb();
  EXPECT_EQ(s.vandermondeMatrix->rows, 0);
  EXPECT_EQ(s.vandermondeMatrix->columns, 0);
  // The order matters: D_k is built from the first k nodes. They are all different, so each D_k
  // has an inverse.
  const orv::Fraction nodes[6] = {{2, 1}, {1, 1}, {1, 2}, {-1, 2}, {-1, 1}, {-2, 1}};
  for (int k = 1; k <= 6; ++k) {
    const MatrixRecord& inv = *s.vandermondeInverse[static_cast<size_t>(k - 1)];
    // Fatal, because the loops below read cells up to (k, k).
    ASSERT_EQ(inv.rows, k);
    ASSERT_EQ(inv.columns, k);
    // D_k(i, j) = node_i^(j-1); D_k times its inverse is the identity.
    for (int i = 1; i <= k; ++i) {
      for (int j = 1; j <= k; ++j) {
        orv::Fraction sum{0, 1};
        orv::Fraction power{1, 1};
        // Row i of D_k is never stored: power starts at node^0 and is multiplied only after use.
        // For k=2, i=1, j=1 the row is (1, 2) and the inverse's first column (-1, 1), so sum is
        // 1*(-1) + 2*1 = 1.
        for (int m = 1; m <= k; ++m) {
          sum = orv::add(sum, orv::multiply(power, cellValue(inv, m, j)));
          power = orv::multiply(power, nodes[i - 1]);
        }
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        EXPECT_EQ(sum, (orv::Fraction{i == j ? 1 : 0, 1}))
            << "k=" << k << " (" << i << "," << j << ")";
      }
    }
  }
  const MatrixRecord& v = *s.vandermondeMatrix;
  // Cell (4, 6) is (-1/2)^5 = -1/32, with the sign in the numerator. The powers are there although
  // the matrix's rows and columns are 0.
  EXPECT_EQ(v.num(4, 6), -1);
  EXPECT_EQ(v.den(4, 6), 32);
  EXPECT_EQ(v.num(1, 6), 32);
  EXPECT_EQ(s.identityMatrix->num(3, 3), 1);
  EXPECT_EQ(s.identityMatrix->num(3, 4), 0);
  EXPECT_EQ(s.zeroMatrix->num(6, 6), 0);
}

TEST(Startup, TaskPromptAndLoadedScreen) {
  std::string prompt;
  orv::testing::RunOptions options;
  options.beforeKey = [&](orv::Console& c, size_t index) {
    // Taken before the first key, since after loading the key help replaces the prompt on this
    // panel line.
    if (index == 0) prompt = infoLine(c.screen(), 1);
  };
  // Each entry is row, column, numerator, denominator; cells not listed show as 0.
  const MatrixRecord task =
      taskRecord("Задача первая", 2, 3, {{1, 1, 1, 1}, {1, 2, -7, 12}, {2, 3, 5, 1}});
  auto r = runTask(task, "", options);
  EXPECT_TRUE(r.scriptEnded);
  EXPECT_EQ(prompt, "Номер Вашего задания =");
  EXPECT_EQ(titleOf(r.screen, 1), "Черновик[1][1..1][_,_][Всего-1]");
  EXPECT_EQ(titleOf(r.screen, 2), "Чистовик[1][1..1][Всего-1]");
  EXPECT_EQ(titleOf(r.screen, 3), " Клавиатура и Теория   [ Ресурс = 1000] ");
  for (int w : {1, 2}) {
    EXPECT_EQ(windowLine(r.screen, w, 1), "Задача первая");
    EXPECT_EQ(windowLine(r.screen, w, 2), "1       -7/12   0");
    EXPECT_EQ(windowLine(r.screen, w, 3), "0       0       5");
    EXPECT_EQ(windowLine(r.screen, w, 4), "");
  }
  // The active draft has the double frame; frames cyan, titles blue on grey.
  EXPECT_EQ(r.text(1, 1, 1, 1)[0], "╔");
  EXPECT_EQ(r.text(41, 1, 41, 1)[0], "┌");
  EXPECT_EQ(r.attrAt(1, 1), 0x03);
  EXPECT_EQ(r.attrAt(12, 1), 0x71);
  // Current matrices are green.
  EXPECT_EQ(r.attrAt(2, 3), 0x02);
  EXPECT_EQ(r.attrAt(42, 3), 0x02);
  // Only the start of the line is compared.
  EXPECT_EQ(infoLine(r.screen, 1).rfind("Tab      -хождение по окнам", 0), 0u);
}

TEST(Startup, MissingTaskFileEndsAtOnceAndSaysWhy) {
  struct Case {
    const char* keys;
    const char* file;     // a task file that exists, under another name
    const char* missing;  // the task file the message names
  } cases[] = {{"q", "Zadanie1", "Zadanieq"},
               {"<Esc>", "Zadanieq", "Zadanie\\x1b"},  // no control code reaches stderr
               {"7", "Zadanie1", "Zadanie7"},
               // End reads as code 0 and "/" would lead into a folder: neither
               // may reach the file named plain "Zadanie".
               {"<End>", "Zadanie", "Zadanie\\x00"},
               {"/", "Zadanie", "Zadanie/"}};
  for (const Case& c : cases) {
    orv::testing::RunOptions options;
    options.settings.fast = true;
    options.prepare = [&](const std::string& dir) {
      // A valid task under another name shows that the program does not fall back on whatever file
      // is there.
      orv::testing::writeFile(dir, c.file, testing::imageOf(blankRecord(0)));
    };
    auto r = orv::testing::run(linalgMain, std::string(c.keys) + "<Enter>", {}, options);
    EXPECT_FALSE(r.scriptEnded) << c.keys;
    EXPECT_EQ(r.exitCode, 2) << c.keys;
    // The Enter after the task key stays unread, so the program ended without waiting for another
    // key.
    EXPECT_EQ(r.keysLeft, 1u) << c.keys;
    // The draft's frame corner would stand here if the workbench had been drawn.
    EXPECT_EQ(r.screen.at(1, 1).ch, ' ');
    EXPECT_EQ(r.screen.at(40, 12).ch, ' ');
    // Which file, in which folder, and where the bundled tasks are.
    EXPECT_NE(r.error.find(std::string("no task file ") + c.missing + " in the folder "),
              std::string::npos)
        << r.error;
    EXPECT_NE(r.error.find(std::filesystem::canonical(r.dir).string()), std::string::npos)
        << r.error;
    EXPECT_NE(r.error.find("the bundled task files are in /"), std::string::npos) << r.error;
  }
}

TEST(Startup, LetterTaskCharacterNamesTheFile) {
  orv::testing::RunOptions options;
  options.settings.fast = true;
  options.prepare = [](const std::string& dir) {
    orv::testing::writeFile(dir, "Zadanieq",
                            testing::imageOf(taskRecord("Задание q", 1, 1, {{1, 1, 9, 1}})));
  };
  auto r = orv::testing::run(linalgMain, "q", {}, options);
  EXPECT_TRUE(r.scriptEnded);
  EXPECT_EQ(windowLine(r.screen, 2, 1), "Задание q");
  // The single cell tells which file was loaded: 9 here, 27 for the Esc file below.
  EXPECT_EQ(windowLine(r.screen, 2, 2), "9");
  // Esc at the prompt names the file with character 27.
  options.prepare = [](const std::string& dir) {
    orv::testing::writeFile(dir, "Zadanie\x1b",
                            testing::imageOf(taskRecord("Esc", 1, 1, {{1, 1, 27, 1}})));
  };
  auto esc = orv::testing::run(linalgMain, "<Esc>", {}, options);
  EXPECT_TRUE(esc.scriptEnded);
  EXPECT_EQ(windowLine(esc.screen, 1, 2), "27");
}

}  // namespace
}  // namespace linalg
