#pragma once

// Keys delivered straight to a widget, one press each and no release, as a test types them.
// A press with modifiers ends with the modifiers let go, as the operator lifts them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
#include <QPoint>
#include <QString>
#include <QWidget>

// The operator lifts the modifier keys. Qt takes the modifiers of a key press sent straight to a
// widget as the ones held (QApplication::keyboardModifiers()) until the next press, where the
// window system would report their release: without this a Ctrl+C of one test would still be
// held in the next one, and a grid would show no tool tip there. Another press without
// modifiers, to a widget of its own that nothing else sees, is what tells Qt.
inline void ReleaseModifiers() {
  if (QApplication::keyboardModifiers() == Qt::NoModifier) return;
  QWidget nobody;
  QKeyEvent none(QEvent::KeyPress, 0, Qt::NoModifier);
  QApplication::sendEvent(&nobody, &none);
}

// Each character of `text` as a key press carrying that text and no key code, as an input
// method delivers it.
inline void TypeText(QWidget* w, const QString& text) {
  for (QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &press);
  }
}

// A press of `key` with `mods`, which are let go after it.
inline void PressKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods);
  QApplication::sendEvent(w, &press);
  if (mods != Qt::NoModifier) ReleaseModifiers();
}

// Enter in each editor of `chain` but the last moves the focus on to the next one.
inline void ExpectEnterWalks(const QList<QWidget*>& chain) {
  for (int i = 0; i + 1 < chain.size(); ++i) {
    chain[i]->setFocus();
    PressKey(chain[i], Qt::Key_Return);
    EXPECT_TRUE(chain[i + 1]->hasFocus()) << i;
  }
}

// A click of the left mouse button on `w` at `at` (its middle when not given), as the operator
// makes it.
inline void ClickAt(QWidget* w, QPoint at = QPoint(-1, -1)) {
  ASSERT_NE(w, nullptr);
  const QPointF where = at == QPoint(-1, -1) ? QPointF(w->width() / 2.0, w->height() / 2.0) : QPointF(at);
  const QPointF global = w->mapToGlobal(where);
  QMouseEvent press(QEvent::MouseButtonPress, where, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, where, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}
