#include "engine/Solver.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/Exact.h"
#include "engine/Formula.h"
#include "engine/FormulaExact.h"
#include "engine/SolverDetail.h"
#include "text/CharClass.h"

namespace tavro {
namespace {

// True when `order`, a permutation of 0..n-1, is odd: it has an odd number
// of cycles of even length. `seen` holds n falses to mark with.
template <class Order, class Seen>
bool OddPermutation(const Order& order, std::size_t n, Seen& seen) {
  bool odd = false;
  for (std::size_t start = 0; start < n; ++start) {
    if (seen[start]) continue;
    std::size_t length = 0;
    for (std::size_t i = start; !seen[i]; i = order[i]) {
      seen[i] = true;
      ++length;
    }
    if (length % 2 == 0) odd = !odd;
  }
  return odd;
}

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
    return OddPermutation(pivotColumns_, n_, seen);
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

// True when `text` holds neither a mark ("/") nor a byte of 0x80 and above,
// looked at eight bytes at a time.
bool WithoutMarksOrHighBytes(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighs = 0x8080808080808080;
  std::size_t i = 0;
  for (; text.size() - i >= 8; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    const std::uint64_t slashes = word ^ ('/' * kOnes);
    // A byte of `slashes` is zero where a "/" stands.
    if (((word | ((slashes - kOnes) & ~slashes)) & kHighs) != 0) return false;
  }
  for (; i < text.size(); ++i)
    if (text[i] == '/' || static_cast<unsigned char>(text[i]) >= 0x80) return false;
  return true;
}

// The fixed-size path: equations of at most kSmallTerms terms and
// kSmallElements elements, without marks ("/") and bytes of 0x80 and above,
// in arrays on the stack with checked 64-bit numbers. It makes the same tests
// in the same order as SolveBalanceWith and SolveEquation, and reads every
// count by the rules of CountAtoms: without marks a one-letter symbol is never
// the start of a two-letter one, so one walk over a term reads the counts of
// all its elements. A value that would leave the 64-bit range throws
// NumberOverflow.
class SmallSystem {
 public:
  // Whether the terms (left ones first) have no more than kSmallTerms terms
  // and neither marks nor bytes of 0x80 and above.
  static bool Fits(const std::string_view* terms, std::size_t count) {
    return count <= kSmallTerms && std::all_of(terms, terms + count, WithoutMarksOrHighBytes);
  }

  // Everything up to the solution; nothing when the elements are too many
  // for the fixed-size path.
  std::optional<BalanceCode> Solve(const std::string_view* terms, std::size_t count,
                                   std::size_t leftCount, BalanceResult& result) {
    terms_ = terms;
    count_ = count;
    leftCount_ = leftCount;
    const std::size_t n = count - 1;
    if (!Collect(0, leftCount, left_, leftSize_)) return std::nullopt;
    if (leftSize_ + 1 < n) return BalanceCode::kCannotBalance;
    Symbols right;
    std::size_t rightSize = 0;
    if (!Collect(leftCount, count, right, rightSize) || rightSize != leftSize_)
      return BalanceCode::kElementsDiffer;
    for (std::size_t e = 0; e < leftSize_; ++e) {
      bool found = false;
      for (std::size_t k = 0; k < rightSize && !found; ++k) found = right[k] == left_[e];
      if (!found) return BalanceCode::kElementsDiffer;
    }
    if (!Fill()) return BalanceCode::kCannotBalance;
    return Balance(result);
  }

 private:
  using Symbols = std::array<std::uint16_t, kSmallElements>;
  static constexpr std::size_t kWidth = kSmallTerms;  // n variables and b

  static std::uint16_t SymbolAt(std::string_view term, std::size_t i, std::size_t& length) {
    length = i + 1 < term.size() && IsLower(term[i + 1]) ? 2 : 1;
    return static_cast<std::uint16_t>((static_cast<unsigned char>(term[i]) << 8) |
                                      (length == 2 ? static_cast<unsigned char>(term[i + 1]) : 0));
  }

