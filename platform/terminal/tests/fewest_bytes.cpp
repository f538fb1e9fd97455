#include "platform/terminal/tests/fewest_bytes.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <vector>

#include "platform/codepage.h"

namespace orv::terminal::testing {

namespace {

constexpr int kW = kScreenColumns;
constexpr int kH = kScreenLines;
constexpr long kNever = LONG_MAX / 4;

// Where the cursor is, as the state of the search: a column of the line at
// hand (1 .. 80), not known (only cup and home reach anywhere from there),
// or just past the last column of the line above (the next glyph goes to
// column 1 here). A cursor left on another line is "parked" (see run).
constexpr int kUnknown = 0;
constexpr int kWrapped = kW + 1;
constexpr int kCursorStates = kW + 2;

struct Target {
  std::string glyph;
  Look look;
  bool blank = false;  // a blank not reversed: only its background shows
};

// The looks the search may pass through: every foreground, background and
// set of modes of the picture and of the terminal's look, in any mix.
class Looks {
 public:
  void addFrom(const Look& l) {
    add(fgs_, l.fg);
    add(bgs_, l.bg);
    add(modes_, modesOf(l));
    add(modes_, modesOf(l) & 3);  // the same without reverse, for erasing
  }
  void build(const Capabilities& caps) {
    for (int m : modes_)
      for (short bg : bgs_)
        for (short fg : fgs_)
          all_.push_back(Look{fg, bg, (m & 1) != 0, (m & 2) != 0, (m & 4) != 0});
    change_.resize(all_.size() * all_.size());
    for (size_t a = 0; a < all_.size(); ++a)
      for (size_t b = 0; b < all_.size(); ++b)
        change_[a * all_.size() + b] =
            static_cast<long>(caps.lookChange(all_[a], true, all_[b]).size());
  }
  size_t size() const { return all_.size(); }
  const Look& operator[](size_t i) const { return all_[i]; }
  size_t indexOf(const Look& l) const {
    const size_t fg = position(fgs_, l.fg), bg = position(bgs_, l.bg);
    const size_t m = position(modes_, modesOf(l));
    return (m * bgs_.size() + bg) * fgs_.size() + fg;
  }
  long change(size_t from, size_t to) const { return change_[from * all_.size() + to]; }

 private:
  static int modesOf(const Look& l) { return l.bold | l.blink << 1 | l.reverse << 2; }
  template <class T>
  static void add(std::vector<T>& v, T x) {
    if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
  }
  template <class T>
  static size_t position(const std::vector<T>& v, T x) {
    return static_cast<size_t>(std::find(v.begin(), v.end(), x) - v.begin());
  }
  std::vector<short> fgs_{-1}, bgs_{-1};
  std::vector<int> modes_{0};
  std::vector<Look> all_;
  std::vector<long> change_;
};

class Search {
 public:
  Search(const Capabilities& caps, const ScreenBuffer& picture) : caps_(caps) {
    for (int i = 0; i < kW * kH; ++i) {
      const Cell& c = picture.cells()[i];
      Target& t = targets_[i];
      appendUtf8(t.glyph, cp866ToUnicode(c.ch));
      t.look = caps.lookOf(c.attr);
      t.blank = isBlankGlyph(c.ch) && !t.look.reverse;
      looks_.addFrom(t.look);
    }
  }
  void addLook(const Look& l) { looks_.addFrom(l); }
  void build() { looks_.build(caps_); }
  const Looks& looks() const { return looks_; }

  // The cost of the bytes a cursor move takes; `fromX` 0 when not known.
  long move(int fromX, int fromY, int x, int y) const {
    if (fromX == x && fromY == y) return 0;
    long best = length(caps_.cup[(y - 1) * kW + (x - 1)]);
    if (x == 1 && y == 1) best = std::min(best, length(caps_.home));
    if (fromX > 0) best = std::min(best, lines(fromY, y) + along(fromX, x));
    return best;
  }
  // Along a line from column `from` to `to`: hpa, cr, cuf or cub1s.
  long along(int from, int to) const {
    if (from == to) return 0;
    long best = length(caps_.hpa[to]);
    if (to == 1) best = std::min(best, length(caps_.cr));
    if (to > from) best = std::min(best, length(caps_.cuf[to - from]));
    if (to < from && !caps_.cub1.empty())
      best = std::min(best, static_cast<long>(caps_.cub1.size()) * (from - to));
    return best;
  }
  // From line `from` to line `to`, the column kept.
  long lines(int from, int to) const {
    if (from == to) return 0;
    return length(to > from ? caps_.down[to - from] : caps_.up[from - to]);
  }

