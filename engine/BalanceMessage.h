#pragma once
// The fixed texts shown for a failed balance, in UTF-8. The window program and
// the command line show the same words.

#include <string_view>

#include "engine/Balance.h"
#include "text/Language.h"

namespace tavro {

// The message for a failure code (-1, -2, -3); any other failure reads as -2.
constexpr std::string_view BalanceMessage(BalanceCode code,
                                          Language language = Language::kChinese) {
  switch (code) {
    case BalanceCode::kElementsDiffer:
      return Bilingual{"方程式左右两边元素不守恒！", "The two sides do not hold the same elements!"}
          .In(language);
    case BalanceCode::kNoEquals:
      return Bilingual{"输入格式有误！", "The input is not written right!"}.In(language);
    default:
      return Bilingual{"Sorry！我不会配平这个方程式!", "Sorry! I cannot balance this equation!"}.In(
          language);
  }
}

}  // namespace tavro
