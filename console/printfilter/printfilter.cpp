/*
 * Turns text lines into printer bytes. parseOptions picks a printer table and the limits;
 * filterStream then drives a Filter through start, one line call per input line, and finish. Text
 * gathers in a 255-byte buffer, which is flushed before a control sequence is sent, so text and
 * controls leave in input order. The line count and the current attribute carry over from line to
 * line, and the first failed send travels back as false until filterStream returns 1.
 */
#include "console/printfilter/printfilter.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace printfilter {
namespace {

const std::string kCrLf = "\r\n";
// Kept apart from the letters that follow it: in one literal, "\x1bE" would be read as a single
// hex escape, since E is a hex digit.
const std::string kEsc = "\x1b";

PrinterTable makeAscii() {
  PrinterTable t;
  t.name = "ASCII";
  t.endPage = "\x0c";
  t.endOfLine = kCrLf;
  t.digitsSelect = false;
  return t;
}

PrinterTable makeEpson() {
  PrinterTable t;
  t.name = "EPSON";
  t.boldOn = kEsc + "E";
  t.boldOff = kEsc + "F";
  t.italicOn = kEsc + "4";
  t.italicOff = kEsc + "5";
  t.boldItalicOn = t.boldOn + t.italicOn;
  t.boldItalicOff = t.boldOff + t.italicOff;
  t.endPage = "\x0c";
  t.endOfLine = kCrLf;
  return t;
}

PrinterTable makeHp() {
  PrinterTable t;
  t.name = "HP";
  t.startup = {kEsc + "E", kEsc + "(10U", kEsc + "&k0S", kEsc + "(s3T"};
  t.boldOn = kEsc + "(s3B";
  t.boldOff = kEsc + "(s0B";
  t.italicOn = kEsc + "(s1S";
  t.italicOff = kEsc + "(s0S";
  t.boldItalicOn = t.boldOn + t.italicOn;
  t.boldItalicOff = t.boldOff + t.italicOff;
  t.endPage = "\x0c";
  t.endOfLine = kCrLf;
  t.endOfJob = "\x0c";
  return t;
}

PrinterTable makePostscript() {
  PrinterTable t;
  t.name = "PS";
  // newl drops the current x, keeps y less 12 and moves to x 20. From newp at 765, the 60th line
  // of a page stands at 765 - 59 * 12 = 57.
  t.startup = {
      "\x04%!PS-Adobe-3.0" + kCrLf + "initgraphics" + kCrLf,
      "/fnr /Courier findfont 10 scalefont def" + kCrLf,
      "/fni /Courier-Oblique findfont 10 scalefont def" + kCrLf,
      "/fnb /Courier-Bold findfont 10 scalefont def" + kCrLf,
      "/fnbi /Courier-BoldOblique findfont 10 scalefont def" + kCrLf,
      "/newl {20 currentpoint exch pop 12 sub moveto} def" + kCrLf + "/newp {20 765 moveto} def" +
          kCrLf + "fnr setfont" + kCrLf,
  };
  t.boldOn = "fnb setfont" + kCrLf;
  t.boldOff = "fnr setfont" + kCrLf;
  t.italicOn = "fni setfont" + kCrLf;
  t.italicOff = "fnr setfont" + kCrLf;
  t.boldItalicOn = "fnbi setfont" + kCrLf;
  t.boldItalicOff = "fnr setfont" + kCrLf;
  // show and newl need a current point, and showpage leaves none, so each page opens with newp.
  t.beginPage = "newp" + kCrLf;
  t.endPage = "showpage" + kCrLf;
  t.endOfLine = "newl" + kCrLf;
  t.endOfJob = "\x04";
  return t;
}

// What the digit of an attribute code selects.
Attribute attributeOfDigit(char digit) {
  switch (digit) {
    case '2':
      return Attribute::Italic;
    case '3':
    case '8':
      return Attribute::Bold;
    case '6':
      return Attribute::BoldItalic;
    default:
      return Attribute::Normal;
  }
}

// A number after an option letter; false when it cannot be read.
bool readNumber(std::string_view text, int& value) {
  if (text.empty()) return false;
  // from_chars takes a minus sign but no plus or blanks, and reports overflow. The end check
  // refuses trailing letters: "12x" has stored 12 by then, so callers use the value only on true.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

const PrinterTable& asciiTable() {
  static const PrinterTable t = makeAscii();
  return t;
}
const PrinterTable& epsonTable() {
  static const PrinterTable t = makeEpson();
  return t;
}
const PrinterTable& hpTable() {
  static const PrinterTable t = makeHp();
  return t;
}
const PrinterTable& postscriptTable() {
  static const PrinterTable t = makePostscript();
  return t;
}

Options parseOptions(const std::vector<std::string>& args) {
  Options o;
  for (const std::string& arg : args) {
    if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-')) continue;
    std::string opt = arg.substr(1);
    for (char& c : opt)
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (opt == "EPSON") {
      o.table = &epsonTable();
    } else if (opt == "HP") {
      o.table = &hpTable();
    } else if (opt == "ASCII") {
      o.table = &asciiTable();
    } else if (opt == "PS") {
      o.table = &postscriptTable();
      // Set here and not cleared by a later option: /PS /ASCII sends the ASCII controls with the
      // text still framed for show.
      o.postscriptFraming = true;
    } else if (opt[0] == 'L') {
      int n;
      if (readNumber(std::string_view(opt).substr(1), n)) o.linesPerPage = n;
    } else if (opt[0] == 'T') {
      int n;
      // A tab is never wider than the line buffer: a huge width would turn
      // a few tabs into gigabytes of blanks.
      if (readNumber(std::string_view(opt).substr(1), n)) o.tabWidth = std::min(n, kMaxTabWidth);
    } else if (opt[0] == 'O') {
      if (opt.size() == 1) {
        o.output = Options::Output::StandardOutput;
      } else {
        o.outputName = opt.substr(1);
        o.output = Options::Output::Named;
      }
    }
  }
  return o;
}

// With PostScript framing the buffer becomes one string operand of show. It is emptied even when
// the send fails, as the run ends then.
bool Filter::flush() {
  if (buffer_.empty()) return true;
  bool ok = options_.postscriptFraming ? send_("(" + buffer_ + ") show" + kCrLf) : send_(buffer_);
  buffer_.clear();
  return ok;
}

// Adds bytes to the buffer, sending it first when they do not fit.
bool Filter::put(std::string_view bytes) {
  // Bytes go in whole, so an escape pair such as \( is not split over two show strings: with 254
  // bytes waiting, the pair forces a flush. A piece must not exceed 255 bytes, or room() would
  // wrap around.
  if (room() < bytes.size() && !flush()) return false;
  buffer_ += bytes;
  return true;
}

bool Filter::select(Attribute next) {
  if (next == current_) return true;
  const PrinterTable& t = *options_.table;
  // Text already buffered belongs to the old attribute and must leave before the switch.
  if (!flush()) return false;
  auto offOf = [&](Attribute a) -> const std::string& {
    return a == Attribute::Bold     ? t.boldOff
           : a == Attribute::Italic ? t.italicOff
                                    : t.boldItalicOff;
  };
  auto onOf = [&](Attribute a) -> const std::string& {
    return a == Attribute::Bold ? t.boldOn : a == Attribute::Italic ? t.italicOn : t.boldItalicOn;
  };
  if (current_ != Attribute::Normal && !offOf(current_).empty() && !send_(offOf(current_)))
    return false;
  if (next != Attribute::Normal && !onOf(next).empty() && !send_(onOf(next))) return false;
  current_ = next;
  return true;
}

bool Filter::newPage() {
  if (!flush()) return false;
  if (!options_.table->endPage.empty() && !send_(options_.table->endPage)) return false;
  if (!options_.table->beginPage.empty() && !send_(options_.table->beginPage)) return false;
  lineCount_ = 0;
  column_ = 0;
  return true;
}

bool Filter::start() {
  for (const std::string& s : options_.table->startup)
    if (!send_(s)) return false;
  lineCount_ = 0;
  column_ = 0;
  current_ = Attribute::Normal;
  return options_.table->beginPage.empty() || send_(options_.table->beginPage);
}

bool Filter::line(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\x1b') {
      // ESC before any other character loses just the ESC: ESC 9 prints a 9.
      if (i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '8') {
        Attribute a =
            options_.table->digitsSelect ? attributeOfDigit(text[i + 1]) : Attribute::Normal;
        if (!select(a)) return false;
        ++i;
      }
      continue;  // a lone ESC is dropped
    }
    if (c == '\x0c') {
      if (!newPage()) return false;
      continue;
    }
    if (c == '\t' && options_.tabWidth > 0) {
      const int64_t width = options_.tabWidth;
      // At column 3 with width 8 this gives 5 blanks; at column 8 it gives 8, never 0.
      const int64_t blanks = width - column_ % width;
      if (room() < static_cast<uint64_t>(width) && !flush()) return false;
      // In pieces that fit the buffer, so that a wide tab never outgrows it.
      for (int64_t left = blanks; left > 0;) {
        const auto piece = static_cast<size_t>(std::min<int64_t>(left, kBufferSize));
        if (!put(std::string(piece, ' '))) return false;
        left -= static_cast<int64_t>(piece);
      }
      column_ += blanks;
      continue;
    }
    bool escape = options_.postscriptFraming && (c == '(' || c == ')' || c == '\\');
    if (!put(escape ? std::string{'\\', c} : std::string(1, c))) return false;
    ++column_;
  }
  if (!flush() || !send_(options_.table->endOfLine)) return false;
  ++lineCount_;
  column_ = 0;
  // Greater, not equal: with 59 the break follows the 60th line, and /L0 breaks after each line.
  if (lineCount_ > options_.linesPerPage) return newPage();
  return true;
}

