#pragma once
// The quick-library window. It owns the library tree, read from the library
// file when the window is created; the main window's normalizer looks
// shortcut words up in it.

#include <QWidget>

#include "library/LibraryFile.h"
#include "library/LibraryTree.h"
#include "ui/LibraryWords.h"

class TfrmData : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmData(QWidget* parent = nullptr);

  tavro::LibraryTree Tree;

  // The shortcut-word lookup over this window's library.
  const tavro::WordLookup* Words() const { return &words_; }

  void FormCreate();
  void FormShow();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  tavro::LibraryFile file_;
  LibraryWords words_{Tree};
};

extern TfrmData* frmData;
