#include "ui/platform/TextBoundary.h"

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

std::optional<std::size_t> Cp936Bytes(const QString& text) {
  return tavro::Cp936Length(text.toStdString());
}

}  // namespace tavro::ui
