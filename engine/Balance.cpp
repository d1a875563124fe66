#include "engine/Balance.h"

namespace tavro {

int BalanceEquation(std::string_view text, BalanceResult& result) {
  (void)result;
  if (text.find('=') == std::string_view::npos) return kNoEquals;
  return kCannotBalance;
}

int SolveBalance(const std::vector<std::string>&, const std::vector<std::string>&, BalanceResult&) {
  return kCannotBalance;
}

}  // namespace tavro
