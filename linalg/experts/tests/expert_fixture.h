// Helpers of the expert tests: a workbench bench that runs one expert on a
// key script and keeps the log line of the current draft matrix at every key
// read, and exact rational arithmetic in 64 bits to check the results by a
// method of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "common/cp866.h"
#include "linalg/experts/expert_framework.h"
#include "linalg/experts/experts.h"
#include "linalg/testing/records.h"
#include "linalg/testing/workbench_fixture.h"

namespace linalg::testing {

class ExpertBench : public Workbench {
 public:
  ExpertBench() {
    console().backend().setBeforeKeyHook([this](std::size_t) {
      const MatrixRecord* m = wb().draftCurrent;
      const std::string t = m == nullptr ? std::string() : textOf(*m);
      if (log_.empty() || log_.back() != t) log_.push_back(t);
      ++keysRead_;
    });
  }

  // Runs `expert` on draftCurrent with the keys of `script`; true when the
  // expert ended by itself before the script ran out. Its outcome is kept.
  bool run(ExpertOutcome (*expert)(MatrixRecord&), std::string_view script) {
    keys(script);
    log_.clear();
    keysRead_ = 0;
    outcome_.reset();
    try {
      outcome_ = expert(*wb().draftCurrent);
    } catch (const orv::ScriptEnded&) {
      return false;
    }
    return true;
  }
  // How the last run ended; nothing when the script ran out first.
  std::optional<ExpertOutcome> outcome() const { return outcome_; }

  // The distinct text lines of draftCurrent seen at the key reads, in order.
  const std::vector<std::string>& log() const { return log_; }
  bool logged(const std::string& line) const {
    for (const std::string& l : log_)
      if (l == line) return true;
    return false;
  }
  int count(const std::string& line) const {
    int n = 0;
    for (const std::string& l : log_)
      n += l == line ? 1 : 0;
    return n;
  }
  std::size_t keysRead() const { return keysRead_; }
  int uses(ExpertKind k) const { return wb().expertUses[static_cast<size_t>(k)]; }

 private:
  std::vector<std::string> log_;
  std::size_t keysRead_ = 0;
  std::optional<ExpertOutcome> outcome_;
};

// --- exact rationals in 64 bits, for checking ------------------------------------------

struct Q {
  int64_t n = 0, d = 1;
  Q(int64_t num = 0, int64_t den = 1) : n(num), d(den) {
    if (d < 0) {
      n = -n;
      d = -d;
    }
    const int64_t g = std::gcd(n < 0 ? -n : n, d);
    if (g > 1) {
      n /= g;
      d /= g;
    }
  }
  friend Q operator+(Q a, Q b) { return Q(a.n * b.d + b.n * a.d, a.d * b.d); }
  friend Q operator-(Q a, Q b) { return Q(a.n * b.d - b.n * a.d, a.d * b.d); }
  friend Q operator*(Q a, Q b) { return Q(a.n * b.n, a.d * b.d); }
  friend Q operator/(Q a, Q b) { return Q(a.n * b.d, a.d * b.n); }
  friend bool operator==(Q a, Q b) { return a.n == b.n && a.d == b.d; }
};
using QMatrix = std::vector<std::vector<Q>>;

inline QMatrix qOf(const MatrixRecord& m) {
  QMatrix out(static_cast<size_t>(m.rows), std::vector<Q>(static_cast<size_t>(m.columns)));
  for (int r = 1; r <= m.rows; ++r)
    for (int c = 1; c <= m.columns; ++c)
      out[r - 1][c - 1] = Q(m.num(r, c), m.den(r, c));
  return out;
}

inline QMatrix qOf(const Cells& cells) {
  return qOf(matrixOf(cells));
}

// Reduced row echelon form; returns the rank and (for square input) the
// determinant through `det`.
inline int rowReduce(QMatrix& a, Q* det = nullptr) {
  const size_t rows = a.size();
  const size_t cols = rows == 0 ? 0 : a[0].size();
  Q d(1);
  size_t rank = 0;
  for (size_t c = 0; c < cols && rank < rows; ++c) {
    size_t p = rank;
    while (p < rows && a[p][c].n == 0)
      ++p;
    if (p == rows) {
      d = Q(0);
      continue;
    }
    if (p != rank) {
      std::swap(a[p], a[rank]);
      d = d * Q(-1);
    }
    const Q pivot = a[rank][c];
    d = d * pivot;
    for (Q& x : a[rank])
      x = x / pivot;
    for (size_t r = 0; r < rows; ++r) {
      if (r == rank || a[r][c].n == 0) continue;
      const Q f = a[r][c];
      for (size_t k = 0; k < cols; ++k)
        a[r][k] = a[r][k] - f * a[rank][k];
    }
    ++rank;
  }
  if (rank < rows) d = Q(0);
  if (det != nullptr) *det = d;
  return static_cast<int>(rank);
}

inline int rankOf(QMatrix a) {
  return rowReduce(a);
}

inline Q determinantOf(QMatrix a) {
  Q d;
  rowReduce(a, &d);
  return d;
}

inline QMatrix product(const QMatrix& a, const QMatrix& b) {
  QMatrix out(a.size(), std::vector<Q>(b.empty() ? 0 : b[0].size()));
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < out[i].size(); ++j)
      for (size_t k = 0; k < b.size(); ++k)
        out[i][j] = out[i][j] + a[i][k] * b[k][j];
  return out;
}

inline QMatrix identity(size_t n) {
  QMatrix out(n, std::vector<Q>(n));
  for (size_t i = 0; i < n; ++i)
    out[i][i] = Q(1);
  return out;
}

// The closing verdict of an expert that found nothing left to do.
inline const std::string kAlreadySolved =
    "Задача уже решена. Прошу ко мне в таких случаях необращаться. Будьте здоровы!";

}  // namespace linalg::testing
