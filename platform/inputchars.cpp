#include "platform/inputchars.h"

#include <algorithm>
#include <functional>

#include "platform/format.h"
#include "platform/translations.h"
#include "platform/ui.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>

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

std::unique_ptr<QKeyEvent> NarrowedKeyEvent(const QKeyEvent& e) {
  const QString narrow = NarrowInputText(e.text());
  if (narrow == e.text()) return nullptr;
  int key = e.key();
  if (narrow.size() == 1 && narrow.at(0).unicode() >= 0x20 && narrow.at(0).unicode() < 0x7F)
    key = narrow.at(0).toUpper().unicode();  // the key codes of ASCII characters are their upper-case codes
  return std::make_unique<QKeyEvent>(e.type(), key, e.modifiers(), e.nativeScanCode(), e.nativeVirtualKey(),
                                     e.nativeModifiers(), narrow, e.isAutoRepeat(), quint16(e.count()));
}

namespace {

// Shift for a capital, or any other modifier pressed alone: part of the typing.
bool IsModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_AltGr: case Qt::Key_Meta:
    case Qt::Key_CapsLock: case Qt::Key_NumLock: case Qt::Key_Super_L: case Qt::Key_Super_R:
      return true;
    default:
      return false;
  }
}

// Watches the whole application for a mouse press (see TDateEdit's refused run).
class PressWatch : public QObject {
 public:
  PressWatch(QObject* parent, std::function<bool(QObject*, QEvent*)> onEvent)
      : QObject(parent), onEvent_(std::move(onEvent)) {}
  bool eventFilter(QObject* watched, QEvent* event) override { return onEvent_(watched, event); }

 private:
  std::function<bool(QObject*, QEvent*)> onEvent_;
};

}  // namespace

TDateEdit::TDateEdit(QWidget* parent) : TDateEdit(QDate(2000, 1, 1), parent) {}

TDateEdit::TDateEdit(QDate date, QWidget* parent) : QDateEdit(date, parent) {
  // Its calendar drop-down names months and days in Chinese whatever the machine's language.
  setLocale(ChineseLocale());
  // The input method's text reaches the inner line edit, directly or through this widget.
  installEventFilter(this);
  lineEdit()->installEventFilter(this);
}

