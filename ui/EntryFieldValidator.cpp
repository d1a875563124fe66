#include "ui/EntryFieldValidator.h"

#include <QLineEdit>
#include <QToolTip>

#include "library/LibraryFile.h"
#include "ui/platform/TextBoundary.h"

namespace {

tavro::TextFault Check(EntryField field, std::string_view text) {
  switch (field) {
    case EntryField::Name:
      return tavro::CheckName(text);
    case EntryField::Data:
      return tavro::CheckData(text);
    case EntryField::Memo:
      return tavro::CheckMemo(text);
    case EntryField::Word:
      return tavro::CheckWord(text);
  }
  return tavro::TextFault::kNone;
}

}  // namespace

EntryFieldValidator::EntryFieldValidator(EntryField field, QObject* parent)
    : Cp936Validator(field == EntryField::Memo ? kMemoBytes : kShortFieldBytes, parent),
      field_(field) {}

QString EntryFieldValidator::FieldLabel(EntryField field) {
  switch (field) {
    case EntryField::Name:
      return QStringLiteral("名称");
    case EntryField::Data:
      return QStringLiteral("数据");
    case EntryField::Memo:
      return QStringLiteral("备注");
    case EntryField::Word:
      return QStringLiteral("快捷字符");
  }
  return {};
}

QValidator::State EntryFieldValidator::validate(QString& input, int& pos) const {
  refusal_.clear();
  if (input.isEmpty()) return Acceptable;
  if (const auto bytes = tavro::ui::ToCp936(input)) {
    const tavro::TextFault fault = Check(field_, *bytes);
    if (fault != tavro::TextFault::kNone && fault != tavro::TextFault::kEmpty) {
      refusal_ = FieldLabel(field_) + QStringLiteral("不能") +
                 QString::fromUtf8(tavro::TextFaultText(fault));
      return Invalid;
    }
    // A backslash ends a shortcut word in the equation input, so a word
    // holding one could never be used.
    if (field_ == EntryField::Word && bytes->find('\\') != std::string::npos) {
      refusal_ = QStringLiteral("快捷字符不能含有反斜杠“\\”");
      return Invalid;
    }
  }
  return Cp936Validator::validate(input, pos);
}

QString EntryFieldValidator::Refusal() const {
  return refusal_.isEmpty() ? LastRefusal() : refusal_;
}

EntryFieldValidator* EntryFieldValidator::Attach(EntryField field, QLineEdit* edit) {
  auto* validator = new EntryFieldValidator(field, edit);
  validator->AttachTo(edit);
  QObject::connect(edit, &QLineEdit::inputRejected, edit, [validator, edit] {
    QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), validator->Refusal(), edit);
  });
  return validator;
}
