// The expert mark in an answer file that the workbench saved: only the link
// fields of its records change, and every reader of the suite reads the file
// as it reads the same file without the mark.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "linalg/matrix/matrix_record.h"
#include "linalg/program.h"
#include "linalg/testing/program_run.h"
#include "linalg/testing/records.h"
#include "linalg/workbench/state.h"
#include "platform/testing/harness.h"
#include "tools/answer_grading.h"
#include "tools/tests/zadanie_testing.h"

namespace {

using linalg::kRecordBytes;
using linalg::MatrixRecord;
using orv::testing::readFile;
using orv::testing::writeFile;

constexpr std::size_t kLinks = 445;  // the link fields: the last 8 bytes

std::string sampleTask(int n) {
  return linalg::testing::bundledTask(ORV_SAMPLES_DIR, n);
}

// The answer file with the link fields of every record zeroed, as it was
// written before the mark.
std::string unmarked(std::string bytes) {
  for (std::size_t at = 0; at + kRecordBytes <= bytes.size(); at += kRecordBytes)
    bytes.replace(at + kLinks, kRecordBytes - kLinks, kRecordBytes - kLinks, '\0');
  return bytes;
}

// What zadanie prints, its standard output and then its errors.
std::string zadanie(const std::vector<std::string>& args, int* code = nullptr) {
  const tools::testing::ToolRun r = tools::testing::zadanie(args);
  if (code != nullptr) *code = r.code;
  return r.out + r.err;
}

TEST(ExpertMark, OnlyTheLinkFieldsChangeAndEveryReaderReadsTheFile) {
  // The rank task; the rank expert run to its end with End, its result
  // copied, the end of work without printing, the answer saved.
  orv::testing::RunOptions options;
  options.settings.fast = true;
  options.prepare = [](const std::string& dir) { writeFile(dir, "Zadanie1", sampleTask(1)); };
  const auto run =
      orv::testing::run(linalg::linalgMain, "1<F8><F1><End>xC<Esc><Esc>n<Enter*3>y", {}, options);
  ASSERT_FALSE(run.scriptEnded);
  const std::string saved = run.file("Alo1").value_or("");
  ASSERT_GE(saved.size(), 2u * kRecordBytes);
  ASSERT_EQ(saved.size() % kRecordBytes, 0u);

  // Each record: the mark and the one expert run, then nothing else moved.
  std::vector<MatrixRecord> fair;
  for (const MatrixRecord* m = linalg::wb().fairFirst; m != nullptr; m = m->next)
    fair.push_back(*m);
  ASSERT_EQ(fair.size() * kRecordBytes, saved.size());
  for (std::size_t i = 0; i < fair.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string record = saved.substr(i * kRecordBytes, kRecordBytes);
    EXPECT_EQ(record.substr(kLinks), std::string("OrvE\x01\0\0\0", 8));
    EXPECT_EQ(record.substr(0, kLinks), linalg::testing::imageOf(fair[i]).substr(0, kLinks));
    const auto* image = reinterpret_cast<const uint8_t*>(record.data());
    EXPECT_EQ(linalg::expertRunsOf(image), 1u);
    EXPECT_EQ(linalg::testing::imageOf(linalg::fromImage(image)),
              linalg::testing::imageOf(fair[i]));
  }

  orv::testing::TempDir dir;
  const std::string task = dir.path() + "/Zadanie1";
  const std::string answer = dir.path() + "/Alo1";
  writeFile(dir.path(), "Zadanie1", sampleTask(1));
  MatrixRecord taskRecord;
  std::string why;
  ASSERT_TRUE(tools::readTaskFile(task, taskRecord, &why)) << why;

  // The readers on the marked file, then on the same file without the mark.
  struct Reading {
    std::string check, grade, show;
    int checkCode = -1;
  };
  const auto readAll = [&](const std::string& bytes) {
    writeFile(dir.path(), "Alo1", bytes);
    Reading r;
    r.check = zadanie({"check", task, answer}, &r.checkCode);
    const tools::AnswerGrade grade = tools::gradeAnswerFile(taskRecord, answer);
    r.grade = grade.error + (grade.taskChanged ? " changed" : "");
    for (const tools::CheckLine& line : grade.checks)
      r.grade += " " + line.kind + std::to_string(line.code) + line.message;
    r.show = zadanie({"show", answer});
    return r;
  };
  const Reading marked = readAll(saved);
  const Reading plain = readAll(unmarked(saved));
  EXPECT_EQ(marked.checkCode, plain.checkCode);
  EXPECT_EQ(marked.check, plain.check);
  EXPECT_EQ(marked.grade, plain.grade);
  EXPECT_FALSE(marked.grade.empty());
  // show differs only in its last line.
  const std::size_t end = plain.show.rfind("# expert: unknown (no mark)\n");
  ASSERT_NE(end, std::string::npos) << plain.show;
  EXPECT_EQ(marked.show, plain.show.substr(0, end) + "# expert: used, runs: 1\n");

  // The workbench goes on from it: the whole fair copy comes back.
  orv::testing::RunOptions again;
  again.settings.fast = true;
  again.prepare = [&](const std::string& runDir) {
    writeFile(runDir, "Zadanie1", sampleTask(1));
    writeFile(runDir, "Alo1", saved);
  };
  const auto resumed = orv::testing::run(linalg::linalgMain, "1y", {}, again);
  EXPECT_TRUE(resumed.scriptEnded);
  // (each record repaired for the screens, as every record read from a file)
  std::string fairBytes, repaired;
  for (const MatrixRecord* m = linalg::wb().fairFirst; m != nullptr; m = m->next)
    fairBytes += linalg::testing::answerImageOf(*m, 1);
  for (std::size_t at = 0; at < saved.size(); at += kRecordBytes) {
    MatrixRecord m = linalg::fromImage(reinterpret_cast<const uint8_t*>(saved.data()) + at);
    linalg::repairRecord(m);
    repaired += linalg::testing::answerImageOf(m, 1);
  }
  EXPECT_EQ(fairBytes, repaired);
  EXPECT_EQ(linalg::wb().resumedExpertRuns, 1u);
}

}  // namespace
