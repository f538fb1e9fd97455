// printfilter: copies a text from standard input to a printer, adding the
// control sequences of one of four printer kinds, expanding tabs, breaking
// pages and turning in-text attribute codes (ESC 1..8) into bold and italic.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace printfilter {

enum class Attribute { Normal, Bold, Italic, BoldItalic };

struct PrinterTable {
  std::string name;
  std::vector<std::string> startup;
  std::string boldOn, boldOff, italicOn, italicOff, boldItalicOn, boldItalicOff;
  std::string beginPage, endPage, endOfLine, endOfJob;
  bool digitsSelect = true;  // false: every attribute code selects normal
};

const PrinterTable& asciiTable();
const PrinterTable& epsonTable();
const PrinterTable& hpTable();
const PrinterTable& postscriptTable();

// The widest tab /Tn sets: the line buffer of the filter.
inline constexpr int kMaxTabWidth = 255;

struct Options {
  const PrinterTable* table = &asciiTable();
  bool postscriptFraming = false;
  int linesPerPage = 59;
  int tabWidth = 8;  // 0 (or less): tabs pass unchanged; at most kMaxTabWidth
  enum class Output { Device, Named, StandardOutput } output = Output::Device;
  std::string outputName = "LPT1";
};

// Reads the options in order: every argument longer than one character that
// starts with "/" or "-" is an option, taken in upper case; others and unknown
// options are ignored.
Options parseOptions(const std::vector<std::string>& args);

// The filter itself. Every byte it produces goes to `send`, which returns
// false when the output failed; a failed send makes the call return false.
class Filter {
 public:
  using Sink = std::function<bool(std::string_view)>;
  Filter(const Options& options, Sink send) : options_(options), send_(std::move(send)) {}

  bool start();                      // start-up sequences and the first page
  bool line(std::string_view text);  // one input line, without its line end
  bool finish();                     // the end of the input

 private:
  static constexpr size_t kBufferSize = kMaxTabWidth;

  bool flush();
  bool put(std::string_view bytes);
  bool select(Attribute next);
  bool newPage();
  size_t room() const { return kBufferSize - buffer_.size(); }

  Options options_;
  Sink send_;
  std::string buffer_;
  Attribute current_ = Attribute::Normal;
  int lineCount_ = 0;
  int64_t column_ = 0;  // wide tabs (/T up to 2^31 - 1) add up past 32 bits
};

// Runs the filter over `input` lines as read from a stream: at most 255
// characters of each line are used, and at the end of the input one empty
// line is processed as well. `escPressed` is asked before every line.
// Returns the exit code: 0 complete, 1 stopped by Esc or output failure.
int filterStream(std::FILE* input, const Options& options, const Filter::Sink& send,
                 const std::function<bool()>& escPressed);

int printfilterMain(int argc, char** argv);

}  // namespace printfilter
