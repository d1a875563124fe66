#pragma once
// The connector dialog: the connector type and the reaction conditions
// written above and below the connector. Its controls hold the connector
// state; the normalizer writes them through ConnectorSink.

#include <QWidget>
#include <array>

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

class TEqualDialog : public QWidget, public tavro::ConnectorSink {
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

  // The index (0 to 3) of the pressed type button.
  tavro::ConnectorType ConnectorType() const;
  // The connector state as the renderer reads it.
  tavro::ConnectorState State() const;
  // Both texts empty, the arrow (type 2) pressed.
  void ResetConnector();

  void SetConnectorType(tavro::ConnectorType type) override;
  void SetConnectorAbove(const std::string& text) override;
  void SetConnectorBelow(const std::string& text) override;

  void FormCreate();
  void RadioButtonUpClick();
  void RadioButtonDownClick();
  void Edit1Click();
  void Edit2Click();
  void tbEditClick(QToolButton* sender);
  void BitBtn1Click();
  void FormHide();

 protected:
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::array<QToolButton*, 4> typeButtons_{};
  QButtonGroup* typeGroup_;
};

extern TEqualDialog* EqualDialog;