  // The search from the state given; `shows[i]` tells whether cell i shows
  // the picture already. The cursor starts at (startX, startY) in the look
  // `startLook`.
  long run(const std::array<bool, kW * kH>& shows, size_t startLook, int startX, int startY,
           bool startVisible, bool visibilityKnown, int cursorX, int cursorY) {
    const size_t nLooks = looks_.size();
    auto at = [nLooks](int x, int c, size_t l) {
      return (static_cast<size_t>(x) * kCursorStates + c) * nLooks + l;
    };
    std::vector<long> line(static_cast<size_t>(kW + 2) * kCursorStates * nLooks, kNever);
    std::vector<long> carried(static_cast<size_t>(kCursorStates) * nLooks, kNever);
    // A cursor left on line r after the search went past it stays there
    // until the next move: parked[r] holds, for each look and column x, the
    // cheapest way to be there and move along line r to column x (the move
    // to another line is added where it is used).
    // It serves only while every cell since shows the picture already.
    std::array<int, kW * kH + 1> toDo{};  // cells before i that do not
    for (int i = 0; i < kW * kH; ++i)
      toDo[i + 1] = toDo[i] + (shows[i] ? 0 : 1);
    struct Parked {
      int row, since;  // the line, the cell index from which on it waits
      std::vector<long> cost;
    };
    std::vector<Parked> parked;
    auto park = [&](int r, int since, const std::vector<long>& columns) {  // [c * nLooks + l]
      parked.push_back(Parked{r, since, std::vector<long>((kW + 1) * nLooks, kNever)});
      std::vector<long>& p = parked.back().cost;
      for (size_t l = 0; l < nLooks; ++l)
        for (int c = 1; c <= kW; ++c) {
          const long d = columns[static_cast<size_t>(c) * nLooks + l];
          if (d >= kNever) continue;
          for (int x = 1; x <= kW; ++x) {
            long& slot = p[static_cast<size_t>(x) * nLooks + l];
            slot = std::min(slot, d + along(c, x));
          }
        }
    };
    {
      std::vector<long> start(static_cast<size_t>(kCursorStates) * nLooks, kNever);
      start[static_cast<size_t>(startX) * nLooks + startLook] = 0;
      park(startY, 0, start);
      carried[static_cast<size_t>(kUnknown) * nLooks + startLook] = 0;
    }
    const bool wrapWorks = caps_.autoMargins && caps_.marginGlitch;
    std::vector<long> bestWrite(nLooks), bestErase(nLooks);

    for (int y = 1; y <= kH; ++y) {
      std::fill(line.begin(), line.end(), kNever);
      for (int c = 0; c < kCursorStates; ++c) {
        for (size_t l = 0; l < nLooks; ++l) {
          const long d = carried[static_cast<size_t>(c) * nLooks + l];
          if (d >= kNever) continue;
          // A column of the line above is parked there (and only cup and
          // home reach anywhere from it without knowing where it is).
          const int into = c >= 1 && c <= kW ? kUnknown : c;
          long& slot = line[at(1, into, l)];
          slot = std::min(slot, d);
        }
      }
      for (int x = 1; x <= kW; ++x) {
        const int i = (y - 1) * kW + (x - 1);
        const Target& t = targets_[i];
        const bool lastCellScrolls = caps_.autoMargins && !caps_.marginGlitch && x == kW && y == kH;
        std::fill(bestWrite.begin(), bestWrite.end(), kNever);
        std::fill(bestErase.begin(), bestErase.end(), kNever);
        for (int c = 0; c < kCursorStates; ++c) {
          const int fromX = c >= 1 && c <= kW ? c : 0;
          const long toHere = move(fromX, y, x, y);
          const long toHereWriting = c == kWrapped && x == 1 ? 0 : toHere;
          for (size_t l = 0; l < nLooks; ++l) {
            const long d = line[at(x, c, l)];
            if (d >= kNever) continue;
            if (shows[i] || lastCellScrolls) {
              long& slot = line[at(x + 1, c == kWrapped ? kUnknown : c, l)];
              slot = std::min(slot, d);
            }
            bestWrite[l] = std::min(bestWrite[l], d + toHereWriting);
            bestErase[l] = std::min(bestErase[l], d + toHere);
          }
        }
        for (const Parked& p : parked) {
          const long vertical = lines(p.row, y);
          if (toDo[i] != toDo[p.since] || vertical >= kNever) continue;
          for (size_t l = 0; l < nLooks; ++l) {
            const long d = p.cost[static_cast<size_t>(x) * nLooks + l];
            if (d >= kNever) continue;
            bestWrite[l] = std::min(bestWrite[l], d + vertical);
            bestErase[l] = std::min(bestErase[l], d + vertical);
          }
        }
        if (lastCellScrolls) continue;
        // Write the glyph: in its look, or for a blank in any look with its
        // background.
        const int cursorAfter = x < kW ? x + 1 : (wrapWorks && y < kH ? kWrapped : kUnknown);
        const long glyphBytes = static_cast<long>(t.glyph.size());
        for (size_t to = 0; to < nLooks; ++to) {
          const Look& want = looks_[to];
          if (t.blank ? (want.reverse || want.bg != t.look.bg) : !(want == t.look)) continue;
          long best = kNever;
          for (size_t from = 0; from < nLooks; ++from)
            if (bestWrite[from] < kNever)
              best = std::min(best, bestWrite[from] + looks_.change(from, to));
          if (best >= kNever) continue;
          long& slot = line[at(x + 1, cursorAfter, to)];
          slot = std::min(slot, best + glyphBytes);
        }
        // Erase a run of blanks with their background.
        if (!t.blank) continue;
        int run = 0;
        while (x + run <= kW && targets_[i + run].blank && targets_[i + run].look.bg == t.look.bg)
          ++run;
        for (size_t from = 0; from < nLooks; ++from) {
          if (bestErase[from] >= kNever) continue;
          Look withBg = looks_[from];
          withBg.bg = t.look.bg;
          withBg.reverse = false;
          const size_t options[] = {from, looks_.indexOf(withBg),
                                    looks_.indexOf(Look{-1, t.look.bg})};
          for (size_t to : options) {
            const Look& use = looks_[to];
            if (use.reverse || caps_.eraseBackground(use) != t.look.bg) continue;
            const long base = bestErase[from] + looks_.change(from, to);
            for (int n = 1; n <= run && !caps_.ech[n].empty(); ++n) {
              long& slot = line[at(x + n, x, to)];
              slot = std::min(slot, base + length(caps_.ech[n]));
            }
            if (x + run - 1 == kW && !caps_.el.empty()) {
              long& slot = line[at(kW + 1, x, to)];
              slot = std::min(slot, base + length(caps_.el));
            }
          }
        }
      }
      std::copy(line.begin() + static_cast<long>(at(kW + 1, 0, 0)),
                line.begin() + static_cast<long>(at(kW + 2, 0, 0)), carried.begin());
      park(y, y * kW, carried);
    }

    // The cursor where the picture wants it, shown or hidden.
    const bool visible = cursorX >= 1 && cursorX <= kW && cursorY >= 1 && cursorY <= kH;
    long visibility = 0;
    if (!visibilityKnown || startVisible != visible)
      visibility = length(visible ? caps_.cnorm : caps_.civis);
    long best = kNever;
    for (int c = 0; c < kCursorStates; ++c) {
      for (size_t l = 0; l < nLooks; ++l) {
        const long d = carried[static_cast<size_t>(c) * nLooks + l];
        if (d >= kNever) continue;
        // The columns are parked on the last line; here cup and home.
        const long place = !visible ? 0 : move(0, kH, cursorX, cursorY);
        best = std::min(best, d + place);
      }
    }
    for (const Parked& p : parked) {
      const long vertical = lines(p.row, cursorY);
      if (!visible || toDo[kW * kH] != toDo[p.since] || vertical >= kNever) continue;
      for (size_t l = 0; l < nLooks; ++l) {
        const long d = p.cost[static_cast<size_t>(cursorX) * nLooks + l];
        if (d < kNever) best = std::min(best, d + vertical);
      }
    }
    return best + visibility;
  }

