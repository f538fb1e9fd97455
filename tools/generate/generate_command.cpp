// The options of zadanie generate and the files it writes.
#include "tools/generate/generate_command.h"
#include "tools/exit_codes.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <ostream>
#include <random>
#include <system_error>

#include "common/messages.h"
#include "linalg/workbench/task_files.h"
#include "platform/files/read_file.h"
#include "platform/files/safe_replace.h"
#include "tools/command_errors.h"
#include "tools/generate/class_list.h"
#include "tools/generate/class_tasks.h"
#include "tools/task_source.h"

namespace tools::generate {

namespace fs = std::filesystem;

// Passed through orv::tr at the moment usageError prints it. The extern declaration in the header
// gives this const pointer external linkage, so the header must stay included here.
const char* const kGenerateUsage = orv::trLater(
    "Usage: zadanie generate KIND (--count N | --class LIST) [--size n | --rows r --cols c]\n"
    "                        [--seed S] [--max-entry M] [--task C] OUTDIR\n"
    "\n"
    "Writes a task of KIND of its own for every student into the class folder\n"
    "OUTDIR: a folder per student (named after the student of LIST, else 01, 02,\n"
    "...) with the task file Zadanie<C>, its readable source Zadanie<C>.txt and,\n"
    "for a named student, name.txt; and the teacher's key OUTDIR/key/<folder>.txt\n"
    "with the answer of every task in the forms the checks accept. Each task is\n"
    "built backwards from a nice answer and certified: the expert of its kind\n"
    "solves it without a screen, every number on the way fits its cell and is at\n"
    "most M in numerator and denominator, and the check accepts the expert's\n"
    "result. No two students get the same task.\n"
    "\n"
    "KIND: rank, determinant, inverse, system (a unique solution), system-free\n"
    "(free unknowns), system-inconsistent, orthogonal, charpoly, jordan (one block\n"
    "per eigenvalue), jordan-blocks (several), eigenvectors.\n"
    "  --count N      N students, numbered (1 to 999)\n"
    "  --class LIST   the students of LIST: one name a line (UTF-8), or the list\n"
    "                 file of the students program\n"
    "  --size n       an n x n matrix; for a system n equations in n unknowns\n"
    "  --rows r --cols c  any other shape (a system's columns count its right-hand\n"
    "                 side); up to 6 x 6, the spectral kinds up to 5 x 5\n"
    "  --seed S       the same S gives the same files on every machine; without it\n"
    "                 a seed is drawn and printed\n"
    "  --max-entry M  the bound of every number of the task and its working\n"
    "                 (default 99)\n"
    "  --task C       the task character, a digit or a Latin letter (default: the\n"
    "                 next free one in each student's folder, from 1)\n"
    "Run it once per kind into the same OUTDIR to give every student several tasks.\n"
    "Exit code 0 when written, 1 when not enough tasks were found, a folder already\n"
    "holds task C or a file could not be read or written, 2 for a bad argument.\n");

namespace {

// The most of a key file read back to add a section to it: far more than
// the sections of every task a student can have.
constexpr std::uint64_t kMaxKeyFileBytes = 1 << 20;

// The task characters in the order the default takes them.
constexpr std::string_view kTaskCharacters = "123456789abcdefghijklmnopqrstuvwxyz";

// Zero in `count`, `size`, `rows` and `columns` means the option was not given, which works
// because parseOptions accepts no value below 1 for them.
struct Options {
  const TaskKind* kind = nullptr;
  int count = 0;
  int size = 0;
  int rows = 0;
  int columns = 0;
  // Zero is a valid seed, so a flag has to tell whether one was given.
  bool seedGiven = false;
  std::uint64_t seed = 0;
  std::int64_t maxEntry = 99;
  std::string classList;
  char task = 0;  // 0: the next free one
  std::string outDir;
};

// Hides the shared function of the same name to add this command's usage text. Its result is the
// exit code that parseOptions and shapeOf hand on.
int usageError(std::ostream& err, const std::string& problem) {
  return tools::usageError(err, orv::tr(kGenerateUsage), problem);
}

// Reads the whole text as one decimal number within low..high. std::from_chars takes no leading
// blank or plus sign, and the test of `at` refuses trailing characters such as "12x". `value` may
// have changed even when the result is false, so callers must stop then, as parseOptions does.
template <typename Number>
bool readNumber(const std::string& text, Number low, Number high, Number& value) {
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && at == end && value >= low && value <= high;
}

// Wider than kTaskCharacters: "0" and the capital letters can be asked for with --task but are
// never picked by default.
bool isTaskCharacter(const std::string& text) {
  return text.size() == 1 &&
         ((text[0] >= '0' && text[0] <= '9') || (text[0] >= 'a' && text[0] <= 'z') ||
          (text[0] >= 'A' && text[0] <= 'Z'));
}

// The options; kDone, or the exit code of a bad argument (told on err).
int parseOptions(const std::vector<std::string>& args, Options& o, std::ostream& err) {
  // Operands may stand before, between or after the options; just their own order counts, KIND and
  // then OUTDIR.
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i];
    // A lone "-" is an operand, and so is everything after "--", which allows an OUTDIR that
    // begins with a dash.
    if (optionsEnded || !a.starts_with("-") || a == "-") {
      operands.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    std::string value;
    bool inlineValue = false;
    // Splits at the first "=" alone, so "--class=a=b" names the list "a=b".
    if (const std::size_t eq = a.find('='); eq != std::string::npos && a.starts_with("--")) {
      value = a.substr(eq + 1);
      a.resize(eq);
      inlineValue = true;
    }
    // The name is checked before a value is fetched, so an unknown option at the end is reported
    // as unknown and not as lacking a value. An option added here also needs a branch below,
    // because the last two branches treat whatever is left as --task.
    static const std::string_view kTakeValues[] = {"--count", "--size",      "--rows",  "--cols",
                                                   "--seed",  "--max-entry", "--class", "--task"};
    if (std::find(std::begin(kTakeValues), std::end(kTakeValues), a) == std::end(kTakeValues))
      return usageError(err, orv::fillIn(orv::tr("unknown option %s"), {visibleText(a)}));
    if (!inlineValue) {
      if (i + 1 == args.size())
        return usageError(err, orv::fillIn(orv::tr("%s needs a value"), {a}));
      // The next argument is the value whatever it looks like, even when it starts with a dash.
      // Moving `i` on keeps it from being read again as an option.
      value = args[++i];
    }
    const std::string bad = orv::fillIn(orv::tr("bad value of %s: %s"), {a, visibleText(value)});
    if (a == "--count") {
      if (!readNumber(value, 1, kMaxStudents, o.count)) return usageError(err, bad);
    } else if (a == "--size") {
      if (!readNumber(value, 1, linalg::kMaxSize, o.size)) return usageError(err, bad);
    } else if (a == "--rows") {
      if (!readNumber(value, 1, linalg::kMaxSize, o.rows)) return usageError(err, bad);
    } else if (a == "--cols") {
      if (!readNumber(value, 1, linalg::kMaxSize, o.columns)) return usageError(err, bad);
    } else if (a == "--seed") {
      // The braces give the lower bound the type of `o.seed`; readNumber deduces one type from all
      // three numbers and would not compile with a plain 0.
      if (!readNumber(value, std::uint64_t{0}, UINT64_MAX, o.seed)) return usageError(err, bad);
      o.seedGiven = true;
    } else if (a == "--max-entry") {
      if (!readNumber(value, std::int64_t{1}, kLargestLimit, o.maxEntry))
        return usageError(err, bad);
    } else if (a == "--class") {
      o.classList = value;
    } else if (!isTaskCharacter(value)) {
      return usageError(err, orv::fillIn(orv::tr("bad value of %s: %s (one digit or Latin letter)"),
                                         {a, visibleText(value)}));
    } else {
      o.task = value[0];
    }
  }
  if (operands.size() != 2) return usageError(err, orv::tr("generate needs KIND and OUTDIR"));
  o.kind = findTaskKind(operands[0]);
  if (o.kind == nullptr)
    return usageError(err, orv::fillIn(orv::tr("unknown kind %s; the kinds are %s"),
                                       {visibleText(operands[0]), taskKindNames()}));
  o.outDir = operands[1];
  // Both may be given: generateMain then compares the count with the list once it has been read.
  if (o.count == 0 && o.classList.empty())
    return usageError(err, orv::tr("generate needs --count or --class"));
  if (o.size != 0 && (o.rows != 0 || o.columns != 0))
    return usageError(err, orv::tr("--size goes without --rows and --cols"));
  // True when exactly one of the two was given.
  if ((o.rows == 0) != (o.columns == 0))
    return usageError(err, orv::tr("--rows and --cols go together"));
  return kDone;
}

// The shape the options give the kind; kDone, or the exit code.
int shapeOf(const Options& o, Shape& shape, std::ostream& err) {
  const TaskKind& kind = *o.kind;
  shape = kind.defaultShape;
  // A system of n unknowns needs a further column for its right-hand side: --size 3 gives 3 x 4,
  // for other kinds 3 x 3.
  if (o.size != 0) shape = {o.size, kind.sizes == SizeMeaning::System ? o.size + 1 : o.size};
  if (o.rows != 0) shape = {o.rows, o.columns};
  // parseOptions has already bounded --rows and --cols, so among the options it is --size for a
  // system that can go over: 6 unknowns would need 7 columns.
  if (shape.columns > linalg::kMaxSize)
    return usageError(err, orv::tr("a system of 6 unknowns does not fit into a 6 x 6 matrix"));
  if (kind.sizes == SizeMeaning::Square && shape.rows != shape.columns)
    return usageError(err, orv::fillIn(orv::tr("%s takes a square matrix"), {kind.name}));
  // The kind has the last word, and null means it accepts the shape. Builders draw within bounds
  // taken from the shape: buildFreeSystem, for one, needs a rank between 1 and columns - 2, so at
  // least three columns.
  if (const char* why = kind.refuse(shape); why != nullptr)
    return usageError(err, std::string(kind.name) + ": " + orv::tr(why));
  return kDone;
}

// For messages; file operations get the path itself.
std::string pathText(const fs::path& p) {
  return visibleText(p.string());
}

// Does not follow a symbolic link, so a dangling link also counts as something there. A status
// that cannot be read counts as nothing, without an exception.
bool somethingAt(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// The task character for a folder: the one asked for, or the first with no
// task and no answer there. 0 when none is left.
char taskCharacterFor(const fs::path& folder, char asked) {
  // Returned without a look at the folder; generateMain tests afterwards whether that task file
  // exists.
  if (asked != 0) return asked;
  // A leftover answer blocks its character as well: with task 1 and an answer to 2 in the folder,
  // the result is '3'. A folder that does not exist yet gives '1'.
  for (const char c : kTaskCharacters)
    if (!somethingAt(folder / linalg::taskFileName(c)) &&
        !somethingAt(folder / linalg::answerFileName(c)))
      return c;
  return 0;
}

// Replaces the whole file and prints the reason of a failure itself, so callers just return
// kFailed.
bool writeFile(const fs::path& path, std::string_view bytes, std::ostream& err) {
  std::string why;
  if (orv::files::replaceFile(path.string(), bytes, &why)) return true;
  err << "zadanie: " << visibleText(why) << "\n";
  return false;
}

bool makeFolder(const fs::path& folder, std::ostream& err) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // create_directories returns false for a folder that was there already, so its result says
  // nothing; the error code and a look at the path decide.
  if (!ec && fs::is_directory(folder, ec)) return true;
  err << "zadanie: " << orv::fillIn(orv::tr("cannot make the folder %s"), {pathText(folder)})
      << (ec ? ": " + ec.message() : std::string()) << "\n";
  return false;
}

}  // namespace

