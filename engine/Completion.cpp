#include "engine/Completion.h"

#include <vector>

#include "engine/Conservation.h"

namespace tavro {
namespace {

// The column of a term in the system, negated for a right term so that it
// reads as the term's own counts.
std::vector<mpz_class> OwnCounts(const ConservationSystem& system, std::size_t term) {
  std::vector<mpz_class> column;
  for (const std::vector<mpz_class>& law : system.laws)
    column.push_back(system.IsLeft(term) ? law[term] : mpz_class(-law[term]));
  return column;
}

// True when some solution of the system gives every one of the first
// `typed` unknowns a positive value, the others taking any sign. Their
// values range over the projection of the kernel onto the typed unknowns;
// that projection is itself the kernel of the vectors orthogonal to it.
bool TypedCanBePositive(const std::vector<IntVector>& kernel, std::size_t typed, bool& searched) {
  Matrix projection;
  for (const IntVector& v : kernel) projection.emplace_back(v.begin(), v.begin() + typed);
  Matrix orthogonal;
  for (IntVector& v : KernelBasis(projection, typed)) orthogonal.push_back(std::move(v));
  std::vector<IntVector> balances;
  std::size_t budget = kSearchBudget;
  return AllTermsBalance(orthogonal, typed, balances, budget, searched);
}

}  // namespace

CompletionCode CompleteEquation(std::string_view text, Medium medium, Completion& completion) {
  ConservationSystem typed;
  if (ReadConservation(text, typed) != ReadCode::kRead) return CompletionCode::kFormat;
  // The completed equation has at least the typed terms, so past the
  // balancer's bound it is refused in the end; the kernel search on the way
  // grows steeply with the terms, so refuse before it.
  if (typed.Terms() > kMaxBalanceTerms) return CompletionCode::kTooLarge;

  // The added species go after the typed ones, all as left terms; a negative
  // value then puts one on the right.
  std::vector<std::string> left = typed.left;
  std::vector<std::string> added;
  for (const std::string& species : MediumSpecies(medium)) {
    ConservationSystem probe;
    std::vector<std::string> withSpecies = typed.left;
    withSpecies.push_back(species);
    if (ReadConservation(withSpecies, typed.right, probe) != ReadCode::kRead)
      return CompletionCode::kFormat;
    const std::size_t at = typed.left.size();
    const std::vector<mpz_class> counts = OwnCounts(probe, at);
    bool present = false;
    for (std::size_t j = 0; j < probe.Terms() && !present; ++j)
      present = j != at && OwnCounts(probe, j) == counts;
    if (!present) added.push_back(species);
  }
  for (const std::string& species : added) left.push_back(species);

  // Unknowns: typed left terms, added species, typed right terms. Reorder the
  // columns so that the typed terms come first.
  ConservationSystem system;
  if (ReadConservation(left, typed.right, system) != ReadCode::kRead)
    return CompletionCode::kFormat;
  const std::size_t typedLeft = typed.left.size();
  const std::size_t typedCount = typed.Terms();
  std::vector<std::size_t> order;
  for (std::size_t j = 0; j < typedLeft; ++j) order.push_back(j);
  for (std::size_t j = typedLeft + added.size(); j < system.Terms(); ++j) order.push_back(j);
  for (std::size_t a = 0; a < added.size(); ++a) order.push_back(typedLeft + a);
  Matrix laws(system.laws.size(), std::vector<mpz_class>(order.size()));
  for (std::size_t i = 0; i < laws.size(); ++i)
    for (std::size_t k = 0; k < order.size(); ++k) laws[i][k] = system.laws[i][order[k]];

  const std::vector<IntVector> kernel = KernelBasis(laws, order.size());
  if (kernel.empty()) return CompletionCode::kNoCompletion;
  if (kernel.size() > 1) {
    bool searched = false;
    if (TypedCanBePositive(kernel, typedCount, searched))
      return CompletionCode::kSeveralCompletions;
    return searched ? CompletionCode::kNoCompletion : CompletionCode::kTooLarge;
  }
  const IntVector& v = kernel[0];
  // The kernel vector's first entry is positive, so every typed entry must be.
  for (std::size_t k = 0; k < typedCount; ++k)
    if (sgn(v[k]) <= 0) return CompletionCode::kNoCompletion;

  std::vector<std::string> newLeft = typed.left;
  std::vector<std::string> newRight = typed.right;
  for (std::size_t a = 0; a < added.size(); ++a) {
    const int sign = sgn(v[typedCount + a]);
    if (sign > 0) newLeft.push_back(added[a]);
    if (sign < 0) newRight.push_back(added[a]);
  }
  auto joined = [](const std::vector<std::string>& terms) {
    std::string out;
    for (std::size_t i = 0; i < terms.size(); ++i) out += (i > 0 ? "+" : "") + terms[i];
    return out;
  };
  Completion result;
  result.text = joined(newLeft) + "=" + joined(newRight);
  if (BalanceEquation(result.text, result.balanced) != BalanceCode::kBalanced)
    return CompletionCode::kTooLarge;
  completion = std::move(result);
  return CompletionCode::kCompleted;
}

std::vector<std::string> MediumSpecies(Medium medium) {
  switch (medium) {
    case Medium::kAcidic:
      return {"H+", "H2O"};
    case Medium::kAlkaline:
      return {"OH1-", "H2O"};
    case Medium::kNeutral:
      return {"H2O"};
  }
  return {};
}

}  // namespace tavro
