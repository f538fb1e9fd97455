// The real program on key scripts (--keys), as a student meets it on the
// bundled tasks: an answer is never lost, the program says why it ends, the
// keys do what the screen says and a failed printout is told.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "linalg/matrix/matrix_record.h"
#include "linalg/testing/program_run.h"
#include "platform/testing/harness.h"
#include "platform/testing/tmux.h"

namespace linalg {
namespace {

namespace fs = std::filesystem;

using orv::testing::readFile;
using orv::testing::shellQuote;
using orv::testing::TempDir;
using orv::testing::writeFile;

std::string sampleTask(int n) {
  return testing::bundledTask(ORV_SAMPLES_DIR, n);
}

struct BinaryRun {
  int code = -1;
  std::string out, err, screen;  // the screen as --screen-out writes it
};

// linalg in `dir` on the key script `keys`, with `options` before it and
// `environment` ("NAME=value ...") for it.
BinaryRun linalgIn(const std::string& dir, const std::string& keys, const std::string& options = "",
                   const std::string& environment = "") {
  const std::string command = "cd " + shellQuote(dir) + " && env " + environment + " " +
                              shellQuote(LINALG_BINARY) + " --fast " + options + " --keys " +
                              shellQuote(keys) + " --screen-out " + shellQuote(dir + "/.screen") +
                              " >.stdout 2>.stderr </dev/null";
  BinaryRun r;
  r.code = orv::testing::shellExitCode(command);
  r.out = readFile(dir, ".stdout").value_or("");
  r.err = readFile(dir, ".stderr").value_or("");
  r.screen = readFile(dir, ".screen").value_or("");
  for (const char* name : {".stdout", ".stderr", ".screen"})
    fs::remove(fs::path(dir) / name);
  return r;
}

// The expert runs an answer file records (its first record's mark).
std::optional<uint32_t> expertRuns(const std::string& answer) {
  if (answer.size() < size_t{kRecordBytes}) return std::nullopt;
  return expertRunsOf(reinterpret_cast<const uint8_t*>(answer.data()));
}

// The determinant task answered with its expert: the result copied into the
// fair copy, saved.
std::string answeredDeterminant(const std::string& dir) {
  writeFile(dir, "Zadanie2", sampleTask(2));
  const BinaryRun r = linalgIn(dir, "2<F8><F3><End>xC<Esc><Esc>n<Enter*3>y");
  EXPECT_EQ(r.code, 0) << r.err;
  return readFile(dir, "Alo2").value_or("");
}

TEST(StudentWork, ReopeningAnAnsweredTaskKeepsTheAnswer) {
  TempDir dir;
  const std::string right = answeredDeterminant(dir.path());
  ASSERT_EQ(right.size(), 2u * kRecordBytes);
  EXPECT_FALSE(fs::exists(dir.path() + "/Alo2~"));

  // The keys that used to replace the answer with the bare task: the offer
  // comes first, Esc does not answer it, N starts afresh, and nothing is
  // written before the end of work.
  BinaryRun r = linalgIn(dir.path(), "2<Esc>n<Enter>y");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(readFile(dir.path(), "Alo2"), right);

  // Y goes on from the answer: saved again, it is the same answer.
  r = linalgIn(dir.path(), "2y<Esc>n<Enter*3>y");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(readFile(dir.path(), "Alo2"), right);
  EXPECT_EQ(readFile(dir.path(), "Alo2~"), right);

  // N starts afresh: the bare task is saved, the right answer is the backup.
  r = linalgIn(dir.path(), "2n<Esc>n<Enter*3>y");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(readFile(dir.path(), "Alo2").value_or("").size(), size_t{kRecordBytes});
  EXPECT_EQ(readFile(dir.path(), "Alo2~"), right);
}

TEST(StudentWork, TheOfferAsksOnlyForAnAnswerToTheSameTask) {
  TempDir dir;
  writeFile(dir.path(), "Zadanie2", sampleTask(2));
  writeFile(dir.path(), "Alo2", sampleTask(3));  // an answer to another task
  const BinaryRun r = linalgIn(dir.path(), "2");
  EXPECT_NE(r.screen.find("Черновик[1][1..1]"), std::string::npos) << r.screen;
  EXPECT_EQ(r.screen.find("Продолжить с записанного ответа"), std::string::npos) << r.screen;
  writeFile(dir.path(), "Zadanie3", sampleTask(3));
  writeFile(dir.path(), "Alo3", sampleTask(3));
  const BinaryRun same = linalgIn(dir.path(), "3");
  EXPECT_NE(same.screen.find("Продолжить с записанного ответа ? ( Y / N )"), std::string::npos)
      << same.screen;
  EXPECT_NE(same.screen.find("Alo3~"), std::string::npos) << same.screen;
}

TEST(StudentWork, LeavingWithoutSavingWritesNothing) {
  TempDir dir;
  const std::string right = answeredDeterminant(dir.path());
  // Q at the quit prompt, N to the question after it: back at the prompt.
  BinaryRun r = linalgIn(dir.path(), "2n<Esc>n<Enter*3>qn");
  EXPECT_NE(r.screen.find("Заканчиваем работу ? ( Y / N )"), std::string::npos) << r.screen;
  EXPECT_NE(r.screen.find("Q - выйти без записи ответа"), std::string::npos) << r.screen;
  // Q, then Y: the program ends and the answer file stays as it was.
  r = linalgIn(dir.path(), "2n<Esc>n<Enter*3>qy");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(readFile(dir.path(), "Alo2"), right);
  EXPECT_FALSE(fs::exists(dir.path() + "/Alo2~"));
  // Without an answer file none is made.
  fs::remove(dir.path() + "/Alo2");
  r = linalgIn(dir.path(), "2<Esc>n<Enter*3>Йy");  // Й is on the Q key
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(fs::exists(dir.path() + "/Alo2"));
}

// A read-only answer file is replaced only when the student says so; N goes
// back to work with the file as it was.
TEST(StudentWork, AReadOnlyAnswerIsReplacedOnlyAfterAYes) {
  TempDir dir;
  const std::string right = answeredDeterminant(dir.path());
  const std::string answer = dir.path() + "/Alo2";
  fs::permissions(answer, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  BinaryRun r = linalgIn(dir.path(), "2n<Esc>n<Enter*3>y");
  EXPECT_NE(r.screen.find("Файл Alo2 только для чтения."), std::string::npos) << r.screen;
  EXPECT_NE(r.screen.find("Заменить его ? ( Y / N )"), std::string::npos) << r.screen;
  r = linalgIn(dir.path(), "2n<Esc>n<Enter*3>yn<Esc>");
  EXPECT_EQ(readFile(dir.path(), "Alo2"), right);
  r = linalgIn(dir.path(), "2n<Esc>n<Enter*3>yy");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(readFile(dir.path(), "Alo2"), right);
  EXPECT_EQ(readFile(dir.path(), "Alo2~"), right);
  EXPECT_EQ(fs::status(answer).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

TEST(StudentWork, AMissingTaskFileSaysWhyAndEndsWithCodeTwo) {
  TempDir dir;
  const BinaryRun r = linalgIn(dir.path(), "9");
  EXPECT_EQ(r.code, 2);
  const std::string folder = fs::canonical(dir.path()).string();
  EXPECT_NE(r.err.find("linalg: there is no task file Zadanie9 in the folder " + folder),
            std::string::npos)
      << r.err;
  // The program runs in the build tree: the bundled tasks are its samples.
  EXPECT_NE(r.err.find("the bundled task files are in " + fs::canonical(ORV_SAMPLES_DIR).string()),
            std::string::npos)
      << r.err;
}

TEST(StudentWork, CyrillicLettersActAsTheCommandsOnTheirKeys) {
  TempDir dir;
  writeFile(dir.path(), "Zadanie1", sampleTask(1));
  // с copies, т returns from the quit prompt, с copies again, н saves.
  const BinaryRun r = linalgIn(dir.path(), "1с<Esc>т<Enter*3>тС<Esc>т<Enter*3>н");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(readFile(dir.path(), "Alo1").value_or("").size(), 3u * kRecordBytes);
  // т starts afresh from the saved answer, Н at the printer questions prints.
  const BinaryRun printed = linalgIn(dir.path(), "1т<Esc>НН", "--printer printout");
  EXPECT_TRUE(fs::exists(dir.path() + "/printout"));
  EXPECT_EQ(printed.code, 0) << printed.err;
}

TEST(StudentWork, TheEnterStreamDoesNotStartAnEndedExpertAgain) {
  TempDir dir;
  writeFile(dir.path(), "Zadanie3", sampleTask(3));
  // 40 Enters on the inverse task: one run, however many Enters are left.
  const BinaryRun r = linalgIn(dir.path(), "3<F8><F2><Enter*40><Esc><Esc>n<Enter*3>y");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(expertRuns(readFile(dir.path(), "Alo3").value_or("")), 1u);
  // A deliberate choice starts it again: an arrow, then Enter; or its F-key.
  const BinaryRun again = linalgIn(
      dir.path(), "3n<F8><F2><Enter*40><Down><Up><Enter><End>x<F2><End>x<Esc><Esc>n<Enter*3>y");
  EXPECT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(expertRuns(readFile(dir.path(), "Alo3").value_or("")), 3u);
}

TEST(StudentWork, EndRunsTheExpertToItsEnd) {
  TempDir dir;
  writeFile(dir.path(), "Zadanie8", sampleTask(8));
  // The eigenvectors expert by End, then one key at its last screen, gives
  // the fair copy that Enter at every wait gives.
  BinaryRun r = linalgIn(dir.path(), "8<F8><F9><End>x<Esc><Esc>n<Enter*6>y");
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string byEnd = readFile(dir.path(), "Alo8").value_or("");
  r = linalgIn(dir.path(), "8n<F8><F9><Enter*400><Esc><Esc>n<Enter*6>y");
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string byEnter = readFile(dir.path(), "Alo8").value_or("");
  EXPECT_GT(byEnd.size(), size_t{kRecordBytes});
  EXPECT_EQ(byEnd, byEnter);
  // The last screen waits for that one key.
  r = linalgIn(dir.path(), "8n<F8><F9><End>");
  EXPECT_EQ(r.screen.find("F9  -найду собственные вектора"), std::string::npos) << r.screen;
  // A typed O, which shares End's code, is just a key that goes on.
  r = linalgIn(dir.path(), "8n<F8><F9>OO");
  EXPECT_EQ(r.screen.find("F9  -найду собственные вектора"), std::string::npos) << r.screen;
}

TEST(StudentWork, TheTextLineTakesCapitalLettersAsLetters) {
  TempDir dir;
  writeFile(dir.path(), "Zadanie8", sampleTask(8));
  const BinaryRun r = linalgIn(dir.path(), "8<Home><Up>S=(1,0,0)HIKMPQR <Down><Esc>");
  EXPECT_NE(r.screen.find("║S=(1,0,0)HIKMPQR Найдите собственные"), std::string::npos) << r.screen;
}

TEST(StudentWork, AFailedPrintoutIsToldOnTheScreenAndNothingElseLandsThere) {
  TempDir dir;
  writeFile(dir.path(), "Zadanie1", sampleTask(1));
  const BinaryRun r = linalgIn(
      dir.path(), "1<Esc>yy",
      "--printer " + shellQuote("|echo 'lp: Error - No default destination.' >&2; exit 1"));
  EXPECT_NE(r.screen.find("Распечатать не удалось. Нажмите любую клавишу."), std::string::npos)
      << r.screen;
  EXPECT_NE(r.screen.find("│ lp: Error - No default destination."), std::string::npos) << r.screen;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "");
}

TEST(StudentWork, TheStudentFolderIsMadeWithTheBundledTasks) {
  TempDir home;
  const std::string folder = home.path() + "/data/orvandel/linalg";
  const std::string environment = "XDG_DATA_HOME=" + shellQuote(home.path() + "/data");
  BinaryRun r = linalgIn(home.path(), "1", "--student-folder", environment);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.screen.find("Найдите ранг матрицы."), std::string::npos) << r.screen;
  for (int n = 1; n <= 8; ++n)
    EXPECT_EQ(readFile(folder, "Zadanie" + std::to_string(n)), sampleTask(n)) << n;
  // A later start keeps what the student has there and copies what is missing.
  writeFile(folder, "Zadanie1", sampleTask(2));
  writeFile(folder, "Alo1", "the student's answer");
  fs::remove(folder + "/Zadanie8");
  r = linalgIn(home.path(), "1", "--student-folder", environment);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(readFile(folder, "Zadanie1"), sampleTask(2));
  EXPECT_EQ(readFile(folder, "Alo1"), "the student's answer");
  EXPECT_EQ(readFile(folder, "Zadanie8"), sampleTask(8));
  // Without XDG_DATA_HOME, under HOME.
  r = linalgIn(home.path(), "1", "--student-folder",
               "-u XDG_DATA_HOME HOME=" + shellQuote(home.path()));
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(fs::exists(home.path() + "/.local/share/orvandel/linalg/Zadanie1"));
  // A folder that cannot be made is told.
  writeFile(home.path(), "file", "");
  r = linalgIn(home.path(), "1", "--student-folder",
               "XDG_DATA_HOME=" + shellQuote(home.path() + "/file"));
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("linalg: cannot make the folder " + home.path() + "/file/orvandel/linalg"),
            std::string::npos)
      << r.err;
}

}  // namespace
}  // namespace linalg
