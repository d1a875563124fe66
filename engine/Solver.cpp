#include "engine/Solver.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/Exact.h"
#include "engine/Formula.h"
#include "engine/FormulaExact.h"

namespace tavro {
namespace {

using namespace exact;

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Rows of an n-variable system (n matrix entries and the right-hand side)
// taken one at a time into fraction-free echelon form. A row that reduces to
// zeros in its matrix part depends linearly on the rows taken before it and is
// refused. Each stored row is exactly what Bareiss elimination would hold for
// it after as many steps as rows stand before it, so all entries are minors
// of the taken rows and every division is exact.
template <class Num>
class Echelon {
 public:
  explicit Echelon(std::size_t n) : n_(n), pivotRowOfColumn_(n, kNone) {
    rows_.reserve(n * (n + 1));
    pivotColumns_.reserve(n);
  }

  std::size_t Rank() const { return pivotColumns_.size(); }

  // Reduces `row` (n + 1 entries) against the rows taken so far and takes it
  // unless its matrix part has become all zero.
  bool Take(std::vector<Num>& row) {
    const std::size_t width = n_ + 1;
    const Num one = 1;
    const Num* previous = &one;
    for (std::size_t k = 0; k < Rank(); ++k) {
      const Num* above = &rows_[k * width];
      const std::size_t pc = pivotColumns_[k];
      const Num& pivot = above[pc];
      const Num& factor = row[pc];  // column pc is left alone below
      for (std::size_t j = 0; j < width; ++j) {
        if (j < n_ && pivotRowOfColumn_[j] <= k) continue;  // zero already, or the pivot
        EliminationStep(row[j], pivot, factor, above[j], *previous);
      }
      row[pc] = 0;
      previous = &above[pc];
    }
    std::size_t column = 0;
    while (column < n_ && (pivotRowOfColumn_[column] != kNone || Sign(row[column]) == 0)) ++column;
    if (column == n_) return false;
    pivotRowOfColumn_[column] = Rank();
    pivotColumns_.push_back(column);
    for (std::size_t j = 0; j < width; ++j) rows_.push_back(std::move(row[j]));
    return true;
  }

  // With n rows taken: the determinant D of their matrix part, and in `x` the
  // values det(A with column i replaced by b) = D * (solution i), found by
  // fraction-free back-substitution.
  Num Solve(std::vector<Num>& x) const {
    const std::size_t width = n_ + 1;
    x.assign(n_, Num(0));
    if (n_ == 0) return Num(1);
    // The last pivot is the determinant of the columns in pivot order.
    const Num last = rows_[(n_ - 1) * width + pivotColumns_[n_ - 1]];
    for (std::size_t k = n_; k-- > 0;) {
      const Num* row = &rows_[k * width];
      Num s = 0;
      AddMul(s, last, row[n_]);
      for (std::size_t later = k + 1; later < n_; ++later) {
        const std::size_t c = pivotColumns_[later];
        SubMul(s, row[c], x[c]);
      }
      DivExact(s, row[pivotColumns_[k]]);
      x[pivotColumns_[k]] = std::move(s);
    }
    if (!OddPivotOrder()) return last;
    for (Num& v : x) v = Negated(v);
    return Negated(last);
  }

 private:
  bool OddPivotOrder() const {
    std::vector<bool> seen(n_, false);
    bool odd = false;
    for (std::size_t start = 0; start < n_; ++start) {
      if (seen[start]) continue;
      std::size_t length = 0;
      for (std::size_t i = start; !seen[i]; i = pivotColumns_[i]) {
        seen[i] = true;
        ++length;
      }
      if (length % 2 == 0) odd = !odd;
    }
    return odd;
  }

