#pragma once
// The fixed texts shown for a failed balance, in UTF-8. The window program and
// the command line show the same words.

#include <string_view>

#include "engine/Balance.h"

namespace tavro {

// The message for a failure code (-1, -2, -3); any other failure reads as -2.
constexpr std::string_view BalanceMessage(BalanceCode code) {
  switch (code) {
    case BalanceCode::kElementsDiffer:
      return "方程式左右两边元素不守恒！";
    case BalanceCode::kNoEquals:
      return "输入格式有误！";
    default:
      return "Sorry！我不会配平这个方程式!";
  }
}

}  // namespace tavro
