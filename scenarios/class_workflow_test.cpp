// A class on the real programs, from the list of names to the gradebook: 30
// students get tasks of their own from zadanie generate, ten answer them
// right with the expert's help, ten copy the task and stop, ten never open
// linalg; zadanie grade then gives the table, the Moodle file and the
// spreadsheet, which agree with what each group did.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/testing/harness.h"
#include "platform/testing/tmux.h"
#include "tools/tests/csv_reader.h"

namespace {

namespace fs = std::filesystem;
using orv::testing::readFile;
using orv::testing::shellExitCode;
using orv::testing::shellQuote;
using orv::testing::TempDir;
using tools::testing::parseCsv;

enum class Group { Right, Wrong, Absent };

Group groupOf(int student) {
  return student % 3 == 0 ? Group::Right : student % 3 == 1 ? Group::Wrong : Group::Absent;
}

TEST(ClassWorkflow, GeneratedAnsweredAndGraded) {
  TempDir dir;
  const std::string d = dir.path();
  {
    std::ofstream names(d + "/names.txt");
    for (int k = 1; k <= 30; ++k)
      names << "Студент " << (k < 10 ? "0" : "") << k << "\n";
  }
  const std::string zadanie = shellQuote(ZADANIE_BINARY);
  ASSERT_EQ(
      shellExitCode("cd " + shellQuote(d) + " && " + zadanie +
                    " generate rank --class names.txt --seed 11 class >/dev/null && " + zadanie +
                    " generate determinant --class names.txt --seed 11 class >/dev/null"),
      0);

  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(d + "/class"))
    if (entry.is_directory() && entry.path().filename() != "key") folders.push_back(entry.path());
  std::sort(folders.begin(), folders.end());
  ASSERT_EQ(folders.size(), 30u);

  // The students at work: the expert of each task to its end, its result
  // copied into the fair copy; or the task copied and nothing else.
  const std::map<char, std::string> expertKey = {{'1', "<F1>"}, {'2', "<F3>"}};
  for (std::size_t s = 0; s < folders.size(); ++s) {
    const Group group = groupOf(static_cast<int>(s));
    if (group == Group::Absent) continue;
    for (const auto& [task, key] : expertKey) {
      const std::string keys = group == Group::Right
                                   ? std::string(1, task) + "<F8>" + key + "<Enter>" +
                                         std::string(600, 'x') + "C<Esc><Esc>nxxy"
                                   : std::string(1, task) + "c<Esc>nyy";
      ASSERT_EQ(shellExitCode("cd " + shellQuote(folders[s].string()) + " && " +
                              shellQuote(LINALG_BINARY) + " --fast --printer printout --keys " +
                              shellQuote(keys) + " >/dev/null 2>&1"),
                0)
          << folders[s];
      ASSERT_TRUE(fs::exists(folders[s] / (std::string("Alo") + task))) << folders[s];
    }
  }

  const std::string grade = "cd " + shellQuote(d) + " && " + zadanie + " grade";
  shellExitCode(grade + " --csv class > grades.csv; " + zadanie +
                " grade --moodle moodle.csv --xlsx class.xlsx --html class.html class > table.txt");
  // The Moodle file: a line per student, 20 points for the right ones.
  const auto moodle = parseCsv(readFile(d, "moodle.csv").value_or(""));
  ASSERT_EQ(moodle.size(), 31u);
  EXPECT_EQ(moodle[0],
            (std::vector<std::string>{"Identifier", "Name", "Task 1", "Task 2", "Total"}));
  for (std::size_t s = 0; s < folders.size(); ++s) {
    const std::vector<std::string>& row = moodle[s + 1];
    ASSERT_EQ(row.size(), 5u) << testing::PrintToString(row);
    EXPECT_EQ(row[0], folders[s].filename().string());
    const double total = std::atof(row[4].c_str());
    EXPECT_EQ(total, groupOf(static_cast<int>(s)) == Group::Right ? 20.0 : 0.0)
        << testing::PrintToString(row);
  }
  // The table of answers: 40 rows, right exactly for the right group.
  const auto csv = parseCsv(readFile(d, "grades.csv").value_or(""));
  ASSERT_EQ(csv.size(), 41u);
  int right = 0;
  for (std::size_t k = 1; k < csv.size(); ++k) {
    const std::vector<std::string>& row = csv[k];
    ASSERT_GE(row.size(), 5u);
    if (row[3] == "0") ++right;
  }
  EXPECT_EQ(right, 20);
  // The spreadsheet holds every student's name.
  ASSERT_EQ(shellExitCode("/usr/bin/python3 " + shellQuote(TOOLS_TESTS_DIR "/read_xlsx.py") + " " +
                          shellQuote(d + "/class.xlsx") + " > " + shellQuote(d + "/cells.txt")),
            0);
  const std::string cells = readFile(d, "cells.txt").value_or("");
  for (int k = 1; k <= 30; ++k)
    EXPECT_NE(cells.find("Студент " + std::string(k < 10 ? "0" : "") + std::to_string(k)),
              std::string::npos)
        << k;
  const std::string html = readFile(d, "class.html").value_or("");
  EXPECT_NE(html.find("<svg"), std::string::npos);
  EXPECT_NE(html.find("Студент 30"), std::string::npos);
}

}  // namespace