  std::size_t n_;
  std::vector<Num> rows_;
  std::vector<std::size_t> pivotColumns_;
  std::vector<std::size_t> pivotRowOfColumn_;
};

// Divides the row by the common divisor of all its entries; an all-zero row
// stays as it is.
template <class Num>
void DivideByCommonDivisor(std::vector<Num>& row) {
  Num g = 0;
  for (const Num& v : row) g = GcdOf(g, v);
  if (Sign(g) == 0 || g == 1) return;
  for (Num& v : row) DivExact(v, g);
}

// From D and the Cramer values x: 0 when some x[i] is 0 or of the other sign
// than D; else scales all to coprime positive values, the scale returned.
template <class Num>
Num ScaleToCoprime(Num d, std::vector<Num>& x) {
  const int sign = Sign(d);
  if (sign == 0) return Num(0);
  for (const Num& v : x)
    if (Sign(v) != sign) return Num(0);
  Num g = d;
  for (const Num& v : x) g = GcdOf(g, v);
  for (Num& v : x) {
    DivExact(v, g);
    v = Magnitude(v);
  }
  DivExact(d, g);
  return Magnitude(d);
}

Matrix AugmentedRows(const Matrix& a, const std::vector<mpz_class>* b) {
  Matrix rows = a;
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].push_back(b ? (*b)[i] : mpz_class(0));
  return rows;
}

// Everything SolveBalance knows about the equation before it computes.
struct Equation {
  const std::vector<std::string>& left;  // as written, for the result texts
  const std::vector<std::string>& right;
  std::vector<std::string> formulaLeft;  // as the formula rules read them
  std::vector<std::string> formulaRight;
  ElementList elements;  // the elements of both sides (the same set)
  std::size_t n = 0;     // variables: all terms but the last right one

  std::string_view Term(std::size_t j) const {
    return j < left.size() ? std::string_view(left[j]) : std::string_view(right[j - left.size()]);
  }
  std::string_view Formula(std::size_t j) const {
    return j < left.size() ? std::string_view(formulaLeft[j])
                           : std::string_view(formulaRight[j - left.size()]);
  }
  bool IsLeft(std::size_t j) const { return j < left.size(); }
};

// Conserved quantities: laws 0 .. m-1 are the elements in list order, law m is
// the charge. Counts are stored signed: left terms positive, right negative,
// so a quantity is conserved when the coefficients make its row sum 0.
template <class Num>
class LawTable {
 public:
  // Returns false when a number in some term is too long to read.
  bool Fill(const Equation& eq) {
    terms_ = eq.n + 1;
    const std::size_t laws = eq.elements.size() + 1;
    counts_.assign(laws * terms_, Num(0));
    for (std::size_t j = 0; j < terms_; ++j) {
      const std::string_view term = eq.Formula(j);
      for (std::size_t e = 0; e < eq.elements.size(); ++e) {
        Num& c = counts_[e * terms_ + j];
        if (!CountAtomsAs(term, eq.elements[e], c)) return false;
        if (!eq.IsLeft(j)) c = Negated(c);
      }
      const int charge = TermCharge(term);
      counts_[eq.elements.size() * terms_ + j] = eq.IsLeft(j) ? charge : -charge;
    }
    return true;
  }

  // The row of one law: matrix entries for the n variables, then b.
  void Row(std::size_t law, std::vector<Num>& row) const {
    const Num* c = &counts_[law * terms_];
    row.assign(c, c + terms_);
    row.back() = Negated(row.back());
  }

  bool Conserved(std::size_t law, const std::vector<Num>& coefficients) const {
    const Num* c = &counts_[law * terms_];
    Num sum = 0;
    for (std::size_t j = 0; j < terms_; ++j) AddMul(sum, c[j], coefficients[j]);
    return Sign(sum) == 0;
  }

