/*
 * Tests the exact integer algebra in SolverDetail: Gcd, Determinant, SolveCramer and ReduceRows,
 * all over mpz_class so no entry can overflow. ExpandedDeterminant is an independent reference,
 * and matrices from seeded generators compare the two paths. SolveCramer returns a positive scale
 * and fills a vector of positive integers, or returns 0 and leaves the vector as it was.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/SolverDetail.h"

namespace tavro {
namespace {

// Cofactor expansion along the first row: slow, but an independent check of
// the elimination on small matrices.
mpz_class ExpandedDeterminant(const Matrix& m) {
  // Size 0 gives 1, the empty product, matching Determinant on an empty matrix. The recursion
  // grows factorially, so it is used only up to 6×6.
  const std::size_t n = m.size();
  if (n == 0) return 1;
  if (n == 1) return m[0][0];
  mpz_class sum = 0;
  for (std::size_t col = 0; col < n; ++col) {
    Matrix minor;
    for (std::size_t r = 1; r < n; ++r) {
      std::vector<mpz_class> row;
      for (std::size_t c = 0; c < n; ++c)
        if (c != col) row.push_back(m[r][c]);
      minor.push_back(row);
    }
    mpz_class term = m[0][col] * ExpandedDeterminant(minor);
    // Signs alternate along the first row: plus for even columns, minus for odd ones.
    sum += col % 2 == 0 ? term : mpz_class(-term);
  }
  return sum;
}

Matrix RandomMatrix(std::mt19937& rng, std::size_t n, int low, int high) {
  std::uniform_int_distribution<int> entry(low, high);
  Matrix m(n, std::vector<mpz_class>(n));
  for (auto& row : m)
    for (auto& v : row) v = entry(rng);
  return m;
}

TEST(Gcd, Table) {
  struct Case {
    mpz_class a, b, gcd;
  };
  const mpz_class big("123456789012345678901234567890");
  // Gcd is never negative, and Gcd(0, 0) is 0.
  for (const Case& c : {Case{0, 0, 0}, Case{-7, 0, 7}, Case{0, 5, 5}, Case{-12, 18, 6},
                        Case{12, -18, 6}, Case{7, 13, 1}, Case{big * 6, big * 4, big * 2}})
    EXPECT_EQ(Gcd(c.a, c.b), c.gcd) << c.a << " " << c.b;
}

TEST(Determinant, Table) {
  struct Case {
    const char* name;
    Matrix m;
    mpz_class det;
  };
  // A zero leading entry forces a row swap, which flips the sign; {{0,1},{1,0}} has determinant
  // −1.
  const Case cases[] = {
      {"Single", {{-5}}, -5},
      {"WaterRows", {{2, 0}, {0, 2}}, 4},
      {"ZeroLeadingEntryNeedsPivot", {{0, 1}, {1, 0}}, -1},
      {"ZeroLeadingEntryThree", {{0, 2, 1}, {1, 0, 3}, {4, 1, 0}}, 25},
      {"DependentRows", {{1, 2, 3}, {2, 4, 6}, {1, 0, 1}}, 0},
      {"SumOfRows", {{1, 0, 1}, {0, 1, 1}, {1, 1, 2}}, 0},
      {"ZeroRow", {{1, 2}, {0, 0}}, 0},
      {"Empty", {}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(Determinant(c.m), c.det) << c.name;
}

TEST(Determinant, AgreesWithCofactorExpansion) {
  std::mt19937 rng(20261213);
  for (std::size_t n = 1; n <= 6; ++n) {
    for (int trial = 0; trial < 40; ++trial) {
      // Small ranges give many zero entries and singular matrices.
      Matrix m = RandomMatrix(rng, n, trial % 2 ? -2 : -9, trial % 2 ? 2 : 9);
      EXPECT_EQ(Determinant(m), ExpandedDeterminant(m)) << "n=" << n << " trial " << trial;
    }
  }
}

TEST(Determinant, LargeEntriesStayExact) {
  const mpz_class big("1000000000000000000000");  // 10^21
  Matrix m{{big, 1}, {1, big}};
  // The answer is 10^42 − 1, which no 64-bit integer holds; the result must still be exact.
  EXPECT_EQ(Determinant(m), big * big - 1);
}

struct CramerCase {
  const char* name;
  Matrix a;
  std::vector<mpz_class> b;
  mpz_class scale;
  std::vector<mpz_class> x;
};

class SolveCramerTest : public testing::TestWithParam<CramerCase> {};

TEST_P(SolveCramerTest, Solves) {
  const CramerCase& c = GetParam();
  // x starts as {99} so a failed solve can be seen to leave it unchanged.
  std::vector<mpz_class> x{99};
  EXPECT_EQ(SolveCramer(c.a, c.b, x), c.scale);
  EXPECT_EQ(x, c.x);  // left alone on failure
}

// In Water, D = 4, det(A_0) = 4 and det(A_1) = 2. Dividing by the Gcd 2 gives scale 2 and x = {2,
// 1}. In NegativeVariable, D = 1 but det(A_0) = −1, so the result is 0.
INSTANTIATE_TEST_SUITE_P(
    Table, SolveCramerTest,
    testing::Values(CramerCase{"Water", {{2, 0}, {0, 2}}, {2, 1}, 2, {2, 1}},
                    CramerCase{"IronCharge", {{1, 0}, {3, -1}}, {1, 2}, 1, {1, 1}},
                    CramerCase{"Permanganate",
                               {{1, 0, 0, -1, 0},
                                {4, 0, 0, 0, 0},
                                {0, 1, 0, 0, -1},
                                {0, 0, 1, 0, 0},
                                {-1, 2, 1, -2, -3}},
                               {0, 1, 0, 2, 0},
                               4,
                               {1, 5, 8, 1, 5}},
                    CramerCase{"ZeroDeterminant", {{1, 1}, {2, 2}}, {1, 2}, 0, {99}},
                    CramerCase{"NegativeVariable", {{1, -1}, {2, -1}}, {1, 0}, 0, {99}},
                    CramerCase{"ZeroVariable", {{1, 0}, {0, 1}}, {0, 1}, 0, {99}},
                    CramerCase{"NeedsPivot", {{0, 1}, {1, 0}}, {3, 2}, 1, {2, 3}}),
    [](const testing::TestParamInfo<CramerCase>& info) { return std::string(info.param.name); });

TEST(SolveCramer, AgreesWithCramersRuleByExpansion) {
  std::mt19937 rng(7);
  int solved = 0;
  for (std::size_t n = 1; n <= 5; ++n) {
    for (int trial = 0; trial < 200; ++trial) {
      Matrix a = RandomMatrix(rng, n, -4, 6);
      std::vector<mpz_class> b(n);
      std::uniform_int_distribution<int> entry(0, 5);
      for (auto& v : b) v = entry(rng);
      // Expected: D and det(A_i), the sign test, then division by the GCD.
      const mpz_class d = ExpandedDeterminant(a);
      std::vector<mpz_class> xi(n);
      // Each det(A_i) must have the sign of a nonzero D. A zero det(A_i) also fails this, since
      // its sign differs from D's.
      bool positive = d != 0;
      for (std::size_t i = 0; i < n; ++i) {
        Matrix ai = a;
        for (std::size_t r = 0; r < n; ++r) ai[r][i] = b[r];
        xi[i] = ExpandedDeterminant(ai);
        if (sgn(xi[i]) != sgn(d)) positive = false;
      }
      std::vector<mpz_class> x;
      const mpz_class scale = SolveCramer(a, b, x);
      if (!positive) {
        EXPECT_EQ(scale, 0);
        continue;
      }
      ++solved;
      mpz_class g = d;
      for (const auto& v : xi) g = Gcd(g, v);
      // The scale is |D/g| and each x_i is |det(A_i)/g|, so x divided by the scale solves A·x = b
      // in the smallest integers.
      EXPECT_EQ(scale, abs(d / g));
      ASSERT_EQ(x.size(), n);
      for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(x[i], abs(xi[i] / g));
    }
  }
  EXPECT_GT(solved, 20);  // the random systems do reach the success path
}

TEST(ReduceRows, ProportionalRowFoundAfterDivision) {
  // Na2SO4+BaCl2=BaSO4+NaCl: rows Na, S, O.
  Matrix a{{2, 0, 0}, {1, 0, -1}, {4, 0, -4}};
  std::vector<mpz_class> b{1, 0, 0};
  // Each row is divided by the Gcd of its entries and its b entry before the rows are compared.
  // Row 2, {4,0,−4} with b 0, becomes {1,0,−1}, the same as row 1, so index 2 is returned; −1
  // means no row depends on earlier ones.
  EXPECT_EQ(ReduceRows(a, b), 2);
  EXPECT_EQ(a[2], (std::vector<mpz_class>{1, 0, -1}));
  // Row 0 was divided by Gcd(1, 2, 0, 0) = 1, so it stays.
  EXPECT_EQ(a[0], (std::vector<mpz_class>{2, 0, 0}));
}

TEST(ReduceRows, Table) {
  struct Case {
    const char* name;
    Matrix a;
    std::vector<mpz_class> b;
    int found;
  };
  const Case cases[] = {
      {"Independent", {{2, 0}, {0, 2}}, {2, 1}, -1},
      {"SumOfEarlierRows", {{1, 0, 0}, {0, 1, -1}, {1, 1, -1}}, {1, 0, 0}, 2},
      {"ZeroRow", {{0, 0}, {1, 1}}, {0, 1}, 0},
      {"ZeroMatrixPartOnly", {{1, 0}, {0, 0}}, {0, 3}, 1},
      {"EqualRowsDifferentB", {{1, 2}, {1, 2}}, {1, 5}, 1},
      {"FirstOfSeveral", {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}}, {0, 0, 0}, 1},
  };
  // EqualRowsDifferentB and ZeroMatrixPartOnly show that only the matrix part decides, whatever b
  // holds.
  for (Case c : cases) EXPECT_EQ(ReduceRows(c.a, c.b), c.found) << c.name;
}

TEST(ReduceRows, LaterRowsStayUndivided) {
  Matrix a{{1, 1, 0}, {2, 2, 0}, {4, 8, 4}};
  std::vector<mpz_class> b{0, 0, 4};
  // Scanning stops at the first dependent row. Row 1 is found, and row 2 and its b entry are left
  // as given.
  EXPECT_EQ(ReduceRows(a, b), 1);
  EXPECT_EQ(a[2], (std::vector<mpz_class>{4, 8, 4}));
  EXPECT_EQ(b[2], 4);
}

}  // namespace
}  // namespace tavro
