// The solver on small random systems. The fuzzer's bytes choose terms made of
// a few elements with counts and charges; the target writes them in the
// notation and balances them. Whenever a balance is reported, its coefficients
// are checked against the composition the target itself chose: every element
// and the charge must be conserved, and the coefficients have no common factor.
#include <gmpxx.h>

#include <array>
#include <map>
#include <sstream>

#include "engine/Balance.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

constexpr std::array<const char*, 8> kSymbols = {"H", "O", "C", "N", "Fe", "Cl", "S", "Na"};

struct Term {
  std::map<int, int> atoms;  // symbol index -> count
  int charge = 0;
  std::string text;
};

class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  int Next() { return pos_ < size_ ? data_[pos_++] : 0; }
  bool Done() const { return pos_ >= size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

Term MakeTerm(ByteReader& in) {
  Term term;
  const int kinds = 1 + in.Next() % 3;
  for (int k = 0; k < kinds; ++k) {
    const int symbol = in.Next() % static_cast<int>(kSymbols.size());
    const int count = 1 + in.Next() % 12;
    if (term.atoms.count(symbol)) continue;
    term.atoms[symbol] = count;
    term.text += kSymbols[symbol];
    if (count > 1) term.text += std::to_string(count);
  }
  const int charge_byte = in.Next();
  if (charge_byte % 4 == 0) {
    const int magnitude = 1 + (charge_byte / 4) % 3;
    const bool negative = (charge_byte / 16) % 2;
    term.charge = negative ? -magnitude : magnitude;
    term.text += std::to_string(magnitude);
    term.text += negative ? '-' : '+';
  }
  return term;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteReader in(data, size);
  const int left_count = 1 + in.Next() % 3;
  const int right_count = 1 + in.Next() % 3;
  std::vector<Term> terms;
  for (int i = 0; i < left_count + right_count; ++i) terms.push_back(MakeTerm(in));

  std::vector<std::string> left, right;
  for (int i = 0; i < left_count + right_count; ++i) {
    (i < left_count ? left : right).push_back(terms[i].text);
  }
  tavro::BalanceResult result;
  if (tavro::SolveBalance(left, right, result) != tavro::BalanceCode::kBalanced) return 0;

  std::istringstream numbers(result.CoefficientText);
  std::vector<mpz_class> coefficients;
  std::string word;
  while (numbers >> word) coefficients.emplace_back(word);
  FUZZ_CHECK(coefficients.size() == terms.size());

  mpz_class common = 0;
  std::map<int, mpz_class> atoms;  // left minus right, per symbol
  mpz_class charge = 0;
  for (std::size_t i = 0; i < terms.size(); ++i) {
    FUZZ_CHECK(coefficients[i] > 0);
    common = gcd(common, coefficients[i]);
    const int sign = static_cast<int>(i) < left_count ? 1 : -1;
    for (const auto& [symbol, count] : terms[i].atoms) {
      atoms[symbol] += sign * coefficients[i] * count;
    }
    charge += sign * coefficients[i] * terms[i].charge;
  }
  FUZZ_CHECK(common == 1);
  for (const auto& [symbol, difference] : atoms) FUZZ_CHECK(difference == 0);
  FUZZ_CHECK(charge == 0);
  return 0;
}
