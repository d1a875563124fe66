#pragma once
// The exact integer solver behind SolveBalance.
//
// The system: one variable per term except the last right one, whose
// coefficient (the scale) is set to the determinant so that every variable is
// an integer. Row i holds the counts of one conserved quantity (an element or
// the charge): the counts in the left terms, the negated counts in the other
// right terms; b[i] is its count in the last right term.
//
// Rows are taken one at a time into fraction-free (Bareiss) echelon form, so
// every stored value is a minor of the taken rows and every division is
// exact; the determinant and Cramer's values come out of it by
// back-substitution, never by cofactor expansion, at a cost on the order of
// n^3 operations for n variables.
//
// Numbers are exact. An equation of up to kSmallTerms terms and
// kSmallElements elements, without marks and double-byte characters, is
// solved in fixed-size storage with checked 64-bit integers and allocates
// nothing but its result texts; a larger one with checked 64-bit integers in
// vectors. Either starts the whole solution again with mpz_class (GMP) the
// moment a value would leave the 64-bit range, so no count, determinant or
// coefficient ever overflows or turns into a wrong answer.

#include <gmpxx.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Balance.h"

namespace tavro {

// A matrix stored row by row.
using Matrix = std::vector<std::vector<mpz_class>>;

// The most terms and distinct elements of an equation solved in fixed-size
// storage.
inline constexpr std::size_t kSmallTerms = 16;
inline constexpr std::size_t kSmallElements = 16;

// Which numbers SolveBalance computes with. kAuto starts with checked 64-bit
// integers (in fixed-size storage when the equation is small enough) and
// redoes the whole solution with mpz_class the moment a value would not fit;
// kBigOnly uses mpz_class throughout. Both give the same results; the choice
// exists for tests and benchmarks.
enum class Arithmetic { kAuto, kBigOnly };

// BalanceEquation and SolveBalance with a chosen arithmetic.
[[nodiscard]] BalanceCode BalanceEquationWith(std::string_view text, BalanceResult& result,
                                              Arithmetic arithmetic);
// BalanceEquationTerms with a chosen arithmetic.
[[nodiscard]] BalanceCode BalanceTermsWith(std::string_view text,
                                           std::span<const std::string_view> terms,
                                           std::size_t leftCount, BalanceResult& result,
                                           Arithmetic arithmetic);
[[nodiscard]] BalanceCode SolveBalanceWith(const std::vector<std::string>& left,
                                           const std::vector<std::string>& right,
                                           BalanceResult& result, Arithmetic arithmetic);

}  // namespace tavro
