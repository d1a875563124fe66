#pragma once
// The 电子转移 window: the equation the strip shows with its electron
// transfer drawn as the double or the single bridge, the oxidation states
// over the symbols when asked, the analysis in words (which element goes
// from what state to what, the electrons, the oxidant and the reductant) and
// the two half-equations; its picture is copied and saved as the strip's is.

#include <QDialog>
#include <QString>

#include "engine/Redox.h"
#include "ui/CopyForms.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace tavro::ui {

class RedoxView;

class TfrmRedox : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmRedox(QWidget* parent = nullptr);

  // Shows `content`'s equation (its colours are the pictures'), analysed.
  void ShowEquation(const StripContent& content);

  // What the window draws and copies: the content with the chosen bridges
  // and states, when the equation is a redox one.
  StripContent Shown() const;
  const RedoxAnalysis& Analysis() const { return analysis_; }

  QRadioButton* DoubleBridge;
  QRadioButton* SingleBridge;
  QCheckBox* ShowStates;
  QScrollArea* ScrollBox1;
  QLabel* Summary;
  QLabel* Halves;
  QPushButton* CopyPicture;
  QPushButton* SavePicture;
  QPushButton* CloseButton;

  void CopyPictureClick();
  void SavePictureClick();

 private:
  void Redraw();

  StripContent content_;
  RedoxAnalysis analysis_;
  RedoxView* view_;
  QString lastFolder_;
  QString lastFilter_;
};

// The text a half-equation is shown by: its balanced text in the Unicode
// form, with "（×n）" after it when it is taken n times in the sum.
QString HalfEquationText(const HalfEquation& half);

}  // namespace tavro::ui
