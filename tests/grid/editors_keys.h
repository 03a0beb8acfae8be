#pragma once

// Small helpers that deliver key and wheel events straight to a widget, as a test needs them.
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QString>
#include <QWheelEvent>
#include <QWidget>

#include "tests/support/keys.h"

namespace testkeys {

inline void press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString()) {
  QString t = text;
  if (t.isEmpty()) {
    if (key == Qt::Key_Backspace) t = QStringLiteral("\b");
    else if (key == Qt::Key_Return) t = QStringLiteral("\r");
    else if (key == Qt::Key_Escape) t = QString(QChar(27));
  }
  QKeyEvent down(QEvent::KeyPress, key, mods, t);
  QApplication::sendEvent(w, &down);
  QKeyEvent up(QEvent::KeyRelease, key, mods, t);
  QApplication::sendEvent(w, &up);
  if (mods != Qt::NoModifier) ReleaseModifiers();
}

inline int keyOfChar(QChar c) {
  const QChar u = c.toUpper();
  if (u >= QLatin1Char('A') && u <= QLatin1Char('Z')) return Qt::Key_A + (u.unicode() - 'A');
  if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return Qt::Key_0 + (c.unicode() - '0');
  return c.unicode();
}

// Types each character as a key press with that text.
inline void type(QWidget* w, const QString& text) {
  for (QChar c : text) press(w, keyOfChar(c), Qt::NoModifier, QString(c));
}

// Types each character as an input method that hands its characters over as key presses does:
// the press and release of a key carrying the character, whose code is an ASCII character's own
// (upper case) and, for any other character, none (0) or, with `wideCodes`, its code point.
inline void typeCharacters(QWidget* w, const QString& text, bool wideCodes = false) {
  for (QChar ch : text) {
    const int key = ch.unicode() < 128 ? int(ch.toUpper().unicode()) : wideCodes ? int(ch.unicode()) : 0;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &release);
  }
}

inline void wheel(QWidget* w, int delta, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  const QPointF p(w->width() / 2.0, w->height() / 2.0);
  QWheelEvent e(p, w->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
}

// Sends one mouse event to the widget at a point of it.
inline void mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
                  Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, mods);
  QApplication::sendEvent(w, &e);
}

// A left click at a point of a window, delivered as the window system would: to the child
// control under the point (so a test finds out what is there), mapped into it.
inline QWidget* clickAt(QWidget* top, QPoint pos, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWidget* target = top->childAt(pos);
  if (!target) target = top;
  const QPoint local = target->mapFrom(top, pos);
  mouse(target, QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton, mods);
  mouse(target, QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::NoButton, mods);
  return target;
}

// A left click (or a double-click) on the middle of the character `at` of a line of text, as the
// window system delivers it: the press and the release; for a double-click, then the second press
// as a double-click and its release. The focus the press would give is the caller's to give.
inline void clickCharacter(QLineEdit* line, int at, bool doubleClick) {
  const QFontMetrics metrics(line->font());
  const QString text = line->text();
  const QPointF where(line->contentsRect().left() + 2 + metrics.horizontalAdvance(text.left(at)) +
                          metrics.horizontalAdvance(text.at(at)) / 2,
                      line->height() / 2);
  auto send = [&](QEvent::Type type) {
    QMouseEvent e(type, where, line->mapToGlobal(where), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(line, &e);
  };
  send(QEvent::MouseButtonPress);
  send(QEvent::MouseButtonRelease);
  if (doubleClick) {
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
  }
}

}  // namespace testkeys
