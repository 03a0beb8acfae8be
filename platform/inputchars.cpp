#include "platform/inputchars.h"

#include <algorithm>
#include <functional>

#include "platform/dates.h"
#include "platform/datetime.h"
#include "platform/format.h"
#include "platform/maskedit.h"
#include "platform/translations.h"
#include "platform/ui.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPointer>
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
  // Most texts hold no wide form: they are given back as they are, without a copy (a dataset
  // narrows every date and number it is given as text).
  const QChar* const chars = text.constData();
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Below the ideographic space no character has a narrow form of its own.
    if (chars[i].unicode() < 0x3000 || NarrowInputChar(chars[i]) == chars[i]) continue;
    QString out = text;
    for (qsizetype j = i; j < out.size(); ++j) out[j] = NarrowInputChar(out[j]);
    return out;
  }
  return text;
}

void TypedDateKeys::Add(const QString& typed) {
  read += NarrowInputText(typed);
  asTyped += typed;
}

void TypedDateKeys::Add(QChar readAs, QChar typed) {
  read += readAs;
  asTyped += typed;
}

QString TypedDateKeys::Refusal(const QString& boxFormat) const { return TypedDateRefusal(asTyped, boxFormat); }

QString TypedDateKeys::RangeRefusal(QDate first, QDate last, const QString& boxFormat) const {
  return TypedDateRangeRefusal(asTyped, first, last, boxFormat);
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

bool ErasesDateElement(int key, Qt::KeyboardModifiers modifiers) {
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) return false;
  if (key == Qt::Key_Backspace) return true;
  return key == Qt::Key_Delete && !(modifiers & Qt::ShiftModifier);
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
  // The first day the calendar shows: every date the reader takes from the year 100 on is one
  // the picker holds.
  setMinimumDate(QDate(100, 1, 1));
  // The input method's text reaches the inner line edit, directly or through this widget.
  installEventFilter(this);
  lineEdit()->installEventFilter(this);
}

