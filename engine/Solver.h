#pragma once
// The exact integer solver behind SolveBalance.
//
// The system: one variable per term except the last right one, whose
// coefficient (the scale) is set to the determinant so that every variable is
// an integer. Row i of A holds the counts of one conserved quantity (an element
// or the charge): the counts in the left terms, the negated counts in the
// other right terms; b[i] is its count in the last right term.
//
// All numbers are exact (mpz_class): no count, determinant or coefficient can
// overflow. Determinants and Cramer's values are computed by fraction-free
// (Bareiss) elimination, never by cofactor expansion, so an n-variable system
// costs on the order of n^3 operations.

#include <gmpxx.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/Balance.h"

namespace tavro {

// A square matrix stored row by row.
using Matrix = std::vector<std::vector<mpz_class>>;

// Greatest common divisor, never negative; 0 only when both are 0.
mpz_class Gcd(const mpz_class& a, const mpz_class& b);

// For each row i in order: divides row i of `a` and b[i] by their common
// divisor, then returns i when the row's matrix part is all zero or depends
// linearly on rows 0 .. i-1 (b is not part of the test). Later rows stay
// undivided. Returns -1 when all rows are independent.
int ReduceRows(Matrix& a, std::vector<mpz_class>& b);

// Determinant of a square matrix (1 for the empty matrix).
mpz_class Determinant(const Matrix& m);

// Solves A x = b * D for D = det A, i.e. x[i] = det(A with column i replaced
// by b). Returns 0 when D is 0 or some x[i] is 0 or of the other sign than D
// (a term would need a zero or negative coefficient). Otherwise divides D and
// every x[i] by their common divisor, makes them positive, writes them to `x`
// (n entries) and returns the scale |D / g|.
mpz_class SolveCramer(const Matrix& a, const std::vector<mpz_class>& b, std::vector<mpz_class>& x);

// Which numbers SolveBalance computes with. kAuto starts with checked 64-bit
// integers and redoes the whole solution with mpz_class the moment a value
// would not fit; kBigOnly uses mpz_class throughout. Both give the same
// results; the choice exists for tests and benchmarks.
enum class Arithmetic { kAuto, kBigOnly };

// BalanceEquation and SolveBalance with a chosen arithmetic.
[[nodiscard]] BalanceCode BalanceEquationWith(std::string_view text, BalanceResult& result,
                                              Arithmetic arithmetic);
[[nodiscard]] BalanceCode SolveBalanceWith(const std::vector<std::string>& left,
                                           const std::vector<std::string>& right,
                                           BalanceResult& result, Arithmetic arithmetic);

}  // namespace tavro
