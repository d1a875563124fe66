#pragma once
// Validators for the fields of a library entry. Each refuses, whether typed
// or pasted, the text the library file cannot hold in that field (checked
// with the library's own field checks), characters outside code page 936
// and text over the field's byte limit counted in code page 936 bytes. An
// empty field is allowed while editing; the command that stores the entry
// decides about it.

#include <QString>

#include "ui/platform/Cp936Validator.h"

class QLineEdit;

enum class EntryField { Name, Data, Memo, Word };

class EntryFieldValidator : public tavro::ui::Cp936Validator {
  Q_OBJECT
 public:
  explicit EntryFieldValidator(EntryField field, QObject* parent = nullptr);

  // The byte limits of the entry dialog's fields.
  static constexpr int kShortFieldBytes = 49;
  static constexpr int kMemoBytes = 199;

  State validate(QString& input, int& pos) const override;

  // Why the latest refused text was refused.
  QString Refusal() const;

  // Sets the validator on the edit and shows the reason of a refusal as a
  // tooltip at the edit.
  static EntryFieldValidator* Attach(EntryField field, QLineEdit* edit);

  // The field's label in messages ("名称", "数据", "备注", "快捷字符").
  static QString FieldLabel(EntryField field);

 private:
  EntryField field_;
  mutable QString refusal_;
};