  // The distinct symbols of terms [from, to) in order of first appearance, as
  // CollectElements lists them; false when more than kSmallElements.
  bool Collect(std::size_t from, std::size_t to, Symbols& list, std::size_t& size) const {
    size = 0;
    for (std::size_t j = from; j < to; ++j) {
      const std::string_view term = terms_[j];
      if (term == "e") continue;
      for (std::size_t i = 0; i < term.size(); ++i) {
        if (!IsUpper(term[i])) continue;
        std::size_t length;
        const std::uint16_t symbol = SymbolAt(term, i, length);
        bool known = false;
        for (std::size_t k = 0; k < size && !known; ++k) known = list[k] == symbol;
        if (known) continue;
        if (size == kSmallElements) return false;
        list[size++] = symbol;
      }
    }
    return true;
  }

  std::size_t IndexOf(std::uint16_t symbol) const {
    std::size_t e = 0;
    while (left_[e] != symbol) ++e;
    return e;
  }

  // The multiplier of a number at `pos` (1 without one); false when too long.
  static bool FactorAt(std::string_view term, std::size_t pos, std::int64_t& factor) {
    factor = 1;
    if (pos >= term.size() || !IsDigit(term[pos])) return true;
    // One digit followed by neither a digit nor a sign: the number is that
    // digit (ReadNumber reads the same).
    if (pos + 1 == term.size() || (!IsDigit(term[pos + 1]) && !IsSign(term[pos + 1]))) {
      factor = term[pos] - '0';
      return true;
    }
    const std::optional<int> value = ReadNumber(term, pos);
    if (!value) return false;
    factor = *value;
    return true;
  }

  // The number after a position that many atoms share (after a closing
  // bracket or a dot): read once, then remembered by its position.
  struct SharedFactor {
    std::size_t pos = std::string_view::npos;
    std::int64_t value = 1;
    bool Read(std::string_view term, std::size_t at, std::int64_t& factor) {
      if (at != pos) {
        if (!FactorAt(term, at, value)) return false;
        pos = at;
      }
      factor = value;
      return true;
    }
  };

  // The first position at or after a growing start where a character stands;
  // each search resumes where the last one ended.
  struct NextOf {
    char c;
    bool searched = false;
    std::size_t at = std::string_view::npos;
    std::size_t From(std::string_view term, std::size_t start) {
      if (!searched || (at != std::string_view::npos && at < start)) {
        at = term.find(c, start);
        searched = true;
      }
      return at;
    }
  };

  // The brackets of one kind in a term, with the factor of the group the atom
  // ending before `from` lies in (1 when it lies in none): the number after
  // the first closing bracket after it, when that comes before the first
  // opening one.
  struct Group {
    NextOf open, close;
    SharedFactor shared;
    bool Factor(std::string_view term, std::size_t from, std::int64_t& factor) {
      factor = 1;
      const std::size_t closeAt = close.From(term, from);
      if (closeAt == std::string_view::npos) return true;
      const std::size_t openAt = open.From(term, from);
      if (openAt != std::string_view::npos && openAt < closeAt) return true;
      return shared.Read(term, closeAt + 1, factor);
    }
  };

  // The laws' rows: counts of each element, then the charge, signed as in
  // LawTable. False when a number is too long to read.
  bool Fill() {
    const std::size_t charge = leftSize_;
    // The rows of the laws, whole, in one go.
    std::memset(counts_.data(), 0, (charge + 1) * sizeof counts_[0]);
    for (std::size_t j = 0; j < count_; ++j) {
      const std::string_view term = terms_[j];
      std::size_t dot = std::string_view::npos;
      Group paren{{'('}, {')'}, {}}, bracket{{'['}, {']'}, {}};
      SharedFactor dotFactor;
      bool closesParen = false, closesBracket = false;
      std::size_t plus = std::string_view::npos, minus = std::string_view::npos;
      for (std::size_t i = 0; i < term.size(); ++i) {
        const char c = term[i];
        closesParen = closesParen || c == ')';
        closesBracket = closesBracket || c == ']';
        if (c == '+' && plus == std::string_view::npos) plus = i;
        if (c == '-' && minus == std::string_view::npos) minus = i;
      }
      for (std::size_t i = 0; i < term.size(); ++i) {
        const char c = term[i];
        if (c == '.') dot = i;
        if (!IsUpper(c)) continue;
        std::size_t length;
        const std::size_t e = IndexOf(SymbolAt(term, i, length));
        const std::size_t p = i + length;
        std::int64_t m, factor;
        if (!FactorAt(term, p, m)) return false;
        if (closesParen) {
          if (!paren.Factor(term, p, factor)) return false;
          MulBy(m, factor);
        }
        if (closesBracket) {
          if (!bracket.Factor(term, p, factor)) return false;
          MulBy(m, factor);
        }
        if (dot != std::string_view::npos) {
          if (!dotFactor.Read(term, dot + 1, factor)) return false;
          MulBy(m, factor);
        }
        AddTo(counts_[e][j], m);
      }
      const bool isLeft = j < leftCount_;
      if (!isLeft)
        for (std::size_t e = 0; e < leftSize_; ++e) counts_[e][j] = Negated(counts_[e][j]);
      const int c = TermChargeAt(term, plus, minus);
      counts_[charge][j] = isLeft ? c : -c;
    }
    return true;
  }

