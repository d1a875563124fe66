#pragma once
// The entry dialog of the quick library: creates, adds, changes and finds
// library entries. Its caption is its mode ("新建", "添加", "修改", "查找"),
// set by the library window's commands before they show it.

#include <QWidget>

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

  // Empties the four fields (new and add).
  void ClearFields();
  // Shows the dialog without blocking, above the library window.
  void ShowNonBlocking();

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

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FindClick();
  void StoreClick();
  void Refuse(const QString& text, const QString& title = QStringLiteral("警告"));
};

extern TInputDialog* InputDialog;

}  // namespace tavro::ui
