#pragma once
// Every message the programs build from the core's codes and data, in one
// table with a Chinese and an English column (MessageTable.inc). The window
// program and the command line both take their texts from here, so that the
// two say the same words in either language.

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "text/Language.h"

namespace tavro {

enum class MessageId : std::size_t {
#define TAVRO_MESSAGE(name, chinese, english) name,
#include "messages/MessageTable.inc"
#undef TAVRO_MESSAGE
};

// The table's rows in the order of MessageId.
std::span<const Bilingual> MessageTable();

// A message in `language`, with its "%1", "%2" ... as they stand.
std::string_view Say(MessageId id, Language language);

// A message in `language` with "%1" replaced by the first of `args`, "%2" by
// the second and so on (up to nine; each placeholder once at most).
std::string Fill(MessageId id, Language language, std::initializer_list<std::string_view> args);

// The items joined by kJoinNames ("、" / ", ").
std::string JoinedNames(std::span<const std::string> items, Language language);

}  // namespace tavro