  // Row of one law, divided by its common divisor: n entries and b.
  void Row(std::size_t law, std::int64_t* row) const {
    const std::size_t n = count_ - 1;
    std::int64_t g = 0;
    for (std::size_t j = 0; j <= n; ++j) {
      row[j] = j < n ? counts_[law][j] : Negated(counts_[law][j]);
      g = GcdOf(g, row[j]);
    }
    if (g > 1)
      for (std::size_t j = 0; j <= n; ++j) row[j] /= g;
  }

  // Reduces `row` against the rows taken so far, as Echelon::Take does, and
  // takes it unless its matrix part has become all zero.
  bool Take(std::int64_t* row) {
    const std::size_t n = count_ - 1;
    std::int64_t previous = 1;
    for (std::size_t k = 0; k < rank_; ++k) {
      const std::int64_t* above = rows_[k].data();
      const std::size_t pc = pivotColumns_[k];
      const std::int64_t pivot = above[pc];
      const std::int64_t factor = row[pc];
      for (std::size_t j = 0; j <= n; ++j) {
        if (j < n && pivotRowOfColumn_[j] <= k) continue;
        EliminationStep(row[j], pivot, factor, above[j], previous);
      }
      row[pc] = 0;
      previous = above[pc];
    }
    std::size_t column = 0;
    while (column < n && (pivotRowOfColumn_[column] != kNone || row[column] == 0)) ++column;
    if (column == n) return false;
    pivotRowOfColumn_[column] = rank_;
    pivotColumns_[rank_++] = column;
    return true;
  }

  BalanceCode Balance(BalanceResult& result) {
    const std::size_t n = count_ - 1;
    const std::size_t m = leftSize_;
    const std::size_t chargeLaw = m;
    rank_ = 0;
    for (std::size_t j = 0; j < n; ++j) pivotRowOfColumn_[j] = kNone;
    // Spare laws, as SolveEquation orders them.
    std::array<std::size_t, kSmallElements + 1> spares;
    std::size_t spareCount = 0;
    for (std::size_t e = n; e < m; ++e) spares[spareCount++] = e;
    if (m >= n) spares[spareCount++] = chargeLaw;
    std::size_t nextSpare = 0;
    for (std::size_t position = 0; position < n; ++position) {
      std::size_t law = position < m ? position : chargeLaw;
      for (;;) {
        Row(law, rows_[rank_].data());
        if (Take(rows_[rank_].data())) break;
        if (nextSpare == spareCount) return BalanceCode::kCannotBalance;
        law = spares[nextSpare++];
      }
    }

    // Back-substitution, as Echelon::Solve.
    std::array<std::int64_t, kWidth> x{};
    std::int64_t d = 1;
    if (n > 0) {
      d = rows_[n - 1][pivotColumns_[n - 1]];
      for (std::size_t k = n; k-- > 0;) {
        const std::int64_t* row = rows_[k].data();
        std::int64_t s = 0;
        AddMul(s, d, row[n]);
        for (std::size_t later = k + 1; later < n; ++later) {
          const std::size_t c = pivotColumns_[later];
          SubMul(s, row[c], x[c]);
        }
        DivExact(s, row[pivotColumns_[k]]);
        x[pivotColumns_[k]] = s;
      }
      if (OddPivotOrder()) {
        for (std::size_t j = 0; j < n; ++j) x[j] = Negated(x[j]);
        d = Negated(d);
      }
    }

    // ScaleToCoprime.
    const int sign = Sign(d);
    if (sign == 0) return BalanceCode::kCannotBalance;
    for (std::size_t j = 0; j < n; ++j)
      if (Sign(x[j]) != sign) return BalanceCode::kCannotBalance;
    std::int64_t g = d;
    for (std::size_t j = 0; j < n; ++j) g = GcdOf(g, x[j]);
    for (std::size_t j = 0; j < n; ++j) {
      DivExact(x[j], g);
      x[j] = Magnitude(x[j]);
    }
    DivExact(d, g);
    x[n] = Magnitude(d);

    // Every law, also those that never became a row, must be conserved.
    for (std::size_t law = 0; law <= chargeLaw; ++law) {
      std::int64_t sum = 0;
      for (std::size_t j = 0; j <= n; ++j) AddMul(sum, counts_[law][j], x[j]);
      if (sum != 0) return BalanceCode::kCannotBalance;
    }
    Write(x.data(), result);
    return BalanceCode::kBalanced;
  }

