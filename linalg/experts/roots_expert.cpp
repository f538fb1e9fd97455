// The rational-root expert: the polynomial of the current matrix's text line
// made monic in a two-row matrix, the candidates of the rational root
// theorem (for a monic polynomial with whole coefficients the divisors of its
// last non-zero coefficient), and synthetic division by each candidate for
// as long as it divides.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/cp866.h"
#include "common/fraction.h"
#include "linalg/experts/expert_framework.h"
#include "linalg/experts/experts.h"
#include "linalg/matrix/exact_matrix.h"
#include "linalg/matrix/matrix_ops.h"
#include "linalg/matrix/polynomial.h"
#include "linalg/matrix/row_ops.h"
#include "linalg/workbench/menu_texts.h"
#include "linalg/workbench/screen.h"
#include "linalg/workbench/state.h"
#include "linalg/workbench/store.h"

namespace linalg {

using namespace orv::literals;
using orv::Fraction;

namespace {

constexpr int kPageLines = 10;
constexpr int kPageLastTop = 6;

void fillTheory() {
  const std::string_view lines[kPageLines - 1] = {
      "Формирую матрицу в 1-й строке которой стоят коэффициенты многочлена,приведя"_cp,
      "их по ходу дела, а во 2-й нули. Затем нахожу все делители свободного члена."_cp,
      "Далее последовательно делим 1-ю строку-многочлен на (x-очередной делитель),"_cp,
      "результат ложим во 2-ю строку. Если последний элемент строки 2 равен 0 , то"_cp,
      "проверяемый делитель является корнем и тогда эту 2-ю  строку без последнего"_cp,
      "элемента переписываю в 1-ю строку и повторяю все заново не забывая при этом"_cp,
      "о кратности корня. Если же последний элемент строки 2 не равен 0, то  пере-"_cp,
      "хожу к следующему делителю. Процесс повторяется пока не исчерпаются все де-"_cp,
      "лители свободного члена."_cp,
  };
  loadPagerPage(lines);
}

// A root beyond the capacity of the shared list is dropped without notice.
void addRoot(Fraction root, int32_t multiplicity) {
  RootList& r = wb().roots;
  if (r.count >= kMaxRoots) return;
  r.roots[static_cast<size_t>(r.count)] = root;
  r.multiplicity[static_cast<size_t>(r.count)] = multiplicity;
  ++r.count;
}

// Simple roots are listed bare and repeated ones with their multiplicity: 0 taken twice and 3
// taken once give "{0 кратности 2, 3}." after the heading.
std::string rootsLine() {
  const RootList& r = wb().roots;
  if (r.count == 0) return std::string("Рациональных корней нет."_cp);
  constexpr std::string_view kHead = "Рациональные корни:{"_cp;
  std::string line(kHead);
  for (int i = 0; i < r.count; ++i) {
    line += orv::formatFraction(r.roots[static_cast<size_t>(i)]);
    if (r.multiplicity[static_cast<size_t>(i)] > 1)
      line += logText(" кратности "_cp, r.multiplicity[static_cast<size_t>(i)]);
    line += i + 1 < r.count ? ", " : "}.";
  }
  return line;
}

}  // namespace

// Root 0 is read off the trailing zeros; the other candidates are tried by dividing row 1 into row
// 2. After a hit the quotient moves up to row 1 and the same candidate is tried again, which
// yields the multiplicity. The roots end up in the shared list as well as in the text line.
ExpertOutcome rootsExpert(MatrixRecord& m) {
  return runExpert(kRootsExpert, [&m] {
    WorkbenchState& s = wb();
    // Cleared before the first refusal, so that a run ending early leaves an empty list and not
    // the roots of an earlier polynomial.
    s.roots = RootList{};
    selectInfo();
    if (!isPolynomialLine(m.text())) {
      return endedAt(
          panelMessage(true, 10, 3, "В текстовой строке текущей матрицы отсутствует F(x)=..."_cp));
    }
    fillTheory();
    startPager(kPageLines, kPageLines, kPageLastTop);
    theoryPager();  // Esc here does not stop this expert

    std::vector<PolynomialTerm> terms;
    int d = 0;
    switch (readPolynomial(polynomialText(m.text()), terms, d)) {
      case PolynomialRead::BadExponent:
        return endedAt(panelMessage(true, 20, 3, "У Вас плохой показатель степени при x."_cp));
      case PolynomialRead::SyntaxError:
        return endedAt(panelMessage(true, 20, 3, "У Вас синтаксическая ошибка."_cp));
      case PolynomialRead::Ok:
        break;
    }
    // c[k] is the coefficient of x^k; powers that do not occur keep 0.
    Fraction c[kMaxPower + 1] = {};
    for (Fraction& f : c)
      f = {0, 1};
    // Terms of the same power are added up, so 2x + 3x counts as 5x. They are brought to normal
    // form before they enter the sum.
    for (const PolynomialTerm& t : terms) {
      Fraction f{t.num, t.den};
      orv::normalize(f);
      c[t.power] = c[t.power] + f;
    }
    checkWrap();
    // A highest power whose terms sum to 0 is no power of the polynomial;
    // the zero polynomial has no roots to list.
    while (d > 0 && c[d].num == 0)
      --d;
    if (c[d].num == 0) {
      return endedAt(panelMessage(true, 20, 3, "У Вас синтаксическая ошибка."_cp));
    }
    if (c[d] != Fraction{1, 1}) {
      // Dividing by the leading coefficient leaves the roots unchanged: 2x^2 - 3x + 1 becomes x^2
      // - 3/2x + 1/2. The loops further down rely on this leading 1.
      const Fraction lead = c[d];
      for (int k = 0; k <= d; ++k)
        c[k] = c[k] / lead;
      checkWrap();
    }

    MatrixRecord* wp = insertCopyAfter(&m, *s.identityMatrix);
    if (wp == nullptr) stopOnBudget();
    MatrixRecord& w = *wp;
    s.draftCurrent = wp;
    updateRoomLeft();
    w.rows = 2;
    w.columns = static_cast<int16_t>(d + 1);
    for (int j = 1; j <= d + 1; ++j) {
      // The highest power comes first, as the division needs it: x^2 - 5x + 6 becomes the row 1,
      // -5, 6 with d = 2.
      setCell(w, 1, j, c[d + 1 - j]);
      setCell(w, 2, j, {0, 1});
    }
    w.setText("Образовали матрицу в 1-й строке - коэффициенты приведенного Вашего многочлена."_cp);
    showDraft();
    if (stepWait(waitLine(w, w.cursorRow))) return ExpertOutcome::Left;

    // Finds the last non-zero coefficient; the leading 1 stops the search at column 1 at the
    // latest. The zeros after it give the multiplicity z of the root 0: x^3 - x^2 is the row 1,
    // -1, 0, 0, so t = 2 and z = 2.
    int t = d + 1;
    while (t > 1 && w.num(1, t) == 0)
      --t;
    const int z = d + 1 - t;
    w.setText(z == 0 ? std::string("Рациональные корни ищу среди делителей свободного члена!"_cp)
                     : logText("Рациональные корни ищу среди делителей коэффициента при x^"_cp, z));
    showDraft();
    if (stepWait(waitLine(w, w.cursorRow))) return ExpertOutcome::Left;

    // The candidates of the rational root theorem for the whole polynomial
    // with these roots; for a monic one with whole coefficients they are
    // the divisors of its last non-zero coefficient.
    std::vector<exact::BigRational> byPower;
    for (int k = 0; k <= d; ++k)
      byPower.push_back(exactValue(c[k].num, c[k].den));
    const std::optional<TheoremEnds> ends = rootTheoremEnds(byPower);
    std::vector<Fraction> candidates;
    constexpr std::string_view kHead = "Делители={"_cp;
    std::string text(kHead);
    const std::vector<Candidate> listed =
        ends ? listedCandidates(ends->lowest, ends->leading) : listedCandidates(0, 1);
    auto tryCandidate = [&candidates](int64_t num, int64_t den) {
      // A candidate beyond 32 bits (a divisor of -2^31) cannot be tried.
      if (num <= INT32_MAX && num >= -INT32_MAX && den <= INT32_MAX)
        candidates.push_back({static_cast<int32_t>(num), static_cast<int32_t>(den)});
    };
    for (size_t i = 0; i < listed.size(); ++i) {
      const Candidate& k = listed[i];
      if (i > 0) text += ",";
      text += candidateText(k);
      tryCandidate(k.num, k.den);
    }
    if (listed.size() > 2 && text.size() > kCandidatesTextMax) text += "...";
    // The roots among the candidates the line has no room for are tried
    // too, after the listed ones, so that no rational root is missed.
    for (const exact::BigRational& root : rationalRoots(byPower)) {
      // Root 0 does not come from the candidates; it is entered below with multiplicity z.
      if (root == 0) continue;
      const bool isListed = std::any_of(listed.begin(), listed.end(), [&](const Candidate& k) {
        return exactValue(static_cast<int32_t>(k.num), static_cast<int32_t>(k.den)) == root;
      });
      // The exact numbers are unbounded, so both parts are tested before the conversion to 64
      // bits; tryCandidate then applies the 32-bit limit.
      if (!isListed && exact::fitsInt64(exact::numeratorOf(root)) &&
          exact::fitsInt64(exact::denominatorOf(root)))
        tryCandidate(exact::toInt64(exact::numeratorOf(root)),
                     exact::toInt64(exact::denominatorOf(root)));
    }
    w.setText(text + "}");
    showDraft();
    if (stepWait(waitLine(w, w.cursorRow))) return ExpertOutcome::Left;

    // The trailing zeros stay in row 1. They do not disturb the trials: for a root other than 0,
    // the factor x^z has no influence on whether the remainder is 0.
    if (z > 0) addRoot({0, 1}, z);
    for (const Fraction root : candidates) {
      bool found = false;
      // Ends at the first non-zero remainder. Row 1 keeps its leading 1, so a quotient reduced to
      // that single cell leaves remainder 1, and the width cannot fall to 0.
      for (;;) {
        const std::string division = logText("(1-я строка)/(x-"_cp, root, ")->остаток"_cp);
        // Synthetic division: row 2 receives the quotient, with the remainder in its last cell.
        // Row 1, -5, 6 divided by x - 2 gives 1, -3, 0, so 2 is a root; the next trial, 1, -3 by x
        // - 2, gives 1, -1 and ends the search for 2.
        dividePolynomialRow(w, 1, root, 2);
        checkWrap();
        if (w.num(2, w.columns) != 0) {
          w.setText(logText(division, "<>0->x=", root, " -некорень!"_cp));
          showDraft();
          if (stepWait(waitLine(w, w.cursorRow))) return ExpertOutcome::Left;
          break;
        }
        // The first hit makes the entry; further hits of the same candidate raise the multiplicity
        // of the last entry, since no other root is added in between.
        if (!found) {
          addRoot(root, 1);
          found = true;
        } else {
          ++s.roots.multiplicity[static_cast<size_t>(s.roots.count - 1)];
        }
        w.setText(logText(division, "=0->x=", root, " - корень!"_cp));
        showDraft();
        if (stepWait(waitLine(w, w.cursorRow))) return ExpertOutcome::Left;
        w.setText("2-я стр. в 1-ю стр. и повторяю все заново!"_cp);
        // The last cell of row 2 is the remainder and is not part of the quotient, hence the
        // strict bound.
        for (int j = 1; j < w.columns; ++j)
          setCell(w, 1, j, cellValue(w, 2, j));
        // Runs over the old width, before the column is dropped, so that no remainder is left
        // behind in the column that goes out of use.
        for (int j = 1; j <= w.columns; ++j)
          setCell(w, 2, j, {0, 1});
        --w.columns;
        // The cursor may have stood in the dropped column; it is pulled back before the matrix is
        // drawn.
        w.cursorColumn = std::min<int16_t>(w.cursorColumn, w.columns);
        showDraft();
        if (stepWait(waitLine(w, w.cursorRow))) return ExpertOutcome::Left;
      }
    }

    w.setText(rootsLine());
    showDraft();
    // The roots are already stored at this point, so Esc at this last wait changes the outcome to
    // Left but not the list.
    return endedAt(stepWait(waitLine(w, w.cursorRow)));
  });
}

}  // namespace linalg
