#pragma once
// Small controls of the old platform that Qt has no exact match for.

#include <QLabel>
#include <QWidget>

namespace tavro::ui {

// A bevel showing only its top line (a lowered groove across the window),
// or a lowered frame round its whole area.
class Bevel : public QWidget {
  Q_OBJECT
 public:
  enum Shape { TopLine, Frame, RaisedLine };
  explicit Bevel(Shape shape, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Shape shape_;
};

// A status bar with one simple panel: it shows one text, the latest hint.
// It reports double-clicks; the owner places it along the bottom edge.
class StatusBar : public QLabel {
  Q_OBJECT
 public:
  explicit StatusBar(QWidget* parent = nullptr);

  QString SimpleText() const { return text(); }
  void SetSimpleText(const QString& text) { setText(text); }

 signals:
  void doubleClicked();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A label that reports a left click (the old labels' OnClick).
class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace tavro::ui