bool TDateEdit::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == this || watched == lineEdit()) && event->type() == QEvent::InputMethod) {
    auto* e = static_cast<QInputMethodEvent*>(event);
    const QString commit = NarrowInputText(e->commitString());
    // A word no date is written with, committed between typed digits ("3", "栋", "2", "单元"):
    // its characters are typed as keys are, so that the text is refused whole and the clerk
    // told, never left out for the digits around it to make a date.
    if (!delivering_ && !commit.isEmpty() && e->replacementLength() == 0 && TypedTextHoldsNoDateChar(commit)) {
      QInputMethodEvent rest(e->preeditString(), e->attributes());
      QCoreApplication::sendEvent(watched, &rest);
      for (QChar c : commit) {
        const int key = c.unicode() < 128 ? int(c.toUpper().unicode()) : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(this, &press);
      }
      e->accept();
      return true;
    }
    if (!commit.isEmpty()) e->setCommitString(commit, e->replacementStart(), e->replacementLength());
  }
  if ((watched == this || watched == lineEdit()) &&
      (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress))
    dateEnded_ = false;
  // The clerk is told of a refused text once done typing it: the box left, or a key that moves
  // or deletes.
  const auto typingDone = [&] {
    if (event->type() == QEvent::FocusOut) return watched == this;
    if (event->type() != QEvent::KeyPress || (watched != this && watched != lineEdit())) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return !IsModifierKey(key->key()) && (key->text().size() != 1 || !key->text()[0].isPrint());
  };
  if (run_.refused && typingDone()) TellRefusal();
  // A click leaves the caret inside a full section ("2|026"), where the picker takes no digit:
  // typed years and months would be dropped. A click or double-click chooses the section under
  // the mouse, as a key focus does, so that what is typed next replaces it.
  if (watched == lineEdit() &&
      (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick)) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) {
      const int at = lineEdit()->cursorPositionAt(mouse->position().toPoint());
      const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
      QTimer::singleShot(0, this, [this, at, doubleClick] { SelectSectionAt(at, doubleClick); });
    }
  }
  if ((watched == this || watched == lineEdit()) && event->type() == QEvent::KeyPress && !delivering_ &&
      TypeInRun(watched, static_cast<QKeyEvent*>(event)))
    return true;
  if ((watched == this || watched == lineEdit()) && event->type() == QEvent::KeyPress) {
    const QString typed = NarrowInputText(static_cast<QKeyEvent*>(event)->text());
    if (typed.size() != 1 || !typed[0].isPrint()) {
      // A key that moves or deletes: the clerk goes on editing the date, and what is typed next
      // begins a new run even where the key moved nothing (Home at the start, after a refused
      // text put the caret there).
      dateEnded_ = false;
      if (!IsModifierKey(static_cast<QKeyEvent*>(event)->key())) run_ = {};
    } else if (dateEnded_) {
      return true;
    } else if (TypedTextHoldsNoDateChar(run_.typed)) {
      // A letter or a word no date is written with ("3栋2单元5室"): what was typed is no date,
      // never one made of its digits. The box shows the date it showed before, the keys after
      // it are dropped, and the clerk is told once done typing.
      setDate(run_.startDate);
      dateEnded_ = true;
      run_.refused = true;
      // A click elsewhere ends the typing too, on a button that takes no focus as well (统计):
      // the clerk is told before the click does anything with the date the box kept.
      if (!pressWatch_) {
        pressWatch_ = new PressWatch(this, [this](QObject* target, QEvent* e) {
          if (e->type() != QEvent::MouseButtonPress || !run_.refused || !target->isWidgetType()) return false;
          auto* widget = static_cast<QWidget*>(target);
          if (widget == this || isAncestorOf(widget)) return false;
          TellRefusal();
          return true;
        });
      }
      QCoreApplication::instance()->installEventFilter(pressWatch_);
      return true;
    } else if (!typed[0].isDigit()) {
      TakeSeparator();
      return true;
    }
  }
  // An input method that hands its characters over as key presses: the key goes on as the
  // ASCII character's key.
  if ((watched == this || watched == lineEdit()) &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    auto* e = static_cast<QKeyEvent*>(event);
    if (std::unique_ptr<QKeyEvent> narrowed = NarrowedKeyEvent(*e)) {
      QCoreApplication::sendEvent(watched, narrowed.get());
      e->setAccepted(narrowed->isAccepted());
      return true;
    }
  }
  return QDateEdit::eventFilter(watched, event);
}

void TDateEdit::TellRefusal() {
  run_.refused = false;
  if (pressWatch_) QCoreApplication::instance()->removeEventFilter(pressWatch_);
  QTimer::singleShot(0, this, [typed = run_.typed] { ShowNotice(TypedDateRefusal(typed)); });
}

