/*
 * Validates single-line edits against code page 936 and a byte limit, counting bytes with
 * Cp936Bytes. AttachTo installs the validator and keeps currentBytes_ in step with the edit's
 * text. validate compares against that count, so it refuses only growth past the limit. Each
 * refusal stores its reason in lastRefusal_ before returning Invalid.
 */
#include "ui/platform/Cp936Validator.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <algorithm>

#include "ui/platform/TextBoundary.h"

namespace tavro::ui {

Cp936Validator::Cp936Validator(int maxBytes, QObject* parent)
    : QValidator(parent), maxBytes_(maxBytes) {}

void Cp936Validator::AttachTo(QLineEdit* edit) {
  edit->setValidator(this);
  // Text outside code page 936 counts as 0 bytes.
  currentBytes_ = Cp936Bytes(edit->text()).value_or(0);
  connect(edit, &QLineEdit::textChanged, this,
          [this](const QString& text) { currentBytes_ = Cp936Bytes(text).value_or(0); });
}

QString Cp936Validator::TooLongHint(int maxBytes) {
  return QCoreApplication::translate("Cp936Validator", "最多只能输入%1个字节（一个汉字占两个字节）")
      .arg(maxBytes);
}

QString Cp936Validator::NotInCodePageHint() {
  return QCoreApplication::translate("Cp936Validator",
                                     "不能输入该字符：它不在GBK（GB2312）字符集中");
}

namespace {

bool IsLineBreak(QChar c) {
  return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
         c == QChar::ParagraphSeparator;
}

}  // namespace

void Cp936Validator::KeepFirstLine(QString& input, int& pos) {
  const auto lineBreak = std::find_if(input.cbegin(), input.cend(), IsLineBreak);
  if (lineBreak == input.cend()) return;
  // The field held one line before, so the break came with the text just
  // inserted, which ends at the cursor: what followed the cursor stays.
  const int cut = static_cast<int>(lineBreak - input.cbegin());
  // Example: "ab" with the cursor at 1 and a paste of "x\ny" give "ax\nyb" with pos 4; cut is 2,
  // so input becomes "axb" and pos becomes 2.
  input = input.left(cut) + (pos > cut ? input.mid(pos) : QString());
  pos = cut;
}

QValidator::State Cp936Validator::validate(QString& input, int& pos) const {
  KeepFirstLine(input, pos);
  const auto bytes = Cp936Bytes(input);
  if (!bytes) {
    lastRefusal_ = NotInCodePageHint();
    return Invalid;
  }
  // Example: with a limit of 10 and a 12-byte text set by the program, deleting down to 11 bytes
  // passes, while typing up to 13 bytes is refused.
  if (maxBytes_ >= 0 && *bytes > static_cast<std::size_t>(maxBytes_) && *bytes > currentBytes_) {
    lastRefusal_ = TooLongHint(maxBytes_);
    return Invalid;
  }
  return Acceptable;
}

}  // namespace tavro::ui
