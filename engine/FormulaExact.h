#pragma once
// CountAtoms in either exact number type of engine/Exact.h, for the solver.
// Internal to the engine.

#include <string_view>

namespace tavro::exact {

// Writes the count of `symbol` in `term` to `total`. Returns false when a
// number is too long to read; the std::int64_t form throws NumberOverflow
// when the count would not fit. Instantiated for std::int64_t and mpz_class.
template <class Num>
bool CountAtomsAs(std::string_view term, std::string_view symbol, Num& total);

}  // namespace tavro::exact