 private:
  std::size_t terms_ = 0;
  std::vector<Num> counts_;
};

void WriteTexts(const Equation& eq, const std::vector<std::string>& coefficients,
                BalanceResult& result) {
  std::string balanced;
  std::string list;
  const std::size_t terms = eq.n + 1;
  for (std::size_t l = 0; l < terms; ++l) {
    if (l > 0) list += ' ';
    list += coefficients[l];
    if (coefficients[l] != "1") balanced += coefficients[l];
    balanced += eq.Term(l);
    if (l + 1 == eq.left.size())
      balanced += '=';
    else if (l + 1 < terms)
      balanced += '+';
  }
  result.BalancedText = std::move(balanced);
  result.CoefficientText = std::move(list);
}

template <class Num>
BalanceCode SolveEquation(const Equation& eq, BalanceResult& result) {
  const std::size_t n = eq.n;
  const std::size_t m = eq.elements.size();
  const std::size_t chargeLaw = m;

  LawTable<Num> table;
  if (!table.Fill(eq)) return BalanceCode::kCannotBalance;

  // The first rows are the first elements; the charge fills the last row when
  // the elements are one short. The remaining elements, then the charge when
  // not in use, stand by to replace a row that carries no new law.
  std::vector<std::size_t> spares;
  for (std::size_t e = n; e < m; ++e) spares.push_back(e);
  if (m >= n) spares.push_back(chargeLaw);
  std::size_t nextSpare = 0;

  Echelon<Num> echelon(n);
  std::vector<Num> row;
  for (std::size_t position = 0; position < n; ++position) {
    std::size_t law = position < m ? position : chargeLaw;
    for (;;) {
      table.Row(law, row);
      DivideByCommonDivisor(row);
      if (echelon.Take(row)) break;
      if (nextSpare == spares.size()) return BalanceCode::kCannotBalance;
      law = spares[nextSpare++];
    }
  }

  std::vector<Num> x;
  Num scale = ScaleToCoprime(echelon.Solve(x), x);
  if (Sign(scale) == 0) return BalanceCode::kCannotBalance;
  x.push_back(std::move(scale));

  // The rows fix the coefficients; every element and the charge must now
  // also be conserved by them, including laws that never became a row.
  for (std::size_t law = 0; law <= chargeLaw; ++law)
    if (!table.Conserved(law, x)) return BalanceCode::kCannotBalance;

  std::vector<std::string> texts;
  texts.reserve(x.size());
  for (const Num& v : x) texts.push_back(DecimalText(v));
  WriteTexts(eq, texts, result);
  return BalanceCode::kBalanced;
}

}  // namespace

mpz_class Gcd(const mpz_class& a, const mpz_class& b) { return GcdOf(a, b); }

int ReduceRows(Matrix& a, std::vector<mpz_class>& b) {
  const std::size_t n = a.size();
  Echelon<mpz_class> echelon(n);
  std::vector<mpz_class> row;
  for (std::size_t i = 0; i < n; ++i) {
    row = a[i];
    row.push_back(b[i]);
    DivideByCommonDivisor(row);
    a[i].assign(row.begin(), row.end() - 1);
    b[i] = row.back();
    if (!echelon.Take(row)) return static_cast<int>(i);
  }
  return -1;
}

mpz_class Determinant(const Matrix& m) {
  Echelon<mpz_class> echelon(m.size());
  for (std::vector<mpz_class>& row : AugmentedRows(m, nullptr))
    if (!echelon.Take(row)) return 0;
  std::vector<mpz_class> x;
  return echelon.Solve(x);
}

mpz_class SolveCramer(const Matrix& a, const std::vector<mpz_class>& b, std::vector<mpz_class>& x) {
  Echelon<mpz_class> echelon(a.size());
  for (std::vector<mpz_class>& row : AugmentedRows(a, &b))
    if (!echelon.Take(row)) return 0;
  std::vector<mpz_class> values;
  mpz_class scale = ScaleToCoprime(echelon.Solve(values), values);
  if (scale != 0) x = std::move(values);
  return scale;
}

BalanceCode SolveBalanceWith(const std::vector<std::string>& left,
                             const std::vector<std::string>& right, BalanceResult& result,
                             Arithmetic arithmetic) {
  if (left.empty() || right.empty()) return BalanceCode::kCannotBalance;
  if (left.size() + right.size() > kMaxBalanceTerms) return BalanceCode::kCannotBalance;
  Equation eq{
      left, right, FormulaBytes(left), FormulaBytes(right), {}, left.size() + right.size() - 1};
  const std::size_t leftCount = CollectElements(eq.formulaLeft, eq.elements);
  // Fewer elements than n - 1: even with the charge the rows cannot fix n values.
  if (leftCount + 1 < eq.n) return BalanceCode::kCannotBalance;
  ElementList rightElements;
  const std::size_t rightCount = CollectElements(eq.formulaRight, rightElements);
  if (rightCount != leftCount || !SameElements(eq.elements, rightElements, leftCount))
    return BalanceCode::kElementsDiffer;
  if (leftCount > kMaxBalanceElements) return BalanceCode::kCannotBalance;
  if (arithmetic == Arithmetic::kAuto) {
    try {
      return SolveEquation<std::int64_t>(eq, result);
    } catch (const NumberOverflow&) {
      // Some value left the 64-bit range: solve again without limits.
    }
  }
  return SolveEquation<mpz_class>(eq, result);
}

}  // namespace tavro
