#pragma once
// The quick-library window. It owns the library model; the main window's
// normalizer looks shortcut words up in it.

#include <QWidget>

#include "ui/LibraryWords.h"

class TfrmData : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmData(QWidget* parent = nullptr);

  // The shortcut-word lookup over this window's library.
  const tavro::WordLookup* Words() const { return &words_; }

 private:
  LibraryWords words_;
};

extern TfrmData* frmData;