  bool OddPivotOrder() const {
    std::array<bool, kWidth> seen{};
    return OddPermutation(pivotColumns_, count_ - 1, seen);
  }

  // The result texts as WriteTexts writes them, each put together on the
  // stack (on the heap when the terms are long) and then copied once into
  // its string's own room.
  void Write(const std::int64_t* x, BalanceResult& result) const {
    // A coefficient is at most 19 digits, with a separator after it.
    constexpr std::size_t kNumberRoom = 20;
    std::array<char, kSmallTerms * kNumberRoom> list;
    std::size_t room = count_ * kNumberRoom;
    for (std::size_t l = 0; l < count_; ++l) room += terms_[l].size();
    std::array<char, 512> stack;
    std::string heap;
    if (room > stack.size()) heap.resize(room);
    char* const balanced = room > stack.size() ? heap.data() : stack.data();
    char* b = balanced;
    char* c = list.data();
    for (std::size_t l = 0; l < count_; ++l) {
      if (l > 0) *c++ = ' ';
      const char* const number = c;
      c = std::to_chars(c, list.data() + list.size(), x[l]).ptr;
      const std::size_t digits = static_cast<std::size_t>(c - number);
      if (digits != 1 || *number != '1') {
        std::memcpy(b, number, digits);
        b += digits;
      }
      std::memcpy(b, terms_[l].data(), terms_[l].size());
      b += terms_[l].size();
      if (l + 1 == leftCount_)
        *b++ = '=';
      else if (l + 1 < count_)
        *b++ = '+';
    }
    result.BalancedText.assign(balanced, static_cast<std::size_t>(b - balanced));
    result.CoefficientText.assign(list.data(), static_cast<std::size_t>(c - list.data()));
  }

