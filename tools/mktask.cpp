// mktask: writes a linalg task file from its readable source, or shows the
// records of a task or answer file as readable source.
//
//   mktask SOURCE TASKFILE   write TASKFILE (one 453-byte record)
//   mktask --show FILE       print every record of FILE
//   mktask --version         print the version of the suite
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>

#include "linalg/matrix/matrix_record.h"
#include "orvandel/version.h"
#include "tools/task_source.h"

namespace {

constexpr const char* kUsage =
    "Usage: mktask SOURCE TASKFILE\n"
    "  or:  mktask --show FILE\n"
    "  or:  mktask --version\n"
    "\n"
    "Writes the linalg task file TASKFILE (for example Zadanie1) from the\n"
    "readable SOURCE: the task statement on the first line (UTF-8, at most 78\n"
    "characters), then one line per matrix row (at most 6 rows of 6 cells),\n"
    "the cells integers or fractions such as -1/2 separated by blanks. Lines\n"
    "starting with # and empty lines after the statement are skipped.\n"
    "--show prints every record of a task or answer file as such source.\n";

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Writes a temporary file beside `path` and renames it over `path`.
bool replaceFile(const std::string& path, const std::string& bytes, std::string& why) {
  const std::filesystem::path target(path);
  std::filesystem::path temp = target;
  temp += ".mktask-tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      why = "cannot write " + temp.string();
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    why = "cannot rename " + temp.string() + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

int show(const std::string& path) {
  std::string bytes;
  if (!readFile(path, bytes)) {
    std::cerr << "mktask: cannot read " << path << "\n";
    return 1;
  }
  if (bytes.size() < static_cast<std::size_t>(linalg::kRecordBytes)) {
    std::cerr << "mktask: " << path << " is shorter than one record\n";
    return 1;
  }
  const std::size_t records = bytes.size() / linalg::kRecordBytes;
  for (std::size_t i = 0; i < records; ++i) {
    linalg::MatrixRecord m = linalg::fromImage(reinterpret_cast<const uint8_t*>(bytes.data()) +
                                               i * linalg::kRecordBytes);
    linalg::repairRecord(m);
    if (i > 0) std::cout << "\n";
    std::cout << tools::taskSourceText(m);
  }
  if (bytes.size() % linalg::kRecordBytes != 0) {
    std::cerr << "mktask: " << path << " ends with a part of a record\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::cout << orvandel::versionLine("mktask") << "\n";
    return 0;
  }
  if (argc == 3 && std::string(argv[1]) == "--show") return show(argv[2]);
  if (argc != 3 || argv[1][0] == '-') {
    std::cerr << kUsage;
    return 2;
  }
  std::string source;
  if (!readFile(argv[1], source)) {
    std::cerr << "mktask: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::string error;
  const auto record = tools::parseTaskSource(source, &error);
  if (!record) {
    std::cerr << "mktask: " << argv[1] << ": " << error << "\n";
    return 1;
  }
  const auto image = linalg::toImage(*record);
  std::string why;
  if (!replaceFile(argv[2], std::string(image.begin(), image.end()), why)) {
    std::cerr << "mktask: " << why << "\n";
    return 1;
  }
  return 0;
}
