#pragma once
// Completion of ionic equations written without their water and their H+ or
// OH-: the species of the chosen medium are added as unknowns free of sign,
// and each lands on the side its sign calls for.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Balance.h"

namespace tavro {

enum class Medium {
  kAcidic,    // adds H+ and H2O
  kAlkaline,  // adds OH1- and H2O
  kNeutral,   // adds H2O
};

enum class CompletionCode {
  kCompleted,           // exactly one completion; the Completion is filled
  kNoCompletion,        // no balance gives every typed term a positive coefficient
  kSeveralCompletions,  // more than one: the added species leave the coefficients free
  kFormat,              // no "=", or a number too long to read
  kTooLarge,            // the completed equation is too large for the balancer
};

struct Completion {
  // The completed equation without coefficients: the typed terms in their
  // order, each added species that takes part at the end of its side
  // (e.g. "MnO41-+Fe2++H+=Mn2++Fe3++H2O").
  std::string text;
  BalanceResult balanced;  // BalanceEquation's texts for it
};

// Completes a normalized equation text (as BalanceEquation takes it) in a
// medium. An added species that is already typed (either side) is not added
// again. On kCompleted fills `completion`; otherwise leaves it as it was.
[[nodiscard]] CompletionCode CompleteEquation(std::string_view text, Medium medium,
                                              Completion& completion);

// The species a medium adds, in the order they are added: H+ and H2O,
// OH1- and H2O, or H2O alone.
std::vector<std::string> MediumSpecies(Medium medium);

}  // namespace tavro
