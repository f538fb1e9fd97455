/*
 * Checks option parsing and the filter's exact output bytes by calling its functions directly.
 * Tests of complete runs push a string through filtered, which joins parseOptions and filterStream
 * with a sink that collects the bytes; those on failure and Esc call filterStream themselves to
 * control the sink or the key callback. A complete run closes with an empty line and, unless a
 * page break has just come, a page end, because the filter processes one empty line at the end of
 * input. The last test hands generated pages to Ghostscript when it is installed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "console/printfilter/printfilter.h"

namespace printfilter {
namespace {

// Runs the filter over `input` with the given command-line options and
// returns every byte it sent.
std::string filtered(const std::string& input, const std::vector<std::string>& args = {}) {
  Options options = parseOptions(args);
  std::string out;
  std::FILE* in = fmemopen(const_cast<char*>(input.data()), input.size(), "r");
  // fmemopen may refuse a size of zero, so empty input comes from an empty temporary file.
  if (input.empty()) in = std::tmpfile();
  EXPECT_NE(in, nullptr);
  // The comma makes the sink return true after storing, so no send fails; with a null callback Esc
  // is not asked for.
  int code = filterStream(
      in, options, [&](std::string_view s) { return out.append(s), true; }, nullptr);
  std::fclose(in);
  EXPECT_EQ(code, 0);
  return out;
}

// Written out rather than taken from postscriptTable, so that a change to the table's start-up
// strings shows up as a failure. It stops before the first newp, which the expected strings add.
const std::string kPsPrologue =
    "\x04%!PS-Adobe-3.0\r\ninitgraphics\r\n"
    "/fnr /Courier findfont 10 scalefont def\r\n"
    "/fni /Courier-Oblique findfont 10 scalefont def\r\n"
    "/fnb /Courier-Bold findfont 10 scalefont def\r\n"
    "/fnbi /Courier-BoldOblique findfont 10 scalefont def\r\n"
    "/newl {20 currentpoint exch pop 12 sub moveto} def\r\n"
    "/newp {20 765 moveto} def\r\nfnr setfont\r\n";

TEST(PrintFilterOptions, ReadInOrderAndUpperCased) {
  // Among the rows, /Tx leaves the tab width alone until /t4 sets it, /PS before /ASCII leaves the
  // framing on, "/" is too short to be an option, and -3 passes because only the upper end is
  // limited.
  struct Case {
    std::vector<std::string> args;
    const char* table;
    bool ps;
    int lines;
    int tab;
    Options::Output output;
    const char* name;
  } cases[] = {
      {{}, "ASCII", false, 59, 8, Options::Output::Device, "LPT1"},
      {{"/epson"}, "EPSON", false, 59, 8, Options::Output::Device, "LPT1"},
      {{"-hp", "/l30"}, "HP", false, 30, 8, Options::Output::Device, "LPT1"},
      {{"/L30", "/Tx", "/t4"}, "ASCII", false, 30, 4, Options::Output::Device, "LPT1"},
      {{"/PS", "/ASCII"}, "ASCII", true, 59, 8, Options::Output::Device, "LPT1"},
      {{"/X", "plain", "/", "-Lzz"}, "ASCII", false, 59, 8, Options::Output::Device, "LPT1"},
      {{"/O"}, "ASCII", false, 59, 8, Options::Output::StandardOutput, "LPT1"},
      {{"/oout.ps"}, "ASCII", false, 59, 8, Options::Output::Named, "OUT.PS"},
      // A tab is at most as wide as the line buffer.
      {{"/T255"}, "ASCII", false, 59, 255, Options::Output::Device, "LPT1"},
      {{"/T256"}, "ASCII", false, 59, 255, Options::Output::Device, "LPT1"},
      {{"/T2147483647"}, "ASCII", false, 59, 255, Options::Output::Device, "LPT1"},
      {{"/T-3"}, "ASCII", false, 59, -3, Options::Output::Device, "LPT1"},
  };
  for (const auto& c : cases) {
    Options o = parseOptions(c.args);
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
    EXPECT_EQ(o.table->name, c.table);
    EXPECT_EQ(o.postscriptFraming, c.ps);
    EXPECT_EQ(o.linesPerPage, c.lines);
    EXPECT_EQ(o.tabWidth, c.tab);
    EXPECT_EQ(o.output, c.output);
    EXPECT_EQ(o.outputName, c.name);
  }
}

TEST(PrintFilterOutput, EachTableOnSmallInputs) {
  // Literals break after \x1b or \x0c where the next character is a hex digit, as the escape would
  // swallow it. In the bold italic row, code 6 sends ESC E ESC 4, and code 4, which selects
  // normal, takes both back with ESC F ESC 5. The tail \r\n\x0c is the extra empty line and the
  // page end; HP adds a second \x0c as its end of job.
  struct Case {
    const char* what;
    std::string input;
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {"ascii ignores attributes",
       "ab\x1b"
       "3cd\n",
       {},
       "abcd\r\n\r\n\x0c"},
      {"epson bold on and off",
       "ab\x1b"
       "3cd\x1b"
       "1e\n",
       {"/EPSON"},
       "ab\x1b"
       "Ecd\x1b"
       "Fe\r\n\r\n\x0c"},
      {"epson 3 then 8 stays bold",
       "a\x1b"
       "3b\x1b"
       "8c\n",
       {"/EPSON"},
       "a\x1b"
       "Ebc\r\n\r\n\x0c"},
      {"epson bold italic",
       "\x1b"
       "6x\x1b"
       "4y\n",
       {"/EPSON"},
       "\x1b"
       "E\x1b"
       "4x\x1b"
       "F\x1b"
       "5y\r\n\r\n\x0c"},
      {"hp start-up and end of job",
       "a\n",
       {"/HP"},
       "\x1b"
       "E\x1b(10U\x1b&k0S\x1b(s3Ta\r\n\r\n\x0c\x0c"},
      {"hp italic",
       "\x1b"
       "2i\n",
       {"/HP"},
       "\x1b"
       "E\x1b(10U\x1b&k0S\x1b(s3T\x1b(s1Si\r\n\r\n\x0c\x0c"},
      {"lone and trailing escapes dropped", "a\x1bzb\x1b\n", {}, "azb\r\n\r\n\x0c"},
      {"tab at column 3", "abc\tx\n", {}, "abc     x\r\n\r\n\x0c"},
      {"tab width 4", "\tx\n", {"/T4"}, "    x\r\n\r\n\x0c"},
      {"tab width 0 keeps the tab", "a\tb\n", {"/T0"}, "a\tb\r\n\r\n\x0c"},
      {"form feed starts a page",
       "a\x0c"
       "b\n",
       {},
       "a\x0c"
       "b\r\n\r\n\x0c"},
      {"input ending without a line end", "a", {}, "a\r\n\r\n\x0c"},
      {"input ending with an empty line", "a\n\n", {}, "a\r\n\r\n\x0c"},
      {"empty input", "", {}, "\r\n\x0c"},
      {"dos line ends", "a\r\nb\r\n", {}, "a\r\nb\r\n\r\n\x0c"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(filtered(c.input, c.args), c.expected) << c.what;
}

TEST(PrintFilterOutput, PostScriptShowLinesAndEscapes) {
  EXPECT_EQ(filtered("Hello world\n", {"/PS"}),
            kPsPrologue + "newp\r\n(Hello world) show\r\nnewl\r\nnewl\r\nshowpage\r\n\x04");
  // A bare parenthesis or backslash could change where the PostScript string ends, so each gets a
  // backslash: the five input characters become eight.
  EXPECT_EQ(filtered("a(b)\\\n", {"/PS"}),
            kPsPrologue + "newp\r\n(a\\(b\\)\\\\) show\r\nnewl\r\nnewl\r\nshowpage\r\n\x04");
  // Each attribute change flushes, so x, y and z become three show strings with the font switches
  // between them.
  EXPECT_EQ(filtered("x\x1b"
                     "3y\x1b"
                     "1z\n",
                     {"/PS"}),
            kPsPrologue +
                "newp\r\n(x) show\r\nfnb setfont\r\n(y) show\r\nfnr setfont\r\n(z) show\r\n"
                "newl\r\nnewl\r\nshowpage\r\n\x04");
}

// A tab wider than the line buffer goes out in pieces that fit it.
// A width beyond the line buffer is taken as the buffer's 255: "a" goes
// first (fewer than 255 places are free), then its 254 blanks and the "b".
// Two tabs of the widest width make two lines' worth, never gigabytes.
TEST(PrintFilterOutput, WideTabsKeepToTheBuffer) {
  // The /PS framing makes each flush visible as a show string of its own.
  for (const char* width : {"/T600", "/T2147483647"}) {
    const std::string out = filtered("a\tb\n", {"/PS", width});
    const std::string body = out.substr(kPsPrologue.size());
    EXPECT_EQ(body, "newp\r\n(a) show\r\n(" + std::string(254, ' ') +
                        "b) show\r\nnewl\r\nnewl\r\nshowpage\r\n\x04")
        << width;
  }
  // Two tabs of 255 blanks plus the line ends and the page end make 515 bytes.
  EXPECT_LT(filtered("\t\t\n", {"/T2147483647"}).size(), 600u);
}

TEST(PrintFilterOutput, SixtyLinesMakeAPage) {
  std::string sixty;
  for (int i = 0; i < 60; ++i)
    sixty += "x\n";
  std::string out = filtered(sixty);
  // 60 lines, then the page break, then the empty line at the end of input.
  std::string expected;
  for (int i = 0; i < 60; ++i)
    expected += "x\r\n";
  expected +=
      "\x0c"
      "\r\n\x0c";
  EXPECT_EQ(out, expected);

  std::string sixtyOne = sixty + "y";
  expected.clear();
  for (int i = 0; i < 60; ++i)
    expected += "x\r\n";
  expected +=
      "\x0c"
      "y\r\n\r\n\x0c";
  EXPECT_EQ(filtered(sixtyOne), expected);
}

TEST(PrintFilterOutput, LongLinesUseAtMost255Characters) {
  std::string out = filtered(std::string(300, 'a') + "\n");
  EXPECT_EQ(out, std::string(255, 'a') + "\r\n\r\n\x0c");
}

TEST(PrintFilterOutput, FailingOutputEndsWithCodeOne) {
  Options options = parseOptions({"/PS"});
  std::string text = "a\n";
  std::FILE* in = fmemopen(text.data(), text.size(), "r");
  int sends = 0;
  // The PostScript start-up has six strings, so the third send fails inside start and no input
  // line is read.
  int code = filterStream(
      in, options, [&](std::string_view) { return ++sends < 3; }, nullptr);
  std::fclose(in);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(sends, 3);  // nothing more is sent after the failure
}

TEST(PrintFilterOutput, EscStopsBeforeTheNextLine) {
  Options options;
  std::string text = "a\nb\n";
  std::FILE* in = fmemopen(text.data(), text.size(), "r");
  std::string out;
  int asked = 0;
  // The callback is asked once per line: its second answer stops the run before b, and no page end
  // follows because finish is skipped.
  int code = filterStream(
      in, options, [&](std::string_view s) { return out.append(s), true; },
      [&] { return ++asked == 2; });
  std::fclose(in);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(out, "a\r\n");
}

// A page of text with bold and italic runs must be a PostScript program that
// a real interpreter accepts.
TEST(PrintFilterPostScript, GhostscriptAcceptsAPage) {
  if (std::system("command -v gs >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Ghostscript";
  std::string page;
  for (int i = 0; i < 70; ++i)
    page += "Line " + std::to_string(i) +
            " \x1b"
            "3bold (x)\x1b"
            "2 italic\x1b"
            "6 both\\\x1b"
            "1 plain\n";
  std::string ps = filtered(page, {"/PS"});
  std::string path = testing::TempDir() + "printfilter_page.ps";
  std::ofstream(path, std::ios::binary) << ps;
  std::string cmd =
      "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage " + path + " >" + path + ".log 2>&1";
  const int status = std::system(cmd.c_str());
  EXPECT_EQ(status, 0) << "see " << path << ".log";
  if (status == 0) {  // what failed stays for a look
    std::remove(path.c_str());
    std::remove((path + ".log").c_str());
  }
}

}  // namespace
}  // namespace printfilter