// Returns text and writes nothing; generateMain appends it to the student's key file. The heading
// does not go through orv::tr, so it is the same in every language of the messages.
std::string keySection(char taskCharacter, std::string_view kind,
                       const std::vector<linalg::MatrixRecord>& answer) {
  std::string text = "# Zadanie" + std::string(1, taskCharacter) + " (" + std::string(kind) +
                     "): the fair copy after the task, record by record; the last is the "
                     "answer.\n";
  for (const linalg::MatrixRecord& m : answer)
    text += taskSourceText(m) + "\n";
  return text;
}

// Works in stages: options and shape, the class, a look at the target folders, the drawing of all
// tasks, then the writing. A failure prints its reason and returns at once, and before the last
// stage nothing has been written.
int generateMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options o;
  if (const int code = parseOptions(args, o, err); code != kDone) return code;
  Shape shape;
  if (const int code = shapeOf(o, shape, err); code != kDone) return code;

  std::vector<Student> students;
  if (!o.classList.empty()) {
    std::string content;
    const orv::files::FileFault fault =
        orv::files::readWholeFile(o.classList, content, orv::files::kTeacherTextBytes);
    if (fault) {
      err << "zadanie: " << visibleText(orv::files::faultText(o.classList, fault)) << "\n";
      // A path that is not a regular file is a wrong argument; other read faults count as failed
      // work.
      return fault.kind == orv::files::FileFault::Kind::NotRegular ? kBadArgument : kFailed;
    }
    std::string why;
    const auto names = classListNames(content, &why);
    if (!names) {
      err << "zadanie: " << visibleText(o.classList) << ": " << orv::tr(why.c_str()) << "\n";
      return kFailed;
    }
    // Beside a list, --count serves as a check: --count 25 with a list of 24 names stops here.
    if (o.count != 0 && o.count != static_cast<int>(names->size())) {
      err << "zadanie: "
          << orv::fillIn(
                 orv::tr("%s names %s students, but --count asks for %s"),
                 {visibleText(o.classList), std::to_string(names->size()), std::to_string(o.count)})
          << "\n";
      return kBadArgument;
    }
    students = classOf(*names);
  } else {
    students = numberedClass(o.count);
  }

  // Everything that could stop the writing is looked at before anything is
  // written: the folders, and the task files that must not be overwritten.
  const fs::path outDir(o.outDir);
  // The same name as kKeyFolder in class_list.cpp, and the two must change together: folderNameOf
  // turns a student called "key" into "key_" to keep this folder apart.
  const fs::path keyDir = outDir / "key";
  std::error_code ec;
  // A missing folder is fine, as it is made later. is_directory follows links, so a link to a
  // folder is accepted. `ec` is there to prevent exceptions and is not read.
  for (const fs::path& folder : {outDir, keyDir})
    if (somethingAt(folder) && !fs::is_directory(folder, ec)) {
      err << "zadanie: " << orv::fillIn(orv::tr("%s is not a folder"), {pathText(folder)}) << "\n";
      return kFailed;
    }
  // Runs parallel to `students`: entry i is the task character of student i. Without --task they
  // can differ, for instance '2' for a student who has a task already and '1' for a newcomer.
  std::vector<char> taskOf;
  for (const Student& s : students) {
    const fs::path folder = outDir / s.folder;
    if (somethingAt(folder) && !fs::is_directory(folder, ec)) {
      err << "zadanie: " << orv::fillIn(orv::tr("%s is not a folder"), {pathText(folder)}) << "\n";
      return kFailed;
    }
    const char c = taskCharacterFor(folder, o.task);
    if (c == 0) {
      err << "zadanie: "
          << orv::fillIn(orv::tr("%s has no free task character left"), {pathText(folder)}) << "\n";
      return kFailed;
    }
    // Matters for a character asked for with --task; one picked by default has just been found
    // free.
    if (somethingAt(folder / linalg::taskFileName(c))) {
      err << "zadanie: "
          << orv::fillIn(orv::tr("%s exists already; give another --task, or leave it out for the "
                                 "next free one"),
                         {pathText(folder / linalg::taskFileName(c))})
          << "\n";
      return kFailed;
    }
    taskOf.push_back(c);
  }

  if (!o.seedGiven) {
    std::random_device device;
    // std::random_device yields an unsigned int per call, so two draws fill the upper and the
    // lower half of the seed.
    o.seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
  }
  std::string why;
  // One task per student, all found before the first file is written, so a kind or bound that is
  // too tight leaves no half-filled class folder.
  const auto tasks = generateClassTasks(
      {o.kind, shape, static_cast<int>(students.size()), o.seed, o.maxEntry}, &why);
  if (!tasks) {
    err << "zadanie: " << o.kind->name << " " << shape.rows << "x" << shape.columns << ": " << why
        << "\n";
    return kFailed;
  }

  // Makes OUTDIR too when it is missing, since makeFolder creates the parents. From here on a
  // failure leaves the files of earlier students in place.
  if (!makeFolder(keyDir, err)) return kFailed;
  for (std::size_t i = 0; i < students.size(); ++i) {
    const Student& s = students[i];
    // generateClassTasks returns exactly as many tasks as were asked for, so the index is valid
    // for every student.
    const GeneratedTask& t = (*tasks)[i];
    const std::string file = linalg::taskFileName(taskOf[i]);
    const fs::path folder = outDir / s.folder;
    if (!makeFolder(folder, err)) return kFailed;
    const auto image = linalg::toImage(t.task);
    // The readable source goes first: if that write fails, the task file is not attempted and, as
    // the checks look for the task file, the character still counts as free on the next run.
    if (!writeFile(folder / (file + ".txt"), taskSourceText(t.task), err) ||
        !writeFile(folder / file, std::string(image.begin(), image.end()), err))
      return kFailed;
    if (!s.name.empty() && !writeFile(folder / "name.txt", s.name + "\n", err)) return kFailed;

    // The key grows by a section per task.
    const fs::path keyFile = keyDir / (s.folder + ".txt");
    // writeFile replaces the whole file, so the earlier sections are read back and written again
    // with the new one after them. An existing key that cannot be read, or is over the limit,
    // stops the run instead of being replaced by a shorter one.
    std::string key;
    if (somethingAt(keyFile)) {
      if (const orv::files::FileFault fault =
              orv::files::readWholeFile(keyFile.string(), key, kMaxKeyFileBytes)) {
        err << "zadanie: " << visibleText(orv::files::faultText(keyFile.string(), fault)) << "\n";
        return kFailed;
      }
    } else {
      // The title is written once, when the key file is new; later runs find it in the text read
      // back.
      key = "# The key of " + (s.name.empty() ? s.folder : s.name) + "\n\n";
    }
    if (!writeFile(keyFile, key + keySection(taskOf[i], o.kind->name, t.answer), err))
      return kFailed;
  }
  // The task file, when every folder got the same one.
  const bool oneTask =
      std::all_of(taskOf.begin(), taskOf.end(), [&](char c) { return c == taskOf[0]; });
  const std::string count = std::to_string(students.size());
  const std::string shapeText = std::to_string(shape.rows) + "x" + std::to_string(shape.columns);
  const std::string folder = pathText(outDir);
  const std::string seed = std::to_string(o.seed);
  // The character is named when it is the same in every folder. taskOf[0] exists because both
  // --count and classListNames guarantee at least one student. The seed is printed even when it
  // was given, so the line is enough to repeat the drawing with --seed.
  out << (oneTask ? orv::fillIn(
                        orv::tr("generated %s %s %s tasks in %s as Zadanie%s (seed %s)"),
                        {count, o.kind->name, shapeText, folder, std::string(1, taskOf[0]), seed})
                  : orv::fillIn(orv::tr("generated %s %s %s tasks in %s (seed %s)"),
                                {count, o.kind->name, shapeText, folder, seed}))
      << "\n";
  return kDone;
}

}  // namespace tools::generate