bool Filter::finish() {
  if (!flush()) return false;
  // When no line came after the last page break, that page has already been ended, and another
  // endPage would put out a blank one.
  if (lineCount_ > 0 && !options_.table->endPage.empty() && !send_(options_.table->endPage))
    return false;
  return options_.table->endOfJob.empty() || send_(options_.table->endOfJob);
}

int filterStream(std::FILE* input, const Options& options, const Filter::Sink& send,
                 const std::function<bool()>& escPressed) {
  Filter filter(options, send);
  if (!filter.start()) return 1;
  std::string text;
  for (;;) {
    text.clear();
    int c;
    // Up to 256 characters are kept so that 255 and a carriage return fit; the return is dropped
    // before the cut to 255. The rest of a longer line is read and thrown away.
    while ((c = std::fgetc(input)) != EOF && c != '\n')
      if (text.size() < 256) text += static_cast<char>(c);
    if (!text.empty() && text.back() == '\r') text.pop_back();  // a DOS line end
    if (text.size() > 255) text.resize(255);
    // The loop ends on an empty line with nothing behind it, hence the look ahead. "a\n" takes an
    // extra pass for that empty line, while in "a\n\n" the second line already is it, so both
    // print alike.
    int next = std::fgetc(input);
    bool atEnd = next == EOF;
    if (!atEnd) std::ungetc(next, input);
    // Esc returns without finish, so neither endPage nor endOfJob is sent; no text is left in the
    // buffer, since line ends with a flush.
    if (escPressed && escPressed()) return 1;
    if (!filter.line(text)) return 1;
    if (text.empty() && atEnd) break;
  }
  return filter.finish() ? 0 : 1;
}

}  // namespace printfilter
