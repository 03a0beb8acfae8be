#include "platform/inputchars.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

QChar NarrowInputChar(QChar ch) {
  const char16_t c = ch.unicode();
  if (c >= 0xFF01 && c <= 0xFF5E) return QChar(char16_t(c - 0xFF01 + 0x21));  // full-width ASCII forms
  switch (c) {
    case 0x3000: return QLatin1Char(' ');  // ideographic space
    case 0x3002:                           // 。 ideographic full stop
    case 0xFF61:                           // ｡ halfwidth ideographic full stop
      return QLatin1Char('.');
    default: return ch;
  }
}

QString NarrowInputText(const QString& text) {
  QString out = text;
  for (QChar& ch : out) ch = NarrowInputChar(ch);
  return out;
}

TDateEdit::TDateEdit(QWidget* parent) : TDateEdit(QDate(2000, 1, 1), parent) {}

TDateEdit::TDateEdit(QDate date, QWidget* parent) : QDateEdit(date, parent) {
  // The input method's text reaches the inner line edit, directly or through this widget.
  installEventFilter(this);
  lineEdit()->installEventFilter(this);
}

bool TDateEdit::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == this || watched == lineEdit()) && event->type() == QEvent::InputMethod) {
    auto* e = static_cast<QInputMethodEvent*>(event);
    if (!e->commitString().isEmpty())
      e->setCommitString(NarrowInputText(e->commitString()), e->replacementStart(), e->replacementLength());
  }
  // A separator typed right after a filled section: the picker has already stepped on past that
  // separator by itself, so the key would skip the next section ("2025-05-06" read as
  // 2025-01-05). It is taken as the step already made.
  if ((watched == this || watched == lineEdit()) && event->type() == QEvent::KeyPress) {
    const QString typed = NarrowInputText(static_cast<QKeyEvent*>(event)->text());
    if (typed.size() == 1 && typed[0].unicode() > 0x20 && !typed[0].isDigit()) {
      const QLineEdit* line = lineEdit();
      const int at = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
      if (at > 0 && at <= line->text().size() && line->text()[at - 1] == typed[0]) return true;
    }
  }
  // An input method that hands its characters over as key presses: the key goes on as the
  // ASCII character's key.
  if ((watched == this || watched == lineEdit()) &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    auto* e = static_cast<QKeyEvent*>(event);
    const QString narrow = NarrowInputText(e->text());
    if (narrow != e->text()) {
      int key = e->key();
      if (narrow.size() == 1 && narrow.at(0).unicode() >= 0x20 && narrow.at(0).unicode() < 0x7F)
        key = narrow.at(0).toUpper().unicode();  // the key codes of ASCII characters are their upper-case codes
      QKeyEvent narrowed(e->type(), key, e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                         e->nativeModifiers(), narrow, e->isAutoRepeat(), quint16(e->count()));
      QCoreApplication::sendEvent(watched, &narrowed);
      e->setAccepted(narrowed.isAccepted());
      return true;
    }
  }
  return QDateEdit::eventFilter(watched, event);
}
