#pragma once
// Validators for the fields of a library entry. Each refuses, whether typed
// or pasted, the text the library's field check refuses in that field,
// characters outside code page 936 and text over the field's byte limit
// counted in code page 936 bytes. An empty field is allowed while editing;
// the command that stores the entry decides about it.

#include <QString>

#include "library/FieldCheck.h"
#include "ui/platform/Cp936Validator.h"

class QLineEdit;

namespace tavro::ui {

class EntryFieldValidator : public tavro::ui::Cp936Validator {
  Q_OBJECT
 public:
  explicit EntryFieldValidator(tavro::EntryField field, QObject* parent = nullptr);

  State validate(QString& input, int& pos) const override;

  // Why the latest refused text was refused.
  QString Refusal() const;

  // Sets the validator on the edit and shows the reason of a refusal as a
  // tooltip at the edit.
  static EntryFieldValidator* Attach(tavro::EntryField field, QLineEdit* edit);

 private:
  tavro::EntryField field_;
  mutable QString refusal_;
};

}  // namespace tavro::ui
