#include "platform/destruction.h"

#include <QObject>
#include <QSet>

namespace {

// The objects whose destruction has begun; each leaves the set when Qt destroys it. Empty
// nearly always, so a handler's question costs a test of emptiness.
QSet<const QObject*>& beingDestroyed() {
  static QSet<const QObject*> objects;
  return objects;
}

void mark(QObject* object) {
  if (beingDestroyed().contains(object)) return;
  beingDestroyed().insert(object);
  QObject::connect(object, &QObject::destroyed, [](QObject* gone) { beingDestroyed().remove(gone); });
}

}  // namespace

void BeginDestruction(QObject* window) {
  if (!window || beingDestroyed().contains(window)) return;
  mark(window);
  for (QObject* part : window->findChildren<QObject*>()) {
    mark(part);
    part->blockSignals(true);
    QObject::disconnect(part, &QObject::destroyed, window, nullptr);
  }
}

bool IsBeingDestroyed(const QObject* object) {
  if (beingDestroyed().isEmpty()) return false;
  for (const QObject* o = object; o; o = o->parent())
    if (beingDestroyed().contains(o)) return true;
  return false;
}
