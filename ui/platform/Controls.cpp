/*
 * Helpers and small widgets for the windows: raising a window, testing keys, building the quit key
 * list, setting text colour, wrapping tooltips and making blue labels, plus three controls. Bevel
 * paints lines or a frame from the palette's Dark and Light colours, in a shape fixed at
 * construction. StatusBar keeps the whole text in full_ and the base tooltip in base_, and Fit
 * recomputes the shown text and the tooltip whenever the text, the tooltip, the size or the font
 * changes. StatusBar and ClickLabel turn mouse events into signals, then pass each event on to
 * QLabel.
 */
#include "ui/platform/Controls.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace tavro::ui {

void ShowInFront(QWidget* window) {
  // Only the minimized bit is cleared, so a window that was maximized before it was minimized
  // comes back maximized.
  if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->show();
  window->raise();
  window->activateWindow();
}

bool IsContextMenuKey(const QEvent* event) {
  if (event->type() == QEvent::ContextMenu)
    return static_cast<const QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
  if (event->type() != QEvent::KeyPress) return false;
  const auto* press = static_cast<const QKeyEvent*>(event);
  // Shift+F10 counts only with Shift alone, so Ctrl+Shift+F10 does not match.
  return press->key() == Qt::Key_Menu ||
         (press->key() == Qt::Key_F10 && press->modifiers() == Qt::ShiftModifier);
}

QList<QKeySequence> QuitKeys() {
  QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Quit);
  const QKeySequence ctrlQ(Qt::CTRL | Qt::Key_Q);
  // Ctrl+Q is appended whenever the platform list lacks it, so it never appears twice.
  if (!keys.contains(ctrlQ)) keys.append(ctrlQ);
  return keys;
}

void SetTextColor(QWidget* widget, QColor color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  palette.setColor(QPalette::ButtonText, color);
  widget->setPalette(palette);
}

QString WrappedToolTip(const QString& text, int width) {
  QString wrapped;
  qsizetype start = 0;
  while (text.size() - start > width) {
    qsizetype end = start + width;
    // A break is looked for only in the back half of the line. Example: with width 10 and "abc def
    // ghijkl", i runs from 10 down to 6 and finds the space at index 7, so the first line is "abc
    // def " and the remaining "ghijkl" fits.
    for (qsizetype i = end; i > start + width / 2; --i) {
      const QChar c = text[i - 1];
      if (c == QLatin1Char('+') || c == QLatin1Char('=') || c == QLatin1Char(' ')) {
        end = i;
        break;
      }
    }
    // A surrogate pair stays whole.
    if (text[end - 1].isHighSurrogate()) --end;
    wrapped += text.mid(start, end - start);
    wrapped += QLatin1Char('\n');
    start = end;
  }
  return wrapped + text.mid(start);
}

QLabel* MakeBlueLabel(QWidget* parent, const char* name, QPoint place, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  SetTextColor(label, Qt::blue);
  label->move(place);
  label->adjustSize();
  return label;
}

Bevel::Bevel(Shape shape, QWidget* parent) : QWidget(parent), shape_(shape) {
  // Mouse events go to the widget beneath, so a bevel laid over controls does not block them.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Bevel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor dark = palette().color(QPalette::Dark);
  const QColor light = palette().color(QPalette::Light);
  const int w = width(), h = height();
  switch (shape_) {
    case TopLine:
      painter.setPen(dark);
      painter.drawLine(0, 0, w - 1, 0);
      painter.setPen(light);
      painter.drawLine(0, 1, w - 1, 1);
      break;
    case RaisedLine:
      painter.setPen(light);
      painter.drawLine(0, h / 2 - 1, w - 1, h / 2 - 1);
      painter.setPen(dark);
      painter.drawLine(0, h / 2, w - 1, h / 2);
      break;
    case Frame:
      painter.setPen(dark);
      painter.drawRect(0, 0, w - 2, h - 2);
      painter.setPen(light);
      painter.drawRect(1, 1, w - 2, h - 2);
      break;
  }
}

StatusBar::StatusBar(QWidget* parent) : QLabel(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setIndent(2);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setTextFormat(Qt::PlainText);
  // Opaque: a control the window has shrunk under the bar must not show
  // through it.
  setAutoFillBackground(true);
}

void StatusBar::SetSimpleText(const QString& text) {
  full_ = text;
  Fit();
}

void StatusBar::SetBaseToolTip(const QString& tip) {
  base_ = tip;
  Fit();
}

void StatusBar::Fit() {
  // A bar narrower than its margins gives negative room, which is clamped to 0 below so elidedText
  // never gets a negative width.
  const int room = contentsRect().width() - 2 * margin() - std::max(indent(), 0);
  const QString shown = fontMetrics().elidedText(full_, Qt::ElideRight, std::max(room, 0));
  setText(shown);
  setToolTip(shown == full_ ? base_ : WrappedToolTip(full_) + QLatin1Char('\n') + base_);
}

void StatusBar::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Fit();
}

void StatusBar::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) Fit();
}

void StatusBar::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit doubleClicked();
  QLabel::mouseDoubleClickEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  // A release inside the label counts as a click, wherever the press happened.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit clicked();
  QLabel::mouseReleaseEvent(event);
}

}  // namespace tavro::ui
