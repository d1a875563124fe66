#pragma once
// The connector dialog: the connector type and the reaction conditions
// written above and below the connector. It shows the connector state it is
// given and announces every change the user makes to it.

#include <QWidget>
#include <array>
#include <string>

#include "notation/ConnectorState.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tavro::ui {
class Bevel;
}

namespace tavro::ui {

class TEqualDialog : public QWidget {
  Q_OBJECT
 public:
  explicit TEqualDialog(QWidget* parent = nullptr);

  QLineEdit* Edit1;  // text above
  tavro::ui::Bevel* Bevel1;
  QLineEdit* Edit2;  // text below
  QLabel* Label1;
  tavro::ui::Bevel* Bevel2;
  QWidget* ToolBar1;
  QToolButton* ToolButton1;
  QToolButton* ToolButton2;
  QToolButton* ToolButton3;
  QToolButton* ToolButton4;
  QLabel* Label2;
  tavro::ui::Bevel* Bevel3;
  QRadioButton* RadioButtonUp;
  QRadioButton* RadioButtonDown;
  QWidget* ToolBar2;
  std::array<QToolButton*, 10> tbEdit{};  // tbEdit[i] is the control tbEdit<i>
  QPushButton* BitBtn1;

  // The edit that receives the word buttons' captions.
  QLineEdit* ConditionTarget = nullptr;

  // The type of the pressed type button.
  tavro::ConnectorType ConnectorType() const;
  // The connector state the controls show.
  tavro::ConnectorState State() const;
  // Shows `state` in the controls without announcing it (a type outside 0
  // to 3 leaves the type as it is).
  void ShowConnector(const tavro::ConnectorState& state);

  // Set one part of the state as the user would, announcing the change.
  void SetConnectorType(tavro::ConnectorType type);
  void SetConnectorAbove(const std::string& text);
  void SetConnectorBelow(const std::string& text);

  void FormCreate();
  void RadioButtonUpClick();
  void RadioButtonDownClick();
  void Edit1Click();
  void Edit2Click();
  void tbEditClick(QToolButton* sender);
  void BitBtn1Click();
  void FormHide();

 signals:
  // The user changed the type or a condition text.
  void ConnectorChanged(const tavro::ConnectorState& state);
  // The dialog was hidden (by 关闭, the close box or Esc): the strip redraws.
  void Hidden();

 protected:
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateConditionEdits();
  void CreateTypeButtons();
  void CreateWordButtons();
  void Announce();

  std::array<QToolButton*, 4> typeButtons_{};
  QButtonGroup* typeGroup_;
  bool showing_ = false;  // while ShowConnector writes the controls
};

extern TEqualDialog* EqualDialog;

}  // namespace tavro::ui