  const Target& target(int i) const { return targets_[i]; }

 private:
  static long length(const std::string& s) {
    return s.empty() ? kNever : static_cast<long>(s.size());
  }
  const Capabilities& caps_;
  std::array<Target, kW * kH> targets_;
  Looks looks_;
};

}  // namespace

long fewestBytes(const Capabilities& caps, const TerminalModel* before, const ScreenBuffer& picture,
                 int cursorX, int cursorY) {
  Search search(caps, picture);
  std::array<bool, kW * kH> shows{};
  if (before != nullptr) {
    search.addLook(before->look());
    search.build();
    for (int i = 0; i < kW * kH; ++i) {
      const ModelCell& s = before->at(i % kW + 1, i / kW + 1);
      const Target& t = search.target(i);
      shows[i] = s.glyph == t.glyph &&
                 (t.blank && !s.look.reverse ? s.look.bg == t.look.bg : s.look == t.look);
    }
    const bool placed = !before->wrapPending();
    return search.run(shows, search.looks().indexOf(before->look()), placed ? before->cursorX() : 0,
                      before->cursorY(), before->cursorVisible(), true, cursorX, cursorY);
  }
  // A full redraw: sgr0, then a clear in one of the backgrounds (or the
  // terminal's own), whichever serves best.
  search.build();
  std::vector<short> backgrounds{-1};
  for (int i = 0; i < kW * kH; ++i) {
    const Target& t = search.target(i);
    if (t.blank && caps.backColorErase &&
        std::find(backgrounds.begin(), backgrounds.end(), t.look.bg) == backgrounds.end())
      backgrounds.push_back(t.look.bg);
  }
  long best = kNever;
  for (short bg : backgrounds) {
    const Look cleared{-1, bg};
    const long start = static_cast<long>(
        caps.sgr0.size() + caps.lookChange(Look{}, true, cleared).size() + caps.clear.size());
    for (int i = 0; i < kW * kH; ++i) {
      const Target& t = search.target(i);
      shows[i] = t.blank && t.look.bg == caps.eraseBackground(cleared);
    }
    best = std::min(best, start + search.run(shows, search.looks().indexOf(cleared), 1, 1, false,
                                             false, cursorX, cursorY));
  }
  return best;
}

}  // namespace orv::terminal::testing
