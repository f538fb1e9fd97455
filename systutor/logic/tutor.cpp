/*
 * Carries out 32-bit fraction arithmetic and keeps the doubly linked history of system states,
 * whose links are indices into one growing vector. Each history entry has a twin state that stays
 * outside the prev/next chain. startHistory has to run first, because appendState links its new
 * pair behind current; coefficients then arrive through generateSystem or copyState. Sums and
 * products leave through normalize, which moves the sign to the numerator.
 */
#include "systutor/logic/tutor.h"

#include "common/cp866.h"
#include "common/wrap32.h"
#include "systutor/logic/draws.h"

namespace systutor {

using namespace orv::literals;

int32_t gcd(int32_t a, int32_t b) {
  uint32_t x = orv::wrap32::magnitude(a);
  uint32_t y = orv::wrap32::magnitude(b);
  // Counting zero as 1 keeps the result from being 0, so normalize and plus can divide by it.
  // gcd(0, 6) runs on 1 and 6, and 6 % 1 ends the loop with 1.
  if (x == 0) x = 1;
  if (y == 0) y = 1;
  while (x != 0 && y != 0) {
    if (x > y)
      x %= y;
    else
      y %= x;
  }
  const uint32_t g = x != 0 ? x : y;
  if (g > 0x7fffffffu) orv::wrapNeg(INT32_MIN);  // notes the wrap
  return static_cast<int32_t>(g);
}

void normalize(int32_t& n, int32_t& d) {
  if (d < 0) {
    n = orv::wrapNeg(n);
    d = orv::wrapNeg(d);
  }
  const int32_t g = gcd(n, d);
  n = orv::wrapDiv(n, g);
  d = orv::wrapDiv(d, g);
}

Fraction normalized(Fraction f) {
  normalize(f.num, f.den);
  return f;
}

Fraction plus(Fraction x, Fraction y) {
  x = normalized(x);
  y = normalized(y);
  // For 1/4 + 1/6 this is 24 / 2 = 12, then 3 + 2 over 12 gives 5/12. The full product of the
  // denominators is formed first, so it has to fit in 32 bits as well.
  const int32_t l = orv::wrapDiv(orv::wrapMul(x.den, y.den), gcd(x.den, y.den));
  Fraction r{orv::wrapAdd(orv::wrapMul(orv::wrapDiv(l, x.den), x.num),
                          orv::wrapMul(orv::wrapDiv(l, y.den), y.num)),
             l};
  return normalized(r);
}

Fraction minus(Fraction x, Fraction y) {
  return plus(x, Fraction{orv::wrapNeg(y.num), y.den});
}

Fraction times(Fraction x, Fraction y) {
  x = normalized(x);
  y = normalized(y);
  return normalized(Fraction{orv::wrapMul(x.num, y.num), orv::wrapMul(x.den, y.den)});
}

std::string numberText(long value, std::size_t length) {
  return std::to_string(value).substr(0, length);
}

std::string fractionText(Fraction f, std::size_t partLength) {
  // normalize leaves 0/5 as it is, so zero is caught here before its denominator could be printed.
  if (f.num == 0) return "0";
  std::string s = numberText(f.num, partLength);
  if (f.den != 1) s += "/" + numberText(f.den, partLength);
  return s;
}

int Tutor::allocate() {
  states.emplace_back();
  return static_cast<int>(states.size()) - 1;
}

void startHistory(Tutor& t) {
  t.stepCounter = 0;
  t.posCounter = 0;
  t.stepText = "0";
  t.posText = "0";
  const int s = t.allocate();
  const int w = t.allocate();
  t.historyHead = s;
  t.current = s;
  t.newState = s;
  t.newTwin = w;
  for (int i : {s, w}) {
    SystemState& st = t.state(i);
    st.setCaption("Начальная система(step0/pos0)"_cp);
    st.rowCount = t.rows;
    st.kind = 'S';
    st.answerStage = 0;
  }
  // The link runs one way: the twin's own prev, next and twin stay -1.
  t.state(s).twin = w;
}

void appendState(Tutor& t) {
  const int s = t.allocate();
  const int w = t.allocate();
  // Both allocations come before this reference is taken, because growing the vector can move the
  // states and leave an earlier reference dangling.
  SystemState& cur = t.cur();
  // With A and B in the chain and A current, the new state S gives A, S, B. At the end of the
  // chain this is -1 and there is no back link to mend.
  const int after = cur.next;
  cur.next = s;
  SystemState& ns = t.state(s);
  ns.prev = t.current;
  ns.next = after;
  if (after >= 0) t.state(after).prev = s;
  ns.twin = w;
  ns.kind = t.state(t.current).kind;
  t.state(w).kind = ns.kind;
  t.state(w).twinShown = 'N';
  t.newState = s;
  t.newTwin = w;
  t.current = s;
  ns.answerStage = 0;
}

// Row count, kind, answer stage and links are left to the caller. The ranges come from t, not from
// the source, so t.rows has to suit the state being copied.
void copyState(Tutor& t, int source, int target) {
  if (source == target) return;
  const SystemState& a = t.state(source);
  SystemState& b = t.state(target);
  b.caption = a.caption;
  b.errorMarked = a.errorMarked;
  for (int c = 0; c < t.unknowns; ++c)
    b.unknownNames[c] = a.unknownNames[c];
  for (int c = 1; c <= t.columns; ++c)
    for (int r = 1; r <= t.rows; ++r)
      b.put(c, r, a.at(c, r));
}

void advanceStep(Tutor& t) {
  t.stepCounted = true;
  ++t.stepCounter;
  ++t.posCounter;
  t.stepText = numberText(t.stepCounter, 3);
  t.posText = numberText(t.posCounter, 3);
}

namespace {

void writePosition(std::string& caption, int position) {
  const std::size_t pos = caption.find("pos");
  if (pos == std::string::npos) return;
  const std::size_t from = pos + 3;
  const std::size_t close = caption.find(')', from);
  if (close == std::string::npos) return;
  caption = caption.substr(0, from) + numberText(position, 2) + caption.substr(close);
  // Going from pos9 to pos10 lengthens the caption by one character, which can push it past the
  // limit.
  if (caption.size() > kCaptionLength) caption.resize(kCaptionLength);
}

}  // namespace

void renumberPositions(Tutor& t) {
  int position = 0;
  // Counts the states ahead of current, so the head gets position 0, matching its first caption.
  for (int s = t.historyHead; s >= 0 && s != t.current; s = t.state(s).next)
    ++position;
  for (int s = t.current; s >= 0; s = t.state(s).next, ++position) {
    writePosition(t.state(s).caption, position);
    if (t.state(s).twin >= 0) writePosition(t.twinOf(s).caption, position);
  }
}

bool moveInHistory(Tutor& t, bool back) {
  const int to = back ? t.cur().prev : t.cur().next;
  if (to < 0) return false;
  t.current = to;
  // A deletion makes row counts differ between states, and copyState loops up to t.rows, so the
  // two must move together.
  t.rows = t.state(to).rowCount;
  return true;
}

int shownRows(const SystemState& s) {
  return s.hasErrorMark() && s.answerStage == 0 ? s.rowCount - 1 : s.rowCount;
}

void generateSystem(Tutor& t, std::mt19937& random, bool fractional) {
  SystemState& s = t.cur();
  for (int r = 1; r <= t.rows; ++r)
    for (int c = 1; c <= t.columns; ++c) {
      // The order of the draws decides which system a given generator state produces; reordering
      // them changes it.
      const double x = drawUnit(random);
      const int k = static_cast<int>(drawBelow(random, 4));
      Fraction f{x <= 0.5 ? -k : k, fractional ? static_cast<int>(drawBelow(random, 3)) : 1};
      // A drawn denominator can be 0, and normalize would keep both 3/0 and 0/2; this makes them
      // 3/1 and 0/1.
      if (f.num * f.den == 0) f.den = 1;
      s.put(c, r, normalized(f));
    }
  copyState(t, t.current, s.twin);
}

std::optional<Fraction> readFractionText(std::string_view text) {
  const std::size_t slash = text.find('/');
  int32_t n = 0, d = 1;
  if (slash != std::string_view::npos) {
    if (!orv::readInteger(text.substr(0, slash).substr(0, 10), n) ||
        !orv::readInteger(text.substr(slash + 1).substr(0, 10), d))
      return std::nullopt;
    // Typed 6/-4 comes back as -3/2.
    normalize(n, d);
    return Fraction{n, d};
  }
  if (!orv::readInteger(text, n)) return std::nullopt;
  return Fraction{n, 1};
}

}  // namespace systutor
