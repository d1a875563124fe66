#pragma once
// The entry dialog of the quick library: creates, adds, changes and finds
// library entries. It keeps its mode ("新建", "添加", "修改", "查找", also its
// caption), set by the library window's commands when they open it. OK
// hands the mode and the fields to the window that owns the library, which
// decides with EditEntry in the library core and carries the decision out.

#include <QPointer>
#include <QWidget>

#include "library/EditEntry.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavro::ui {

class TInputDialog : public QWidget {
  Q_OBJECT
 public:
  explicit TInputDialog(QWidget* parent = nullptr);

  QLabel* Label1;
  QLineEdit* edtName;
  QLabel* Label2;
  QLineEdit* edtData;
  QLabel* Label3;
  QLineEdit* edtMemo;
  QLabel* Label4;
  QLineEdit* edtWord;
  QLabel* Label5;
  QRadioButton* rbNode;
  QRadioButton* rbData;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  // Sets the mode and, from it, the caption.
  void SetMode(tavro::EditMode mode);
  // Opens the dialog without blocking, above the library window: new and add
  // empty the four fields (the kind stays), find disables the memo field and
  // keeps the fields.
  void Open(tavro::EditMode mode);
  // Opens it with `fields` shown and their kind set (modify).
  void Open(tavro::EditMode mode, const tavro::EntryFields& fields);
  // The fields as the core reads them, in code page 936.
  tavro::EntryFields Fields() const;
  // The window the dialog works for: the dialog stays above it and brings it
  // to the front again on closing.
  void SetOwner(QWidget* owner) { owner_ = owner; }

  void btnOKClick();
  void btnCancelClick();
  void FormClose();
  void rbNodeClick();
  void rbDataClick();
  // Key filters: a refused key becomes the null character.
  void edtNameKeyPress(QChar& key);
  void edtDataKeyPress(QChar& key);
  void edtMemoKeyPress(QChar& key);
  void edtWordKeyPress(QChar& key);

 signals:
  // OK was pressed in `mode` with `fields`. The receiver answers with any
  // refusal or question over this dialog, and closes it when its decision
  // says so.
  void Confirmed(tavro::EditMode mode, const tavro::EntryFields& fields);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowNonBlocking();
  void SetDataFieldsEnabled(bool enabled);
  void SetMemoEnabled(bool enabled);
  QLineEdit* Edit(tavro::EntryField field) const;

  tavro::EditMode mode_ = tavro::EditMode::kNew;
  QPointer<QWidget> owner_;
};

extern TInputDialog* InputDialog;

}  // namespace tavro::ui
