// zadanie generate as the teacher runs it: class lists and folder names,
// the class folder with its key, several kinds into one folder, the same
// seed giving the same bytes, and the arguments and folders it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp866.h"
#include "console/students/students.h"
#include "linalg/matrix/matrix_record.h"
#include "platform/testing/harness.h"
#include "tools/answer_grading.h"
#include "tools/generate/class_list.h"
#include "tools/generate/generate_command.h"
#include "tools/generate/task_kinds.h"
#include "tools/task_source.h"
#include "tools/tests/zadanie_testing.h"

namespace tools::generate {
namespace {

namespace fs = std::filesystem;
using orv::testing::TempDir;
using tools::testing::ToolRun;
using tools::testing::zadanie;

std::string slurp(const fs::path& p) {
  // Binary mode keeps line ends and code page bytes as they are on disk. A file that cannot be
  // opened reads as an empty string.
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void put(const fs::path& p, std::string_view bytes) {
  // The stream is a temporary, so the file is flushed and closed by the end of this statement,
  // before the tool is run on it. An existing file is replaced.
  std::ofstream(p, std::ios::binary) << bytes;
}

// Every file under a folder with its bytes.
std::map<std::string, std::string> tree(const fs::path& root) {
  std::map<std::string, std::string> files;
  // Paths are kept relative to the root, so that the trees of two different folders can compare
  // equal. Empty folders leave no trace in the map.
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = slurp(e.path());
  return files;
}

// The records of the key's section of task `c`, as record images one after
// another: what the student's fair copy holds after the task.
std::string answerFromKey(const std::string& key, char c) {
  const std::string heading = std::string("# Zadanie") + c + " (";
  const std::size_t at = key.find(heading);
  // This has to be an EXPECT: the ASSERT macros return without a value and do not compile in a
  // function that returns a string.
  EXPECT_NE(at, std::string::npos) << heading;
  // Reading starts on the line after the heading; otherwise the test for the next heading would
  // stop at this section's own.
  std::istringstream lines(key.substr(key.find('\n', at) + 1));
  std::string images;
  std::string record;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("# Zadanie")) break;
    // Lines gather until a blank one closes the record. The last record of a section needs its
    // blank line too, or it would not reach the images.
    if (!line.empty()) {
      record += line + "\n";
      continue;
    }
    // Several blank lines in a row, or one right after the heading, close nothing.
    if (record.empty()) continue;
    std::string why;
    const auto m = parseTaskSource(record, &why);
    EXPECT_TRUE(m) << why << "\n" << record;
    if (m) {
      const auto image = linalg::toImage(*m);
      images.append(image.begin(), image.end());
    }
    // Cleared even when parsing failed, so that one bad record does not spoil the next.
    record.clear();
  }
  return images;
}

// Feeds classListNames text lists and a binary list, then three contents it must refuse: no name,
// neither format, and too many names.
TEST(ClassList, TextListsAndTheStudentsFile) {
  std::string why;
  struct Case {
    const char* name;
    std::string content;
    std::vector<std::string> names;
  };
  // The names go in as code page 866, first name before surname, and are expected back as UTF-8
  // with the surname first, in the order they were inserted.
  students::StudentList list;
  list.insertAfter({orv::toCp866("Анна"), orv::toCp866("Петрова"), 2001, 1});
  list.insertAfter({orv::toCp866("Иван"), orv::toCp866("Иванов"), 2002, 2});
  // Runs of spaces and tabs inside a name shrink to one space, and those at its ends go. Of the
  // escape sequence only the control byte is dropped, so its printable rest "[2J" stays in the
  // name.
  const Case cases[] = {
      {"one a line", "Иванов Иван\nПетрова Анна\n", {"Иванов Иван", "Петрова Анна"}},
      {"mark, comments, blanks and CRLF",
       "\xEF\xBB\xBF# 10 A\r\n\r\n  Сидоров   Пётр \r\nLee\tMin\r\n",
       {"Сидоров Пётр", "Lee Min"}},
      {"control codes go", "Evil\x1B[2J Name\x07\n", {"Evil[2J Name"}},
      {"the students program's file", list.toFile(), {"Петрова Анна", "Иванов Иван"}},
  };
  for (const Case& c : cases) {
    // The result is tested before it is dereferenced; on failure `why` holds the reason.
    const auto names = classListNames(c.content, &why);
    ASSERT_TRUE(names) << c.name << ": " << why;
    EXPECT_EQ(*names, c.names) << c.name;
  }
  EXPECT_FALSE(classListNames("\n# nobody\n\n", &why));
  EXPECT_EQ(why, "it holds no name");
  // The length is given because the content has a zero byte, at which a plain literal would end.
  // The byte FF cannot occur in UTF-8.
  EXPECT_FALSE(classListNames(std::string("\xFF\x00\x01", 3), &why));
  EXPECT_EQ(why, "it is neither UTF-8 text nor a list file of the students program");
  std::string many;
  // The loop includes kMaxStudents itself, so the list has one name more than that.
  for (int i = 0; i <= kMaxStudents; ++i)
    many += "S" + std::to_string(i) + "\n";
  EXPECT_FALSE(classListNames(many, &why));
}

TEST(ClassList, FolderNamesAreSafeAndDistinct) {
  // A run of characters unfit for a folder name becomes one underscore, and none is left at the
  // start or end: the comma and space of "O'Brien, Seán" give a single one. "key" is changed
  // because the class folder keeps its keys under that name. The long name is cut after a whole
  // letter, though a Cyrillic letter takes two bytes in UTF-8.
  const std::pair<std::string, std::string> cases[] = {
      {"Иванов Иван", "Иванов_Иван"},
      {"../../etc/passwd", "etc_passwd"},
      {".hidden", "hidden"},
      {"-rf *", "rf"},
      {"O'Brien, Seán", "O_Brien_Seán"},
      {"key", "key_"},
      {"***", ""},
      {std::string(40, 'x') + "Яяяяяяяяяяяяяяяяяяяяяяя", std::string(40, 'x') + "Яяяяяяяяяя"},
  };
  for (const auto& [name, folder] : cases)
    EXPECT_EQ(folderNameOf(name), folder) << name;

  // Repeated names are numbered from the second on, whatever stands between them. "***" leaves no
  // usable character, so its place in the list, 3, gives the folder "03".
  const std::vector<Student> students = classOf({"Ann Lee", "Ann Lee", "***", "Bob", "Ann Lee"});
  std::vector<std::string> folders;
  for (const Student& s : students)
    folders.push_back(s.folder);
  EXPECT_EQ(folders, (std::vector<std::string>{"Ann_Lee", "Ann_Lee-2", "03", "Bob", "Ann_Lee-3"}));
  // Numbers have at least two digits and grow with the class, so that folders sort in the order of
  // the students: 3 students end at "03", 120 begin at "001".
  EXPECT_EQ(numberedClass(3).back().folder, "03");
  EXPECT_EQ(numberedClass(120).front().folder, "001");
}

// The class folder of two runs, one per kind: the tasks, their sources,
// the names and a key with a section per task, whose fair copies the
// grader accepts.
TEST(GenerateCommand, WritesTheClassFolderAndItsKey) {
  TempDir dir;
  const fs::path list = fs::path(dir.path()) / "class.txt";
  // The first student is listed twice, so that the folder with the suffix "-2" is tested as well.
  put(list, "Иванов Иван\nПетрова Анна\nИванов Иван\n");
  const fs::path out = fs::path(dir.path()) / "class";
  ToolRun r = zadanie({"generate", "rank", "--class", list.string(), "--seed", "7", out.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "generated 3 rank 4x5 tasks in " + out.string() + " as Zadanie1 (seed 7)\n");
  // The same list leads to the same folders, where Zadanie1 is taken by now, so this run has to
  // make Zadanie2. It also tries the form of an option with an equals sign.
  r = zadanie(
      {"generate", "jordan", "--class", list.string(), "--seed=7", "--size", "3", out.string()});
  ASSERT_EQ(r.code, 0) << r.err;

  for (const std::string folder : {"Иванов_Иван", "Иванов_Иван-2", "Петрова_Анна"}) {
    const fs::path f = out / folder;
    // The suffix belongs to the folder only: name.txt in "Иванов_Иван-2" still holds the name as
    // listed.
    EXPECT_EQ(slurp(f / "name.txt"),
              folder.starts_with("Иванов") ? "Иванов Иван\n" : "Петрова Анна\n");
    // The keys lie apart from the student folders, each named after the folder it belongs to, and
    // the second run must have added its section without losing the first.
    const std::string key = slurp(out / "key" / (folder + ".txt"));
    EXPECT_TRUE(key.starts_with("# The key of ")) << key;
    EXPECT_NE(key.find("# Zadanie1 (rank)"), std::string::npos);
    EXPECT_NE(key.find("# Zadanie2 (jordan)"), std::string::npos);
    for (const char c : {'1', '2'}) {
      const std::string name = std::string("Zadanie") + c;
      const std::string image = slurp(f / name);
      // A task file is exactly one record, with nothing before or after it.
      ASSERT_EQ(image.size(), static_cast<std::size_t>(linalg::kRecordBytes));
      // The readable source makes the same task file.
      std::string why;
      const auto parsed = parseTaskSource(slurp(f / (name + ".txt")), &why);
      ASSERT_TRUE(parsed) << why;
      // Turning the parsed source back into an image compares every byte of the record, its
      // statement included.
      const auto again = linalg::toImage(*parsed);
      EXPECT_EQ(std::string(again.begin(), again.end()), image);
    }
    // The key's section, as an answer file after the task, is right.
    put(f / "Alo2", slurp(f / "Zadanie2") + answerFromKey(key, '2'));
    // The grader takes the task first and the answer second; exit code 0 means that the answer is
    // right.
    r = zadanie({"check", (f / "Zadanie2").string(), (f / "Alo2").string()});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
  }
}

// For every kind, the key of each student answers that student's task: the
// answer file made of the task and the key's records passes zadanie check.
TEST(GenerateCommand, TheKeyAnswersEveryKind) {
  TempDir dir;
  const fs::path out = fs::path(dir.path()) / "class";
  // No --task is given and every kind goes into the same folder, so each run takes the next free
  // character in table order.
  for (const TaskKind& kind : taskKinds()) {
    const ToolRun r =
        zadanie({"generate", std::string(kind.name), "--count", "2", "--seed", "9", out.string()});
    ASSERT_EQ(r.code, 0) << r.err;
  }
  for (const std::string folder : {"01", "02"}) {
    const std::string key = slurp(out / "key" / (folder + ".txt"));
    for (std::size_t i = 0; i < taskKinds().size(); ++i) {
      // The characters follow the order in which free ones are taken: index 8 is '9', index 9 is
      // 'a', index 10 is 'b'. There is one for each of the eleven kinds, so a kind added to the
      // table needs another one here.
      const char c = "123456789ab"[i];
      // Names the student and the kind in a failure, which the loop would otherwise leave open.
      SCOPED_TRACE(folder + " " + std::string(taskKinds()[i].name));
      const fs::path task = out / folder / (std::string("Zadanie") + c);
      const fs::path answer = out / folder / (std::string("Alo") + c);
      // An answer file begins with the task itself, unchanged, and the key's records follow it.
      put(answer, slurp(task) + answerFromKey(key, c));
      const ToolRun r = zadanie({"check", task.string(), answer.string()});
      EXPECT_EQ(r.code, 0) << r.out << r.err;
    }
  }
}

TEST(GenerateCommand, TheSameSeedGivesTheSameFiles) {
  TempDir dir;
  const fs::path a = fs::path(dir.path()) / "a";
  const fs::path b = fs::path(dir.path()) / "b";
  // Each run needs a folder of its own: a second run into the same one would add tasks beside the
  // first.
  for (const fs::path& p : {a, b})
    ASSERT_EQ(
        zadanie({"generate", "eigenvectors", "--count", "5", "--seed", "123", p.string()}).code, 0);
  EXPECT_EQ(tree(a), tree(b));
  // That makes 15 files. The students have only numbers here, so there is no name.txt to count.
  EXPECT_EQ(tree(a).size(), 5u * 2 + 5);  // task and source per student, and the keys
  const fs::path c = fs::path(dir.path()) / "c";
  ASSERT_EQ(zadanie({"generate", "eigenvectors", "--count", "5", "--seed", "124", c.string()}).code,
            0);
  // Guards against a seed that is read but has no effect, which the comparison of equal seeds
  // would not notice.
  EXPECT_NE(tree(a), tree(c));
  // Without a seed one is drawn and told.
  const ToolRun r =
      zadanie({"generate", "rank", "--count", "1", (fs::path(dir.path()) / "d").string()});
  // The drawn number differs from run to run, so only the text before it can be tested.
  EXPECT_NE(r.out.find("(seed "), std::string::npos);
}

// A task already handed out is never overwritten: nothing is written.
TEST(GenerateCommand, RefusesToOverwriteATask) {
  TempDir dir;
  const fs::path out = fs::path(dir.path()) / "class";
  ASSERT_EQ(zadanie({"generate", "rank", "--count", "2", "--seed", "1", out.string()}).code, 0);
  // Now only folder 01 stands in the way. A run that wrote student by student, or checked only the
  // last folder, would show in the comparison below.
  fs::remove(out / "02" / "Zadanie1");
  // Taken after the removal, so it is the exact state that the refused run must leave behind.
  const auto before = tree(out);
  const ToolRun r = zadanie({"generate", "inverse", "--count", "2", "--task", "1", out.string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "zadanie: " + (out / "01" / "Zadanie1").string() +
                       " exists already; give another --task, or leave it out for the next free "
                       "one\n");
  EXPECT_EQ(tree(out), before);
  // Without --task each folder takes its next free character.
  const ToolRun next =
      zadanie({"generate", "inverse", "--count", "2", "--seed", "2", out.string()});
  ASSERT_EQ(next.code, 0);
  // The folders get different characters this time, so the message names no common task file,
  // unlike that of a run where all get the same.
  EXPECT_EQ(next.out, "generated 2 inverse 4x4 tasks in " + out.string() + " (seed 2)\n");
  // Folder 01 still has its Zadanie1 and goes on to 2, while folder 02 lost its own and starts
  // again at 1.
  EXPECT_TRUE(fs::exists(out / "01" / "Zadanie2"));
  EXPECT_TRUE(fs::exists(out / "02" / "Zadanie1"));
}

// Under a Russian locale the messages come whole from the catalogue, with
// the names, numbers and folders filled in where the Russian puts them.
TEST(GenerateCommand, MessagesInTheUsersLanguage) {
  TempDir dir;
  const std::string out = (fs::path(dir.path()) / "class").string();
  const std::string names = (fs::path(dir.path()) / "names.txt").string();
  put(names, "Иванов Иван\nПетрова Анна\n");
  // A named local, so that it lasts until the test ends and covers every run below.
  const orv::testing::ScopedLanguage russian("ru");
  // The cases depend on their order: the first creates Zadanie1 in the folder, and the second is
  // refused because of it.
  const struct {
    std::vector<std::string> args;
    std::string out;
    std::string err;
  } kCases[] = {
      {{"generate", "rank", "--count", "2", "--seed", "7", out},
       "заданий создано: 2 (rank 4x5) в " + out + " под именем Zadanie1 (начальное число 7)\n",
       ""},
      {{"generate", "rank", "--count", "2", "--seed", "7", "--task", "1", out},
       "",
       "zadanie: " + out +
           "/01/Zadanie1 уже существует; задайте другой --task или не задавайте "
           "его, и возьмётся следующий свободный\n"},
      {{"generate", "rank", "--class", names, "--count", "3", out},
       "",
       "zadanie: в списке " + names + " студентов: 2, а --count требует 3\n"},
      {{"generate", "rank", "--count", "2", "--task", "ab", out},
       "",
       "zadanie: неверное значение --task: ab (нужна одна цифра или латинская буква)\n"},
  };
  for (const auto& c : kCases) {
    const ToolRun r = zadanie(c.args);
    EXPECT_EQ(r.out, c.out);
    // Only the first line of the errors is compared, with its line end. When there are none, find
    // gives npos, adding 1 wraps to 0, and the empty string matches the empty expectation.
    EXPECT_EQ(r.err.substr(0, r.err.find("\n") + 1), c.err);
  }
}

TEST(GenerateCommand, BadArgumentsAndFolders) {
  TempDir dir;
  const std::string out = (fs::path(dir.path()) / "class").string();
  const std::string file = (fs::path(dir.path()) / "file").string();
  // A regular file, to be given later where the command wants a folder.
  put(file, "x");
  const std::string names = (fs::path(dir.path()) / "names").string();
  put(names, "A\nB\n");
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string firstLine;
  };
  // Code 2 marks arguments that are refused, code 1 a run that failed on its way: a list that
  // cannot be read, a file in place of the folder, or a search that found too few tasks. The list
  // of kinds follows the order of the table. The last case fixes the seed so that its search, with
  // entries of at most 1 in size, ends the same way each time.
  const Case cases[] = {
      {{"generate"}, 2, "zadanie: generate needs KIND and OUTDIR"},
      {{"generate", "trace", "--count", "2", out},
       2,
       "zadanie: unknown kind trace; the kinds are rank, determinant, inverse, system, "
       "system-free, system-inconsistent, orthogonal, charpoly, jordan, jordan-blocks, "
       "eigenvectors"},
      {{"generate", "rank", out}, 2, "zadanie: generate needs --count or --class"},
      {{"generate", "rank", "--count", "0", out}, 2, "zadanie: bad value of --count: 0"},
      {{"generate", "rank", "--count", "1000", out}, 2, "zadanie: bad value of --count: 1000"},
      {{"generate", "rank", "--count"}, 2, "zadanie: --count needs a value"},
      {{"generate", "rank", "--count", "2", "--size", "7", out},
       2,
       "zadanie: bad value of --size: 7"},
      {{"generate", "rank", "--count", "2", "--size", "3", "--rows", "2", "--cols", "3", out},
       2,
       "zadanie: --size goes without --rows and --cols"},
      {{"generate", "rank", "--count", "2", "--rows", "2", out},
       2,
       "zadanie: --rows and --cols go together"},
      {{"generate", "inverse", "--count", "2", "--rows", "2", "--cols", "3", out},
       2,
       "zadanie: inverse takes a square matrix"},
      {{"generate", "system", "--count", "2", "--size", "6", out},
       2,
       "zadanie: a system of 6 unknowns does not fit into a 6 x 6 matrix"},
      {{"generate", "system", "--count", "2", "--rows", "2", "--cols", "4", out},
       2,
       "zadanie: system: a unique solution needs as many equations as unknowns"},
      {{"generate", "charpoly", "--count", "2", "--size", "6", out},
       2,
       "zadanie: charpoly: the characteristic polynomial is built up to 5x5"},
      {{"generate", "jordan-blocks", "--count", "2", "--size", "2", out},
       2,
       "zadanie: jordan-blocks: two blocks of one eigenvalue in a matrix that is no multiple of "
       "E need 3x3"},
      {{"generate", "orthogonal", "--count", "2", "--rows", "4", "--cols", "3", out},
       2,
       "zadanie: orthogonal: more vectors than components cannot be independent"},
      {{"generate", "rank", "--count", "2", "--task", "ab", out},
       2,
       "zadanie: bad value of --task: ab (one digit or Latin letter)"},
      {{"generate", "rank", "--count", "2", "--task", "/", out},
       2,
       "zadanie: bad value of --task: / (one digit or Latin letter)"},
      {{"generate", "rank", "--count", "2", "--seed", "-1", out},
       2,
       "zadanie: bad value of --seed: -1"},
      {{"generate", "rank", "--count", "2", "--max-entry", "0", out},
       2,
       "zadanie: bad value of --max-entry: 0"},
      {{"generate", "rank", "--count", "2", "--colour", out},
       2,
       "zadanie: unknown option --colour"},
      {{"generate", "rank", "--class", names, "--count", "3", out},
       2,
       "zadanie: " + names + " names 2 students, but --count asks for 3"},
      {{"generate", "rank", "--class", dir.path(), out},
       2,
       "zadanie: " + dir.path() + " is not a regular file"},
      {{"generate", "rank", "--class", file + "-missing", out},
       1,
       "zadanie: cannot read " + file + "-missing: No such file or directory"},
      {{"generate", "rank", "--count", "2", file}, 1, "zadanie: " + file + " is not a folder"},
      {{"generate", "jordan", "--count", "3", "--size", "5", "--max-entry", "1", "--seed", "1",
        out},
       1,
       "zadanie: jordan 5x5: only 0 distinct certified tasks of 3 were found; try a larger "
       "--max-entry or another size"},
  };
  for (const Case& c : cases) {
    const ToolRun r = zadanie(c.args);
    // The expected line is printed with a failure, since it tells which of the cases went wrong.
    EXPECT_EQ(r.code, c.code) << c.firstLine;
    // Here the line end is left out of the comparison, and text without one is compared whole.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.firstLine);
  }
  // None of the runs above may leave the class folder behind, not even the last, which got as far
  // as searching for tasks.
  EXPECT_FALSE(fs::exists(out));
  const ToolRun help = zadanie({"generate", "--help"});
  EXPECT_EQ(help.code, 0);
  // Help that was asked for is a success and goes to the standard output, not to the errors.
  EXPECT_EQ(help.out, kGenerateUsage);
}

}  // namespace
}  // namespace tools::generate
