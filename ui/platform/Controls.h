#pragma once
// Small controls that Qt has no exact match for: a bevel line or frame, a
// status bar with one text, a label that reports clicks.

#include <QColor>
#include <QKeySequence>
#include <QLabel>
#include <QList>
#include <QRect>
#include <QWidget>
#include <utility>

namespace tavro::ui {

// Creates a control of type W at its designed place, named with its designer
// name so that tests find it with findChild.
template <class W, class... Args>
W* Make(QWidget* parent, const char* name, QRect place, Args&&... args) {
  auto* widget = new W(std::forward<Args>(args)..., parent);
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(place);
  return widget;
}

// Shows a window without blocking and brings it to the front, restoring it
// first when the user had minimized it.
void ShowInFront(QWidget* window);

// The Menu key, Shift+F10, or the keyboard's context-menu request that the
// platform makes of them.
bool IsContextMenuKey(const QEvent* event);

// The platform's quit keys, and Ctrl+Q where the platform names none.
QList<QKeySequence> QuitKeys();

// Gives a control's text (labels, captions, button texts) the colour.
void SetTextColor(QWidget* widget, QColor color);

// `text` as a tooltip that wraps: lines of at most `width` characters, each
// ending after the last "+", "=" or space that fits, or cut at `width` when
// none does. Joining the lines gives `text` back.
QString WrappedToolTip(const QString& text, int width = 64);

// A blue label at its designed place, sized to its text, in the parent's font.
QLabel* MakeBlueLabel(QWidget* parent, const char* name, QPoint place, const QString& text);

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
// A text wider than the bar is cut at a character and ends in "…", and the
// whole text then heads the bar's tooltip. It reports double-clicks; the
// owner places it along the bottom edge.
class StatusBar : public QLabel {
  Q_OBJECT
 public:
  explicit StatusBar(QWidget* parent = nullptr);

  // The whole text, as set (not as cut to fit).
  QString SimpleText() const { return full_; }
  void SetSimpleText(const QString& text);
  // The bar's own tooltip, shown alone while the text fits.
  void SetBaseToolTip(const QString& tip);

 signals:
  void doubleClicked();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Shows as much of the text as fits.
  void Fit();

  QString full_;
  QString base_;
};

// A label that reports a left click.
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
