#pragma once
// Formula analysis: the elements, atom counts and charge of one term, read
// straight from its text by fixed scanning rules.
//
// Notation read here (terms as normalization leaves them, e.g. Ca3(PO4)2,
// K4[Fe(CN)6], CuSO4.5H2O, Fe3+, SO42-, e):
//  - An element symbol is an upper-case letter with at most one lower-case
//    letter after it. Only ASCII letters and digits have a class; bytes of
//    0x80 and above (halves of Chinese characters) are never part of a symbol
//    or a number.
//  - A charge is a final "+" or "-" with at most one magnitude digit before
//    it: Fe3+ is 3, SO42- is -2, NH41+ is ammonium (NH4+ reads as NH, charge 4).
//  - A group ( ) or [ ] multiplies by the number after its closing bracket;
//    only the first closing bracket of each kind after an atom counts, so a
//    ( ) group may stand inside a [ ] group but not inside another ( ) group.
//  - A dot multiplies what follows it, up to the next dot, by the number after
//    it (CuSO4.5H2O).
//  - "/" and the character after it are a mark (state /g /s, bond /- /= /_),
//    not part of the formula.
//
// Numbers: a number whose value exceeds kMaxNumber (the largest signed 32-bit
// integer; leading zeros do not count) is too long to read. Functions that would have to read
// one say so instead of returning a value, and the balance then answers -2.

#include <gmpxx.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavro {

inline constexpr int kMaxNumber = 2147483647;

// The distinct element symbols of one side, in order of first appearance.
using ElementList = std::vector<std::string>;

// Charge of a term, -9 to 9. The electron "e" (after any leading digits) is
// -1. Decided by the first "+" of the term, else the first "-": 0 when the
// sign follows a "/", else the one digit before it with the sign, else 1
// with the sign.
int TermCharge(std::string_view term);

// TermCharge for a caller that already knows where the term's first "+" and
// its first "-" stand (std::string_view::npos for none).
int TermChargeAt(std::string_view term, std::size_t plus, std::size_t minus);

// The number whose first digit stands at `pos`: the longest digit run there,
// less its last digit when that digit is a charge magnitude (followed by a
// sign that ends the term or is followed by another sign). 1 when no digit
// remains. std::nullopt when the number is too long to read.
std::optional<int> ReadNumber(std::string_view term, std::size_t pos);

// Number of atoms of `symbol` (one or two letters) in `term`, 0 if none.
// std::nullopt when a number that would enter the count is too long to read.
std::optional<mpz_class> CountAtoms(std::string_view term, std::string_view symbol);

// The terms as the formula rules read them. The second byte of a code page
// 936 double-byte character (text/CharClass.h) may have the value of an ASCII letter or bracket
// ("\x81\x43" holds a "C"); it belongs to its character, so both bytes become 0x80, a byte of no
// class, before any element, count or charge is read.
std::vector<std::string> FormulaBytes(const std::vector<std::string>& terms);

// Writes the distinct element symbols of `terms` into `list` (emptied first)
// and returns their number. A term that is exactly "e" adds nothing; marks
// are skipped.
int CollectElements(const std::vector<std::string>& terms, ElementList& list);

// True when `symbol` equals one of the first `count` records of `list`.
bool HasElement(const ElementList& list, std::size_t count, std::string_view symbol);

// True when each of the first `m` symbols of `left` is among the first `m`
// symbols of `right`.
bool SameElements(const ElementList& left, const ElementList& right, std::size_t m);

}  // namespace tavro
