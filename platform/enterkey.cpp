#include "platform/enterkey.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

namespace {

const char* const kNamedDefault = "namedDefaultButton";
const char* const kKept = "enterKeptForBoxes";

// The push buttons of `window` itself; a window opened from it (a child dialog) keeps its own.
QList<QPushButton*> ownButtons(QWidget* window) {
  QList<QPushButton*> buttons;
  for (QPushButton* b : window->findChildren<QPushButton*>())
    if (b->window() == window) buttons << b;
  return buttons;
}

// Qt makes every push button of a dialog an "auto default" one: the first of them becomes the
// default button when the dialog shows, and any of them while it has the keys. Here only the
// named one is, and no button turns default by taking the keys.
void applyRule(QWidget* window) {
  for (QPushButton* b : ownButtons(window)) {
    b->setAutoDefault(false);
    b->setDefault(IsNamedDefaultButton(b));
  }
}

bool isEnter(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

class EnterRule : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = static_cast<QWidget*>(parent());
    if (watched != window) return false;
    if (event->type() == QEvent::Show || event->type() == QEvent::Polish) applyRule(window);
    // Enter on a button with the keys came back unused: it presses that button, as a clerk who
    // moved the keys onto 保存 with Tab expects, never the window's default one instead. A tick
    // or a choice has no Enter of its own: as any box without one, it leaves Enter to the button
    // the window names default, if it names one.
    if (isEnter(event)) {
      QWidget* focus = window->focusWidget();
      if (qobject_cast<QPushButton*>(focus) || qobject_cast<QToolButton*>(focus)) {
        auto* button = static_cast<QAbstractButton*>(focus);
        if (button->isEnabled() && button->isVisible()) button->click();
        return true;
      }
    }
    return false;
  }
};

}  // namespace

void SetDefaultButton(QPushButton* button, bool isDefault) {
  if (!button) return;
  button->setProperty(kNamedDefault, isDefault);
  button->setAutoDefault(false);
  button->setDefault(isDefault);
}

bool IsNamedDefaultButton(const QPushButton* button) { return button && button->property(kNamedDefault).toBool(); }

void KeepEnterForBoxes(QWidget* window) {
  if (!window || window->property(kKept).toBool()) return;
  window->setProperty(kKept, true);
  applyRule(window);
  window->installEventFilter(new EnterRule(window));
}

void TakeCaptionAccessKey(QWidget* widget, const QString& caption, int& id) {
  if (id) widget->releaseShortcut(id);
  id = 0;
  const QKeySequence key = QKeySequence::mnemonic(caption);
  if (!key.isEmpty()) id = widget->grabShortcut(key);
}
