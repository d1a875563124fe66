#pragma once
// The entry dialog of the quick library.

#include <QWidget>

class TInputDialog : public QWidget {
  Q_OBJECT
 public:
  explicit TInputDialog(QWidget* parent = nullptr);
};

extern TInputDialog* InputDialog;