bool TDateEdit::eventFilter(QObject* watched, QEvent* event) {
  // What a click left for later is done before the next key or input method's text: a clerk
  // who clicks and types at once has the keys in the order pressed, and a section chosen
  // halfway through the typing would split it in two ("32" typed into the day taken as "3").
  if ((watched == this || watched == lineEdit()) && !delivering_ &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod))
    ChooseClickedSection();
  if ((watched == this || watched == lineEdit()) && event->type() == QEvent::InputMethod && !delivering_) {
    auto* e = static_cast<QInputMethodEvent*>(event);
    const QString commit = NarrowInputText(e->commitString());
    // What the input method commits is typed as keys are, so that it is part of the typing run
    // and judged with the digits around it: a word no date is written with ("3", "栋", "2",
    // "单元") refused whole, never left out for the digits around it to make a date. Each key
    // carries the character committed, which a refusal quotes; the run narrows it.
    if (!commit.isEmpty() && e->replacementLength() == 0) {
      QInputMethodEvent rest(e->preeditString(), e->attributes());
      QCoreApplication::sendEvent(watched, &rest);
      const QString committed = e->commitString();
      for (qsizetype i = 0; i < commit.size(); ++i) {
        const QChar c = commit[i];
        const int key = c.unicode() < 128 ? int(c.toUpper().unicode()) : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(committed[i]));
        QCoreApplication::sendEvent(this, &press);
      }
      e->accept();
      return true;
    }
    if (!commit.isEmpty()) e->setCommitString(commit, e->replacementStart(), e->replacementLength());
  }
  if ((watched == this || watched == lineEdit()) && event->type() == QEvent::FocusIn) dateEnded_ = false;
  // A text pasted is judged as typed: never handed to the line edit, whose own
  // reading would make a day the month lacks the month's last (2025-2-30 as 2025-02-28).
  if ((watched == this || watched == lineEdit()) && event->type() == QEvent::KeyPress && !delivering_ &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
    PasteText(QApplication::clipboard()->text());
    event->accept();
    return true;
  }
  if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
    if (QApplication::clipboard()->supportsSelection()) PasteText(QApplication::clipboard()->text(QClipboard::Selection));
    event->accept();
    return true;
  }
  // The clerk is done typing when the box is left, on Enter or Tab (the run is judged whole: a
  // date left half typed is refused), and on a key that moves or deletes or a click into the
  // box (a date typed whole is judged; one half typed is left to the sections it filled).
  if ((watched == this || watched == lineEdit()) && !run_.keys.isEmpty()) {
    bool done = false, whole = false;
    if (event->type() == QEvent::FocusOut && watched == this) {
      done = whole = true;
    } else if (event->type() == QEvent::MouseButtonPress) {
      done = true;
    } else if (event->type() == QEvent::KeyPress && !delivering_) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (!IsModifierKey(key->key()) && (key->text().size() != 1 || !key->text()[0].isPrint())) {
        done = true;
        whole = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab ||
                key->key() == Qt::Key_Backtab;
      }
    }
    if (done) {
      EndRun(whole);
      if (run_.refused) TellRefusal();
      run_ = {};
      if (pressWatch_) QCoreApplication::instance()->removeEventFilter(pressWatch_);
      // The Tab that judged the run whole leaves the box, as from the last section: the date
      // typed (or refused) is done, never a section to go on typing in. (Showing the date the
      // run meant chose the first section again.)
      if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab) setCurrentSectionIndex(sectionCount() - 1);
        else if (key == Qt::Key_Backtab) setCurrentSectionIndex(0);
      }
    }
  }
  // Backspace and Delete erase a whole section, as the bound date editor erases an element's
  // digits, and digits typed next write that section: the one they erase from (the chosen
  // characters' first, the digit before the caret, the one after it; the section erased last
  // while nothing else was done). Left so, the picker keeps the date it had.
  if ((watched == this || watched == lineEdit()) && event->type() == QEvent::KeyPress && !delivering_) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool erases = ErasesDateElement(key->key(), key->modifiers());
    if (erases && !isReadOnly()) {
      if (ChooseErasedSection(key->key() == Qt::Key_Backspace)) {
        const QScopedValueRollback<bool> reset(delivering_, true);
        // The key as pressed alone: Shift held with Backspace erases as Backspace does.
        QKeyEvent erase(QEvent::KeyPress, key->key(), Qt::NoModifier, key->text());
        QCoreApplication::sendEvent(watched, &erase);
        erased_ = {currentSectionIndex(), lineEdit()->text()};
      }
      dateEnded_ = false;
      event->accept();
      return true;
    } else if (!IsModifierKey(key->key()) && (key->text().size() != 1 || !key->text()[0].isPrint())) {
      erased_ = {};
    }
  }
  if ((watched == this || watched == lineEdit()) &&
      (event->type() == QEvent::MouseButtonPress || (event->type() == QEvent::FocusOut && watched == this)))
    erased_ = {};
  if ((watched == this || watched == lineEdit()) && event->type() == QEvent::MouseButtonPress) dateEnded_ = false;
  // A click leaves the caret inside a full section ("2|026"), where the picker takes no digit:
  // typed years and months would be dropped. A click or double-click chooses the section under
  // the mouse, as a key focus does, so that what is typed next replaces it: once the line edit
  // has done its own work with the button (a double-click selects a word), or at the next key
  // when that comes first.
  if (watched == lineEdit() &&
      (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick)) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) {
      // The release of a double-click still to be made is that double-click's.
      clicked_ = {lineEdit()->cursorPositionAt(mouse->position().toPoint()),
                  event->type() == QEvent::MouseButtonDblClick || (clicked_.at >= 0 && clicked_.doubleClick)};
      QTimer::singleShot(0, this, [this] { ChooseClickedSection(); });
    }
  }
  if ((watched == this || watched == lineEdit()) && event->type() == QEvent::KeyPress && !delivering_ &&
      TypeInRun(watched, static_cast<QKeyEvent*>(event)))
    return true;
  if ((watched == this || watched == lineEdit()) && event->type() == QEvent::KeyPress) {
    const QString typed = NarrowInputText(static_cast<QKeyEvent*>(event)->text());
    if (typed.size() != 1 || !typed[0].isPrint()) {
      // A key that moves or deletes: the clerk goes on editing the date.
      dateEnded_ = false;
    } else if (dateEnded_) {
      return true;
    } else if (TypedTextHoldsNoDateChar(run_.keys.read)) {
      // A letter or a word no date is written with ("3栋2单元5室"): what was typed is no date,
      // never one made of its digits. The box shows the date it showed before, the keys after
      // it are dropped, and the clerk is told once done typing.
      RefuseRun();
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

void TDateEdit::PasteText(const QString& text) {
  if (isReadOnly()) return;
  const QString typed = NarrowInputText(text).simplified();
  if (typed.isEmpty()) return;
  // A run the clerk was typing ends first, as a key that moves would end it.
  if (!run_.keys.isEmpty()) {
    EndRun(true);
    if (run_.refused) TellRefusal();
    run_ = {};
  }
  const QLineEdit* line = lineEdit();
  const bool whole = line->hasSelectedText() && line->selectedText() == line->text();
  run_ = {date(), whole ? 0 : currentSectionIndex(), {typed, text.trimmed()}, whole, QString(), -1, -1};
  EndRun(true);
  if (run_.refused) TellRefusal();
  run_ = {};
  if (pressWatch_) QCoreApplication::instance()->removeEventFilter(pressWatch_);
  dateEnded_ = false;
  lineEdit()->selectAll();
}

void TDateEdit::contextMenuEvent(QContextMenuEvent* event) {
  // The line edit's own menu, its paste judged as typed; then the steps the picker offers.
  QPointer<QMenu> menu = lineEdit()->createStandardContextMenu();
  if (!menu) return;
  if (QAction* paste = StandardMenuAction(menu, QKeySequence::Paste)) {
    QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
    connect(paste, &QAction::triggered, this, [this] { PasteText(QApplication::clipboard()->text()); });
  }
  menu->addSeparator();
  const StepEnabled steps = stepEnabled();
  QAction* up = menu->addAction(QAbstractSpinBox::tr("&Step up"));
  up->setEnabled(steps & StepUpEnabled);
  QAction* down = menu->addAction(QAbstractSpinBox::tr("Step &down"));
  down->setEnabled(steps & StepDownEnabled);
  const QAction* chosen = menu->exec(event->globalPos());
  delete menu;
  if (chosen == up) stepBy(1);
  else if (chosen == down) stepBy(-1);
  event->accept();
}

void TDateEdit::RefuseRun() {
  setDate(run_.startDate);
  dateEnded_ = true;
  run_.refused = true;
}

void TDateEdit::WatchPresses() {
  // A click elsewhere ends the typing too, on a button that takes no focus as well (统计): the
  // run is judged, and the clerk told of a refused one before the click does anything with the
  // date the box kept.
  if (!pressWatch_) {
    pressWatch_ = new PressWatch(this, [this](QObject* target, QEvent* e) {
      if (e->type() != QEvent::MouseButtonPress || run_.keys.isEmpty() || !target->isWidgetType()) return false;
      auto* widget = static_cast<QWidget*>(target);
      if (widget == this || isAncestorOf(widget)) return false;
      EndRun(true);
      const bool refused = run_.refused;
      if (refused) TellRefusal();
      run_ = {};
      QCoreApplication::instance()->removeEventFilter(pressWatch_);
      return refused;
    });
  }
  QCoreApplication::instance()->installEventFilter(pressWatch_);
}

void TDateEdit::TellRefusal() {
  run_.refused = false;
  if (pressWatch_) QCoreApplication::instance()->removeEventFilter(pressWatch_);
  const QString told = run_.outOfRange ? run_.keys.RangeRefusal(minimumDate(), maximumDate(), displayFormat())
                                        : run_.keys.Refusal(displayFormat());
  run_.outOfRange = false;
  QTimer::singleShot(0, this, [told] { ShowNotice(told); });
}

void TDateEdit::EndRun(bool done) {
  if (run_.keys.isEmpty() || run_.refused) return;
  QDate meant;
  switch (JudgeRun(meant)) {
    case RunVerdict::Date:
      if (meant != date()) setDate(meant);
      break;
    case RunVerdict::Refused:
      RefuseRun();
      break;
    case RunVerdict::OutOfRange:
      RefuseRun();
      run_.outOfRange = true;
      break;
    case RunVerdict::HalfTyped:
      if (done) RefuseRun();
      break;
  }
}

TDateEdit::RunVerdict TDateEdit::JudgeRun(QDate& meant) const {
  const QString typed = NarrowInputText(run_.keys.read);
  const QDate start = run_.startDate.isValid() ? run_.startDate : date();
  bool hasDay = false;
  for (int i = 0; i < sectionCount(); ++i) hasDay = hasDay || sectionAt(i) == QDateTimeEdit::DaySection;
  auto digitRuns = [](const QString& text) {
    int runs = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
      if (text[i].isDigit() && (i == 0 || !text[i - 1].isDigit())) ++runs;
    return runs;
  };
  // The date the clerk means, written whole for the typed-date reader.
  QString whole;
  const bool digitsOnly = std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.isDigit(); });
  if (digitsOnly) {
    // Digits edit the section the run began in and those after it, in place; a year of one or
    // two digits keeps its digits, so that the reader places it in the century window. Digits
    // that the sections from where the clerk began hold are those sections, whatever value they
    // write there: "13" typed into the month is the month 13, no date, never the year 2013 (the
    // box showed them typed again from the year while the run might still grow into a whole date).
    int from = run_.startSection;
    if (run_.firstSection > from) {
      qsizetype room = 0;
      for (int i = run_.firstSection; i < sectionCount(); ++i) {
        const QDateTimeEdit::Section section = sectionAt(i);
        if (section == QDateTimeEdit::YearSection) room += 4;
        else if (section == QDateTimeEdit::MonthSection || section == QDateTimeEdit::DaySection) room += 2;
      }
      if (typed.size() <= room) from = run_.firstSection;
    }
    int year = start.year(), month = start.month(), day = start.day(), yearDigits = 4;
    qsizetype used = 0;
    int lastSection = -1, lastWritten = -1;
    for (int i = 0; i < sectionCount(); ++i)
      if (sectionAt(i) == QDateTimeEdit::YearSection || sectionAt(i) == QDateTimeEdit::MonthSection ||
          sectionAt(i) == QDateTimeEdit::DaySection)
        lastSection = i;
    for (int i = from; i < sectionCount() && used < typed.size(); ++i) {
      const QDateTimeEdit::Section section = sectionAt(i);
      if (section != QDateTimeEdit::YearSection && section != QDateTimeEdit::MonthSection &&
          section != QDateTimeEdit::DaySection)
        continue;
      const QString digits = typed.mid(used, section == QDateTimeEdit::YearSection ? 4 : 2);
      used += digits.size();
      lastWritten = i;
      const int value = digits.toInt();
      if (section == QDateTimeEdit::YearSection) {
        year = value;
        yearDigits = int(digits.size());
      } else if (section == QDateTimeEdit::MonthSection) {
        month = value;
      } else {
        day = value;
      }
    }
    // Digits too many for the sections from where the clerk began are a whole date only when
    // they write it to its last section ("20241009" into the day): "320" or "12345" typed there
    // write a year and nothing of the rest, no date the clerk meant (never the year 320).
    if (run_.firstSection > 0 && from == 0 && lastWritten < lastSection) return RunVerdict::Refused;
    // A month box typed a whole date ("20241009"): the day is read with it, and not kept.
    if (!hasDay) day = 1;
    if (!hasDay && used < typed.size() && from == 0) {
      day = typed.mid(used, 2).toInt();
      used += typed.mid(used, 2).size();
    }
    if (used < typed.size()) return RunVerdict::Refused;  // more digits than the date holds
    // Digits typed over the whole date, or from its year on past the year, are a whole date
    // typed, which the reader reads or refuses as it stands: "20250506" is that day, "4500"
    // over everything and "2025056" are none, never a date of the sections they happen to fill.
    TDateTime typedWhole = 0;
    if (hasDay && (run_.overWhole || (from == 0 && used > 4)) && !TryReadTypedDate(typed, typedWhole))
      return RunVerdict::Refused;
    whole = QStringLiteral("%1-%2-%3").arg(year, yearDigits <= 2 ? yearDigits : 4, 10, QLatin1Char('0')).arg(month).arg(day);
  } else {
    // A date written with marks or words, from the section the run began in: the sections
    // before it are those of the date shown, written the way the clerk writes.
    TDateTime typedWhole = 0;
    if ((TypedTextHoldsNoDateChar(typed) || (run_.startSection == 0 && TypedTextEndsDateEarly(typed))) &&
        !TryReadTypedDate(typed, typedWhole))
      return RunVerdict::Refused;
    // A time alone names no day of a date box.
    if (TypedTextIsTimeAlone(typed)) return RunVerdict::Refused;
    const bool words = typed.contains(QString::fromUtf8("年")) || typed.contains(QString::fromUtf8("月")) ||
                       typed.contains(QString::fromUtf8("日"));
    QChar mark = QLatin1Char('-');
    for (QChar c : typed)
      if (TypedDateCharKindOf(c) == TypedDateCharKind::DatePunctuation) {
        mark = c;
        break;
      }
    for (int i = 0; i < run_.startSection && i < sectionCount(); ++i) {
      const QDateTimeEdit::Section section = sectionAt(i);
      if (section != QDateTimeEdit::YearSection && section != QDateTimeEdit::MonthSection) continue;
      const bool year = section == QDateTimeEdit::YearSection;
      whole += QString::number(year ? start.year() : start.month());
      whole += words ? QString::fromUtf8(year ? "年" : "月") : QString(mark);
    }
    // A whole date typed from a later section ("15-5-8" into the day) is that date.
    TDateTime own = 0;
    if (TypedRunIsWholeDate(whole, typed, own)) whole.clear();
    whole += typed;
    // A month box takes a year and a month: the day does not count.
    if (!hasDay && digitRuns(whole) == 2) {
      whole = whole.trimmed();
      const QString yearWord = QString::fromUtf8("年"), monthWord = QString::fromUtf8("月");
      if (whole.endsWith(monthWord)) whole += QString::fromUtf8("1日");
      else if (whole.contains(yearWord)) whole += monthWord + QString::fromUtf8("1日");
      else if (TypedDateCharKindOf(whole.back()) == TypedDateCharKind::DatePunctuation) whole += QLatin1Char('1');
      else whole += QString(mark) + QLatin1Char('1');
    }
    // A month and a day alone ("5-6", "5月6日") are this year's, as the reader has them.
    if (digitRuns(whole) < 3 && !(hasDay && TypedRunWritesWholeDate(whole))) return RunVerdict::HalfTyped;
  }
  TDateTime read = 0;
  if (!TryReadTypedDate(whole, read)) return RunVerdict::Refused;
  const DateParts parts = DecodeDate(read);
  QDate day(parts.year, parts.month, parts.day);
  // A month box keeps its day where the month has it.
  if (!hasDay) day = QDate(parts.year, parts.month, std::min(start.day(), DaysInMonth(parts.year, parts.month)));
  if (!day.isValid()) return RunVerdict::Refused;
  if (day < minimumDate() || day > maximumDate()) return RunVerdict::OutOfRange;
  meant = day;
  return RunVerdict::Date;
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
  const bool overWhole = line->hasSelectedText() && line->selectedText() == line->text();
  const bool continues = !run_.keys.isEmpty() && run_.endText == line->text() &&
                         run_.endCaret == line->cursorPosition() &&
                         run_.endSelection == int(line->selectedText().size());
  if (!continues) {
    // A caret put inside a full section ("2|001") takes no digit: the section under it is
    // chosen, as a click chooses it.
    // Characters chosen across sections or within one ("1-0", "01-01" of "2001-01-01") are
    // written from the section the first of them stands in, as the bound editor writes them
    // from there; the whole text chosen is written from the first. After Backspace or Delete,
    // the section they erased.
    const bool intoErased = erased_.section >= 0 && erased_.text == line->text();
    if (intoErased) {
      setCurrentSectionIndex(erased_.section);
      setSelectedSection(sectionAt(erased_.section));
    } else if (line->hasSelectedText() && line->selectedText() != line->text()) {
      SelectSectionAt(line->selectionStart(), true);
    }
    erased_ = {};
    if (!intoErased && !line->hasSelectedText() && typed[0].isDigit()) {
      SelectSectionAt(line->cursorPosition(), false);
      // Past the last section (after a closing "月"): the last one.
      if (!line->hasSelectedText()) {
        setCurrentSectionIndex(sectionCount() - 1);
        setSelectedSection(sectionAt(sectionCount() - 1));
      }
    }
    if (!run_.keys.isEmpty()) {
      EndRun(false);
      if (run_.refused) TellRefusal();
    }
    run_ = {date(), currentSectionIndex(), {}, overWhole, QString(), -1, -1};
    WatchPresses();
  }
  run_.keys.Add(event->text());
  // Digits typed from a section on edit it and the sections after it while they fit them and
  // each section they fill holds such a value ("1215" typed from the month is December 15th).
  // Digits that do not (more than the sections hold, a month "20") are shown typed again from
  // the first section of the date the run began on, the start of a whole date ("20241009"); once
  // the clerk is done they are that whole date only where the sections from where they began
  // cannot hold them all (JudgeRun): a month "13" is no date.
  const bool digitsOnly = std::all_of(run_.keys.read.begin(), run_.keys.read.end(), [](QChar c) { return c.isDigit(); });
  bool inPlace = true;
  if (digitsOnly) {
    qsizetype used = 0;
    for (int i = run_.startSection; i < sectionCount() && used < run_.keys.read.size(); ++i) {
      const QDateTimeEdit::Section section = sectionAt(i);
      const int width = section == QDateTimeEdit::YearSection ? 4 : 2;
      const QStringView digits = QStringView(run_.keys.read).mid(used, width);
      used += digits.size();
      if (digits.size() < width) break;
      const int value = digits.toInt();
      if ((section == QDateTimeEdit::MonthSection && (value < 1 || value > 12)) ||
          (section == QDateTimeEdit::DaySection && (value < 1 || value > 31)))
        inPlace = false;
    }
    if (used < run_.keys.read.size()) inPlace = false;
  }
  if (digitsOnly && run_.startSection > 0 && !inPlace) {
    setDate(run_.startDate);
    setSelectedSection(sectionAt(0));
    dateEnded_ = false;
    if (run_.firstSection < 0) run_.firstSection = run_.startSection;
    run_.startSection = 0;
    for (QChar c : run_.keys.read) {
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

bool TDateEdit::ChooseErasedSection(bool back) {
  QLineEdit* line = lineEdit();
  const QString text = line->text();
  if (erased_.section >= 0 && erased_.text == text && !line->hasSelectedText()) {
    setCurrentSectionIndex(erased_.section);
    return false;
  }
  int at = line->hasSelectedText() ? line->selectionStart() : back ? line->cursorPosition() - 1 : line->cursorPosition();
  // A mark between sections: the digits on the side the key erases towards.
  if (!line->hasSelectedText())
    while (at >= 0 && at < text.size() && !text[at].isDigit()) at += back ? -1 : 1;
  SelectSectionAt(std::clamp(at, 0, int(text.size())), true);
  return true;
}

void TDateEdit::ChooseClickedSection() {
  if (clicked_.at < 0) return;
  const Clicked clicked = clicked_;
  clicked_ = {};
  SelectSectionAt(clicked.at, clicked.doubleClick);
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
  // A year below 100 ("25-5-6", "0025-5-6") is read as a typed date's year is read everywhere:
  // the year of the century window.
  if (sectionAt(section) == QDateTimeEdit::YearSection) {
    const QString year = sectionText(QDateTimeEdit::YearSection).trimmed();
    bool ok = false;
    int wantedYear = year.toInt(&ok);
    if (ok && wantedYear < 100) {
      wantedYear = TypedYear(wantedYear);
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
