/*
 * Watches registered widgets through an event filter. Add maps each widget, and a scroll area's
 * viewport, to its handler; eventFilter calls that handler on mouse moves, or the shared leave
 * handler on Leave. Entries are dropped when their widget is destroyed, and events always continue
 * to the widget.
 */
#include "ui/platform/HintFilter.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QWidget>

namespace tavro::ui {

void HintFilter::Add(QWidget* control, std::function<void()> handler) {
  QList<QWidget*> targets{control};
  if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) targets << area->viewport();
  for (QWidget* target : targets) {
    target->setMouseTracking(true);
    target->installEventFilter(this);
    handlers_.insert(target, handler);
    connect(target, &QObject::destroyed, this, [this](QObject* gone) { handlers_.remove(gone); });
  }
}

bool HintFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    auto it = handlers_.constFind(watched);
    if (it != handlers_.constEnd() && *it) (*it)();
  } else if (event->type() == QEvent::Leave && leave_ && handlers_.contains(watched)) {
    leave_();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tavro::ui
