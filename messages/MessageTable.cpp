/*
 * Holds every message as a Chinese and English pair in a single array built by expanding
 * MessageTable.inc, and looks it up by the numeric value of MessageId. Each id's value must
 * therefore equal its row in that file. Fill substitutes numbered placeholders, and JoinedNames
 * joins a list with the language's name separator.
 */
#include "messages/MessageTable.h"

#include <array>

namespace tavro {
namespace {

constexpr Bilingual kTable[] = {
#define TAVRO_MESSAGE(name, chinese, english) Bilingual{chinese, english},
#include "messages/MessageTable.inc"
#undef TAVRO_MESSAGE
};

}  // namespace

std::span<const Bilingual> MessageTable() { return kTable; }

std::string_view Say(MessageId id, Language language) {
  return kTable[static_cast<std::size_t>(id)].In(language);
}

std::string Fill(MessageId id, Language language, std::initializer_list<std::string_view> args) {
  const std::string_view text = Say(id, language);
  std::string out;
  out.reserve(text.size() + 32);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // "%" followed by 1 to 9 takes that argument: "%2 of %1" with {"a","b"} gives "b of a". A
    // number past the last argument inserts nothing, and any other "%" is copied as it is.
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const auto n = static_cast<std::size_t>(text[i + 1] - '1');
      if (n < args.size()) out += *(args.begin() + n);
      ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}

std::string JoinedNames(std::span<const std::string> items, Language language) {
  std::string out;
  for (const std::string& item : items) {
    if (!out.empty()) out += Say(MessageId::kJoinNames, language);
    out += item;
  }
  return out;
}

}  // namespace tavro
