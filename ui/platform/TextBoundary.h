#pragma once
// Code page 936 at the boundary between the controls (QString) and the core
// (std::string of code page 936 bytes).

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace tavro::ui {

// The text as code page 936 bytes, or nothing when it holds a character
// that code page 936 cannot represent.
std::optional<std::string> ToCp936(const QString& text);

// The text as code page 936 bytes; a character code page 936 cannot hold
// becomes "?" (only for texts that a validator has already checked, or for
// texts shown, never for texts stored).
std::string ToCp936Lossy(const QString& text);

QString FromCp936(std::string_view bytes);

// A library text as a control shows it: its beginning (ShownPart of
// library/FieldCheck.h) followed by "…" when it is longer. For display only:
// never store what this returns.
QString ShownText(std::string_view bytes);
// True when ShownText leaves part of the text off.
bool ShownCut(std::string_view bytes);

// Number of code page 936 bytes of the text, or nothing when it cannot be
// represented.
std::optional<std::size_t> Cp936Bytes(const QString& text);

}  // namespace tavro::ui