  // The arrays are left unset: each part is written before it is read.
  const std::string_view* terms_ = nullptr;
  std::size_t count_ = 0;
  std::size_t leftCount_ = 0;
  Symbols left_;
  std::size_t leftSize_ = 0;
  std::array<std::array<std::int64_t, kSmallTerms>, kSmallElements + 1> counts_;
  std::array<std::array<std::int64_t, kWidth>, kSmallTerms> rows_;
  std::array<std::size_t, kWidth> pivotColumns_;
  std::array<std::size_t, kWidth> pivotRowOfColumn_;
  std::size_t rank_ = 0;
};

// The fixed-size path on the terms; nothing when it does not apply, or when a
// value left the 64-bit range (then `overflow` is set). `fits`: the terms
// pass SmallSystem::Fits, as the caller knows.
std::optional<BalanceCode> SolveSmall(const std::string_view* terms, std::size_t count,
                                      std::size_t leftCount, bool fits, BalanceResult& result,
                                      bool& overflow) {
  if (leftCount == 0 || leftCount == count || !fits) return std::nullopt;
  try {
    SmallSystem system;
    return system.Solve(terms, count, leftCount, result);
  } catch (const NumberOverflow&) {
    overflow = true;
    return std::nullopt;
  }
}

// Splits a side into views of the text (ForEachSideTerm) after the `count`
// terms in `terms`; false when they would be more than `room`.
bool SplitSideInto(std::string_view side, std::string_view* terms, std::size_t& count,
                   std::size_t room) {
  return ForEachSideTerm(side, [&](std::string_view term) {
    if (count == room) return false;
    terms[count++] = term;
    return true;
  });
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

namespace {

// SolveBalanceWith past the fixed-size path: `overflow` says that path was
// taken and left the 64-bit range, so only mpz_class is left to try.
BalanceCode SolveGeneral(const std::vector<std::string>& left,
                         const std::vector<std::string>& right, BalanceResult& result,
                         Arithmetic arithmetic, bool overflow) {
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
  if (arithmetic == Arithmetic::kAuto && !overflow) {
    try {
      return SolveEquation<std::int64_t>(eq, result);
    } catch (const NumberOverflow&) {
      // Some value left the 64-bit range: solve again without limits.
    }
  }
  return SolveEquation<mpz_class>(eq, result);
}

}  // namespace

BalanceCode SolveBalanceWith(const std::vector<std::string>& left,
                             const std::vector<std::string>& right, BalanceResult& result,
                             Arithmetic arithmetic) {
  if (left.empty() || right.empty()) return BalanceCode::kCannotBalance;
  const std::size_t count = left.size() + right.size();
  bool overflow = false;
  if (arithmetic == Arithmetic::kAuto && count <= kSmallTerms) {
    std::array<std::string_view, kSmallTerms> terms;
    for (std::size_t j = 0; j < count; ++j)
      terms[j] = j < left.size() ? std::string_view(left[j]) : right[j - left.size()];
    if (const std::optional<BalanceCode> code =
            SolveSmall(terms.data(), count, left.size(), SmallSystem::Fits(terms.data(), count),
                       result, overflow))
      return *code;
  }
  return SolveGeneral(left, right, result, arithmetic, overflow);
}

namespace {

// Balances a text that has an "=", split into `terms` (none when they are
// more than the fixed-size storage holds). Inlined into both entries, as the
// balance was into the one entry before: called out of line, it left plain
// output of tavro-balance 3% slower.
[[gnu::always_inline]] inline BalanceCode BalanceSplit(std::string_view text,
                                                       std::span<const std::string_view> terms,
                                                       std::size_t leftCount, BalanceResult& result,
                                                       Arithmetic arithmetic) {
  bool overflow = false;
  if (arithmetic == Arithmetic::kAuto && !terms.empty() && terms.size() <= kSmallTerms) {
    // The terms are the text but for the "=" and the "+" between them: the
    // text is looked at whole, at once.
    if (const std::optional<BalanceCode> code = SolveSmall(
            terms.data(), terms.size(), leftCount, WithoutMarksOrHighBytes(text), result, overflow))
      return *code;
  }
  const std::optional<EquationSides> sides = SplitSides(text);
  return SolveGeneral(sides->left, sides->right, result, arithmetic, overflow);
}

}  // namespace

BalanceCode BalanceEquationWith(std::string_view text, BalanceResult& result,
                                Arithmetic arithmetic) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return BalanceCode::kNoEquals;
  std::array<std::string_view, kSmallTerms> terms;
  std::size_t count = 0;
  // More terms than the fixed-size storage holds go to the general solver,
  // which splits the text itself.
  if (!SplitSideInto(text.substr(0, equals), terms.data(), count, kSmallTerms))
    return BalanceSplit(text, {}, 0, result, arithmetic);
  const std::size_t leftCount = count;
  if (!SplitSideInto(text.substr(equals + 1), terms.data(), count, kSmallTerms))
    return BalanceSplit(text, {}, 0, result, arithmetic);
  return BalanceSplit(text, std::span(terms.data(), count), leftCount, result, arithmetic);
}

BalanceCode BalanceTermsWith(std::string_view text, std::span<const std::string_view> terms,
                             std::size_t leftCount, BalanceResult& result, Arithmetic arithmetic) {
  if (text.find('=') == std::string_view::npos) return BalanceCode::kNoEquals;
  return BalanceSplit(text, terms, leftCount, result, arithmetic);
}

}  // namespace tavro
