/*
 * Converts between QString and code page 936 bytes by passing UTF-8 std::string to the core's
 * converters, and shortens long library texts for display.
 */
#include "ui/platform/TextBoundary.h"

#include "library/FieldCheck.h"
#include "text/Cp936.h"

namespace tavro::ui {

std::optional<std::string> ToCp936(const QString& text) {
  return tavro::Utf8ToCp936(text.toStdString());
}

std::string ToCp936Lossy(const QString& text) {
  return tavro::Utf8ToCp936Lossy(text.toStdString());
}

QString FromCp936(std::string_view bytes) {
  return QString::fromStdString(tavro::Cp936ToUtf8(bytes));
}

QString ShownText(std::string_view bytes) {
  bool cut = false;
  // ShownPart sets `cut` when it leaves bytes off, and then U+2026 is appended.
  QString shown = FromCp936(tavro::ShownPart(bytes, cut));
  if (cut) shown += QChar(0x2026);
  return shown;
}

// Compares the byte count with kShownTextBytes without converting the text.
bool ShownCut(std::string_view bytes) { return bytes.size() > tavro::kShownTextBytes; }

std::optional<std::size_t> Cp936Bytes(const QString& text) {
  return tavro::Cp936Length(text.toStdString());
}

}  // namespace tavro::ui
