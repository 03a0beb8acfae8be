#include "platform/openingfocus.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QPlainTextEdit>
#include <QVariant>
#include <QTextEdit>
#include <QWidget>

#include "platform/basegrid.h"

namespace {

// True when the clerk can give `w` the keys now: shown, enabled and taking Tab.
bool takesKeys(const QWidget* w, const QWidget* window) {
  return w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

// A list of rows: the program's grids and the toolkit's lists.
bool isList(const QWidget* w) { return qobject_cast<const TCustomGrid*>(w) || qobject_cast<const QAbstractItemView*>(w); }

// True inside a list: a list's cell editor is no box of the window.
bool insideList(const QWidget* w, const QWidget* window) {
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    if (isList(p)) return true;
  return false;
}

// A box the clerk types into.
bool isBox(const QWidget* w) {
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
  if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return !s->isReadOnly();
  if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return !t->isReadOnly();
  if (auto* t = qobject_cast<const QTextEdit*>(w)) return !t->isReadOnly();
  return qobject_cast<const QComboBox*>(w) != nullptr;
}

// A control a key would press, or a page tab: never where a window opens.
bool isButtonOrTab(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QTabBar*>(w) || qobject_cast<const QTabWidget*>(w);
}

// The window's controls in its tab order.
QList<QWidget*> tabOrder(QWidget* window) {
  QList<QWidget*> order;
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) order << w;
  return order;
}

// An editable combo box's line edit is the box itself for this purpose.
QWidget* owningBox(QWidget* w) {
  if (auto* combo = qobject_cast<QComboBox*>(w->parentWidget()); combo && combo->lineEdit() == w) return combo;
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(w->parentWidget())) return spin;
  return w;
}

class OpeningFocusFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched == parent())
      if (QWidget* first = OpeningFocus(static_cast<QWidget*>(watched))) first->setFocus(Qt::ActiveWindowFocusReason);
    return false;
  }
};

}  // namespace

namespace {
const char* const kOpensOn = "openingControl";
}  // namespace

void OpenOn(QWidget* window, QWidget* control) {
  if (window && control && !window->property(kOpensOn).isValid())
    window->setProperty(kOpensOn, QVariant::fromValue(static_cast<QObject*>(control)));
}

QWidget* OpeningFocus(QWidget* window) {
  if (!window) return nullptr;
  if (auto* named = qobject_cast<QWidget*>(window->property(kOpensOn).value<QObject*>()); named && takesKeys(named, window))
    return named;
  if (QWidget* chosen = window->focusWidget(); chosen && chosen != window && takesKeys(chosen, window) &&
                                               !isButtonOrTab(chosen))
    return chosen;
  const QList<QWidget*> order = tabOrder(window);
  for (QWidget* w : order) {
    QWidget* box = owningBox(w);
    if (takesKeys(box, window) && isBox(box) && !insideList(box, window)) return box;
  }
  for (QWidget* w : order)
    if (isList(w) && takesKeys(w, window) && !insideList(w, window)) return w;
  // A window of ticks only (an operator's rights): its first control that is no button nor tab.
  for (QWidget* w : order)
    if (!isButtonOrTab(w) && takesKeys(w, window) && !insideList(w, window)) return w;
  return nullptr;
}

void FocusOnOpening(QWidget* window) {
  static const char* const kWatched = "openingFocusWatched";
  if (!window || window->property(kWatched).toBool()) return;
  window->setProperty(kWatched, true);
  window->installEventFilter(new OpeningFocusFilter(window));
}
