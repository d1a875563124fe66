#pragma once
// Exact integer arithmetic for the engine, in two flavours with the same
// function names so that the formula reader and the solver can be written
// once as templates:
//  - mpz_class: unbounded, never overflows;
//  - std::int64_t: fast, but every operation checks its range and throws
//    NumberOverflow when a result would not fit. The solver catches it and
//    starts the whole solution again with mpz_class, so an overflow can never
//    turn into a wrong answer.
// This header is internal to the engine.

#include <gmpxx.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace tavro::exact {

struct NumberOverflow {};

__extension__ using Int128 = __int128;

inline std::int64_t Narrow(Int128 v) {
  if (v > std::numeric_limits<std::int64_t>::max() || v < std::numeric_limits<std::int64_t>::min())
    throw NumberOverflow{};
  return static_cast<std::int64_t>(v);
}

// acc += v
inline void AddTo(std::int64_t& acc, std::int64_t v) {
  if (__builtin_add_overflow(acc, v, &acc)) throw NumberOverflow{};
}
inline void AddTo(mpz_class& acc, const mpz_class& v) { acc += v; }

// acc *= v
inline void MulBy(std::int64_t& acc, std::int64_t v) {
  if (__builtin_mul_overflow(acc, v, &acc)) throw NumberOverflow{};
}
inline void MulBy(mpz_class& acc, const mpz_class& v) { acc *= v; }
inline void MulBy(mpz_class& acc, long v) { acc *= v; }

// acc += a * b
inline void AddMul(std::int64_t& acc, std::int64_t a, std::int64_t b) {
  std::int64_t p;
  if (__builtin_mul_overflow(a, b, &p) || __builtin_add_overflow(acc, p, &acc))
    throw NumberOverflow{};
}
inline void AddMul(mpz_class& acc, const mpz_class& a, const mpz_class& b) {
  mpz_addmul(acc.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
}

// acc -= a * b
inline void SubMul(std::int64_t& acc, std::int64_t a, std::int64_t b) {
  std::int64_t p;
  if (__builtin_mul_overflow(a, b, &p) || __builtin_sub_overflow(acc, p, &acc))
    throw NumberOverflow{};
}
inline void SubMul(mpz_class& acc, const mpz_class& a, const mpz_class& b) {
  mpz_submul(acc.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
}

// One fraction-free elimination step: v = (pivot * v - factor * above) / previous,
// where the division is known to be exact.
inline void EliminationStep(std::int64_t& v, std::int64_t pivot, std::int64_t factor,
                            std::int64_t above, std::int64_t previous) {
  std::int64_t p, q, r;
  if (!__builtin_mul_overflow(pivot, v, &p) && !__builtin_mul_overflow(factor, above, &q) &&
      !__builtin_sub_overflow(p, q, &r)) {
    // Most steps of a small system divide by 1 or give 0; a division costs
    // more than all the rest of the step.
    if (previous == 1 || r == 0) {
      v = r;
      return;
    }
    if (r == std::numeric_limits<std::int64_t>::min() && previous == -1) throw NumberOverflow{};
    v = r / previous;
    return;
  }
  v = Narrow((Int128{pivot} * v - Int128{factor} * above) / previous);
}
inline void EliminationStep(mpz_class& v, const mpz_class& pivot, const mpz_class& factor,
                            const mpz_class& above, const mpz_class& previous) {
  mpz_mul(v.get_mpz_t(), v.get_mpz_t(), pivot.get_mpz_t());
  mpz_submul(v.get_mpz_t(), factor.get_mpz_t(), above.get_mpz_t());
  mpz_divexact(v.get_mpz_t(), v.get_mpz_t(), previous.get_mpz_t());
}

// v /= d, known to be exact; d is not 0.
inline void DivExact(std::int64_t& v, std::int64_t d) {
  if (v == std::numeric_limits<std::int64_t>::min() && d == -1) throw NumberOverflow{};
  v /= d;
}
inline void DivExact(mpz_class& v, const mpz_class& d) {
  mpz_divexact(v.get_mpz_t(), v.get_mpz_t(), d.get_mpz_t());
}

inline int Sign(std::int64_t v) { return (v > 0) - (v < 0); }
inline int Sign(const mpz_class& v) { return sgn(v); }

inline std::int64_t Negated(std::int64_t v) {
  if (v == std::numeric_limits<std::int64_t>::min()) throw NumberOverflow{};
  return -v;
}
inline mpz_class Negated(const mpz_class& v) { return -v; }

inline std::int64_t Magnitude(std::int64_t v) { return v < 0 ? Negated(v) : v; }
inline mpz_class Magnitude(const mpz_class& v) { return abs(v); }

// Greatest common divisor, never negative; 0 only when both are 0.
// Binary GCD: shifts and subtractions instead of divisions.
inline std::int64_t GcdOf(std::int64_t a, std::int64_t b) {
  std::uint64_t x = a < 0 ? 0 - static_cast<std::uint64_t>(a) : static_cast<std::uint64_t>(a);
  std::uint64_t y = b < 0 ? 0 - static_cast<std::uint64_t>(b) : static_cast<std::uint64_t>(b);
  if (x == 0 || y == 0) {
    x |= y;
  } else {
    const int shift = std::countr_zero(x | y);
    x >>= std::countr_zero(x);
    do {
      y >>= std::countr_zero(y);
      if (x > y) std::swap(x, y);
      y -= x;
    } while (y != 0);
    x <<= shift;
  }
  if (x > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    throw NumberOverflow{};
  return static_cast<std::int64_t>(x);
}
inline mpz_class GcdOf(const mpz_class& a, const mpz_class& b) { return gcd(a, b); }

inline std::string DecimalText(std::int64_t v) { return std::to_string(v); }
inline std::string DecimalText(const mpz_class& v) { return v.get_str(); }

}  // namespace tavro::exact
