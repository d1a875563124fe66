/*
 * Validates a library entry field in two stages: first the library's field check on the
 * code-page-936 bytes, then the base validator's checks under the field's byte limit. refusal_ is
 * cleared on each call, so Refusal gives this class's reason for the latest text, or else the
 * base's.
 */
#include "ui/EntryFieldValidator.h"

#include <QLineEdit>
#include <QToolTip>

#include "messages/LibraryMessages.h"
#include "ui/platform/Application.h"
#include "ui/platform/TextBoundary.h"

namespace tavro::ui {

EntryFieldValidator::EntryFieldValidator(tavro::EntryField field, QObject* parent)
    : Cp936Validator(static_cast<int>(tavro::FieldByteLimit(field)), parent), field_(field) {}

QValidator::State EntryFieldValidator::validate(QString& input, int& pos) const {
  refusal_.clear();
  // A pasted line break would be refused as whitespace before the base
  // could keep the first line: the cut comes first.
  KeepFirstLine(input, pos);
  if (input.isEmpty()) return Acceptable;
  if (const auto bytes = tavro::ui::ToCp936(input)) {
    const tavro::TextFault fault = tavro::CheckField(field_, *bytes);
    // kEmpty passes, which leaves empty fields to the store command. Text that cannot be converted
    // skips this check and is left to the base.
    if (fault != tavro::TextFault::kNone && fault != tavro::TextFault::kEmpty) {
      refusal_ = QString::fromStdString(
          tavro::FieldFaultMessage(field_, fault, tavro::ui::WindowLanguage()));
      return Invalid;
    }
  }
  return Cp936Validator::validate(input, pos);
}

QString EntryFieldValidator::Refusal() const {
  return refusal_.isEmpty() ? LastRefusal() : refusal_;
}

EntryFieldValidator* EntryFieldValidator::Attach(tavro::EntryField field, QLineEdit* edit) {
  auto* validator = new EntryFieldValidator(field, edit);
  validator->AttachTo(edit);
  QObject::connect(edit, &QLineEdit::inputRejected, edit, [validator, edit] {
    QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), validator->Refusal(), edit);
  });
  return validator;
}

}  // namespace tavro::ui
