#pragma once
// The steps of the solver on their own, for the solver and its tests: the
// elimination that SolveBalance uses, on a given square system of mpz_class.

#include <gmpxx.h>

#include <vector>

#include "engine/Solver.h"

namespace tavro {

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

}  // namespace tavro
