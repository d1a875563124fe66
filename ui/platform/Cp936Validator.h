#pragma once
// A validator for single-line edits whose text must be code page 936 text of
// at most a number of bytes. QLineEdit::setMaxLength counts UTF-16 units, so
// a field of "100 single-byte characters" holds 50 Chinese characters here.
// Text the rule refuses (typed or pasted) leaves the field unchanged; the
// reason is kept in LastRefusal() for a status hint, read when the edit
// emits inputRejected().
//
// A paste of several lines keeps its first line only, as a single-line field
// holds one line.
//
// The limit binds typing only: a longer text that the program places into
// the field (setText) stays whole, and the user may still shorten or edit it
// as long as the edit does not make it longer.

#include <QValidator>

class QLineEdit;

namespace tavro::ui {

class Cp936Validator : public QValidator {
  Q_OBJECT
 public:
  // maxBytes < 0: no byte limit, only the code page is checked.
  explicit Cp936Validator(int maxBytes, QObject* parent = nullptr);

  // Sets this validator on the edit and follows the edit's text, so the
  // limit can tell a growing text from one shortened below its old length.
  void AttachTo(QLineEdit* edit);

  State validate(QString& input, int& pos) const override;

  int MaxBytes() const { return maxBytes_; }
  QString LastRefusal() const { return lastRefusal_; }

  static QString TooLongHint(int maxBytes);
  static QString NotInCodePageHint();

 protected:
  // Cuts `input` at its first line break, keeping what follows the cursor
  // `pos` (the end of an insertion); `pos` moves to the cut. Every field's
  // check runs it first.
  static void KeepFirstLine(QString& input, int& pos);

 private:
  int maxBytes_;
  std::size_t currentBytes_ = 0;
  mutable QString lastRefusal_;
};

}  // namespace tavro::ui
