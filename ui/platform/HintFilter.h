#pragma once
// Turns pointer movement over a control into a call of that control's
// "...MouseMove" handler on every movement over it (buttons held or not), so
// that each control sets its own status-bar hint.

#include <QHash>
#include <QObject>
#include <functional>

class QWidget;

namespace tavro::ui {

class HintFilter : public QObject {
  Q_OBJECT
 public:
  explicit HintFilter(QObject* parent = nullptr) : QObject(parent) {}

  // Calls `handler` whenever the pointer moves over `control` (for a scroll
  // area such as a list, over its viewport as well).
  void Add(QWidget* control, std::function<void()> handler);

  // Calls `handler` whenever the pointer leaves a control added above, so
  // that a lasting message the hint replaced can come back.
  void SetLeaveHandler(std::function<void()> handler) { leave_ = std::move(handler); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QHash<QObject*, std::function<void()>> handlers_;
  std::function<void()> leave_;
};

}  // namespace tavro::ui