bool TDateEdit::TypeInRun(QObject* watched, QKeyEvent* event) {
  const QString typed = NarrowInputText(event->text());
  if (typed.size() != 1 || !typed[0].isPrint() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    return false;
  QLineEdit* line = lineEdit();
  auto deliver = [&](QObject* target, QKeyEvent* e) {
    const QScopedValueRollback<bool> reset(delivering_, true);
    QCoreApplication::sendEvent(target, e);
  };
  const bool continues = !run_.typed.isEmpty() && run_.endText == line->text() &&
                         run_.endCaret == line->cursorPosition() &&
                         run_.endSelection == int(line->selectedText().size());
  if (!continues) {
    // A caret put inside a full section ("2|001") takes no digit: the section under it is
    // chosen, as a click chooses it.
    if (!line->hasSelectedText() && typed[0].isDigit()) {
      SelectSectionAt(line->cursorPosition(), false);
      // Past the last section (after a closing "月"): the last one.
      if (!line->hasSelectedText()) {
        setCurrentSectionIndex(sectionCount() - 1);
        setSelectedSection(sectionAt(sectionCount() - 1));
      }
    }
    run_ = {date(), currentSectionIndex(), QString(), QString(), -1, -1};
  }
  run_.typed += typed;
  // Digits typed from a section on edit it and the sections after it while they fit them and
  // each section they fill holds such a value ("1215" typed from the month is December 15th).
  // Digits that do not (more than the sections hold, a month "20") are a whole date, typed
  // again from the first section of the date the run began on.
  const bool digitsOnly = std::all_of(run_.typed.begin(), run_.typed.end(), [](QChar c) { return c.isDigit(); });
  bool inPlace = true;
  if (digitsOnly) {
    qsizetype used = 0;
    for (int i = run_.startSection; i < sectionCount() && used < run_.typed.size(); ++i) {
      const QDateTimeEdit::Section section = sectionAt(i);
      const int width = section == QDateTimeEdit::YearSection ? 4 : 2;
      const QStringView digits = QStringView(run_.typed).mid(used, width);
      used += digits.size();
      if (digits.size() < width) break;
      const int value = digits.toInt();
      if ((section == QDateTimeEdit::MonthSection && (value < 1 || value > 12)) ||
          (section == QDateTimeEdit::DaySection && (value < 1 || value > 31)))
        inPlace = false;
    }
    if (used < run_.typed.size()) inPlace = false;
  }
  if (digitsOnly && run_.startSection > 0 && !inPlace) {
    setDate(run_.startDate);
    setSelectedSection(sectionAt(0));
    dateEnded_ = false;
    run_.startSection = 0;
    for (QChar c : run_.typed) {
      QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
      deliver(watched, &press);
    }
  } else {
    deliver(watched, event);
  }
  run_.endText = line->text();
  run_.endCaret = line->cursorPosition();
  run_.endSelection = int(line->selectedText().size());
  return true;
}

void TDateEdit::SelectSectionAt(int position, bool always) {
  QLineEdit* line = lineEdit();
  // A drag chose its own characters.
  if (!always && line->hasSelectedText()) return;
  line->setCursorPosition(position);
  setSelectedSection(currentSection());
}

void TDateEdit::TakeSeparator() {
  const QLineEdit* line = lineEdit();
  const QString text = line->text();
  const int at = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
  // Right after a separator: the picker has already stepped on past it by itself when the
  // element before it was filled ("2025-05-06" is not read as 2025-01-05), and a separator
  // before anything is typed ends nothing.
  if (at <= 0 || at > text.size() || !text[at - 1].isDigit()) return;
  const int section = currentSectionIndex();
  if (section + 1 >= sectionCount()) {
    dateEnded_ = true;
    return;
  }
  // A year of two digits ("25-5-6") is read as a typed date's year is read everywhere: the
  // year of those two digits within the century window around today.
  if (sectionAt(section) == QDateTimeEdit::YearSection) {
    const QString year = sectionText(QDateTimeEdit::YearSection).trimmed();
    bool ok = false;
    int wantedYear = year.toInt(&ok);
    if (ok && year.size() <= 2) {
      wantedYear = WindowedYear(wantedYear, int(year.size()));
      const QDate shown = QDate::fromString(text, displayFormat());
      const int month = shown.isValid() ? shown.month() : date().month();
      const int day = std::min(shown.isValid() ? shown.day() : date().day(), QDate(wantedYear, month, 1).daysInMonth());
      const QDate wanted(wantedYear, month, day);
      if (wanted.isValid()) setDate(wanted);
    }
  }
  setCurrentSectionIndex(section + 1);
  setSelectedSection(sectionAt(section + 1));
}
