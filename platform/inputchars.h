#pragma once

#include <QChar>
#include <QDate>
#include <QString>

// What a Chinese input method gives for the characters of numbers, dates and times, as those
// characters: the full-width forms of the ASCII characters ("２０２５", "－", "：", "／", "．",
// "＋", "Ｅ", ...) as the ASCII ones, the ideographic space as a space and "。" as the point.
// Any other character comes back as it is. Editors of numbers, dates and times pass each
// typed or committed character through it; text editors keep what was typed.
QChar NarrowInputChar(QChar ch);
QString NarrowInputText(const QString& text);

// What a clerk typed or pasted into a date box in one run: as the typed-date reader reads it
// (narrowed) and as typed, which the clerk's message quotes ("２０２５０５０６１", never the
// "202505061" the reader saw). Every date box gathers its run so and refuses it with these.
struct TypedDateKeys {
  QString read;
  QString asTyped;
  // One key's text or a pasted text more, as typed.
  void Add(const QString& typed);
  // One character more that the box reads as `read` (narrowed; a pasted line break as a blank).
  void Add(QChar read, QChar typed);
  bool isEmpty() const { return read.isEmpty(); }
  // The message of a box of `boxFormat` refusing them, naming the form it takes: no date
  // (TypedDateRefusal), or a date outside `first`..`last` (TypedDateRangeRefusal).
  QString Refusal(const QString& boxFormat) const;
  QString RangeRefusal(QDate first, QDate last, const QString& boxFormat) const;
};

#include <memory>

class QKeyEvent;
// A key event carrying full-width characters as the event of the ASCII ones: its text
// narrowed and, for one printable character, that character's key code. Null when its text
// needs no narrowing.
std::unique_ptr<QKeyEvent> NarrowedKeyEvent(const QKeyEvent& event);

#include <Qt>

// Whether `key` (Qt::Key_Backspace or Qt::Key_Delete) pressed with `modifiers` erases a whole
// element of a date box (a section of the picker, an element of the bound date editor): either key
// alone or from the keypad, and Backspace held with Shift as well. Shift+Delete cuts, and Ctrl or
// Alt give other commands. Every date box asks this one rule.
bool ErasesDateElement(int key, Qt::KeyboardModifiers modifiers);

#include <QDateEdit>

// The date picker of the windows: a date edit that takes an input method's full-width digits
// and separators as the ASCII ones ("２０２５－０５－０６"), committed as text or handed over as
// key presses. A date is typed as a clerk writes it: any character that is no digit (a blank,
// "/", ".", "-", 年, 月, 日, "T") ends the element it follows, and after the last element the date
// is complete, so that what follows (a time) is not typed into it. A click or double-click
// selects the section under the mouse, so that digits typed after it replace the section.
//
// What the clerk typed since the caret was last put somewhere (a typing run) is judged by the
// typed-date reader, as a date cell's text is, once the clerk is done typing it (Enter, Tab, the
// box left, a click elsewhere; a key that moves or deletes judges a date typed whole): digits
// typed into a section edit it and the sections after it in place; a date written with marks or
// words is read whole, the sections before the one the run began in taken from the date shown.
// A date the reader takes is the picker's date (a year of one or two digits within the century
// window); a text it refuses, a date no calendar holds (2025-2-30, 2025-13-5) or a date left
// half typed is never another date: the picker keeps the date it had and tells the clerk once.
// It holds the dates from 0100-01-01 (the first its calendar shows) on: a date the reader takes
// before it ("0026-3-4", the year 26) is refused naming the picker's range.
// A pasted text (Ctrl+V, Shift+Insert, the context menu, the middle button) is judged
// as the same text typed from the section chosen (from the first when the whole text is chosen).
class TDateEdit : public QDateEdit {
 public:
  explicit TDateEdit(QWidget* parent = nullptr);
  TDateEdit(QDate date, QWidget* parent = nullptr);

  // The text pasted, judged as typed (see above).
  void PasteText(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // A typed separator: steps to the next section, or completes the date after the last one.
  void TakeSeparator();
  // After a click at `position`: the section there is selected (unless the mouse selected
  // characters itself, or always after a double-click).
  void SelectSectionAt(int position, bool always);
  // The click whose choice of a section is still to be made (at -1: none), and making it.
  struct Clicked {
    int at = -1;
    bool doubleClick = false;
  } clicked_;
  void ChooseClickedSection();
  // Backspace (`back`) or Delete: the section it erases from is chosen (see eventFilter); false
  // when that section is erased already.
  bool ChooseErasedSection(bool back);
  // The section Backspace or Delete erased last and the text they left, while nothing else was
  // done since.
  struct Erased {
    int section = -1;
    QString text;
  } erased_;
  // The last section ended with a separator: the keys that follow are not part of the date
  // until the clerk moves, clicks, deletes or leaves.
  bool dateEnded_ = false;
  // A printable key typed as part of the current typing run (see TypedRun); true when taken.
  bool TypeInRun(QObject* watched, QKeyEvent* event);
  // What the clerk has typed since the caret was last put somewhere by other means: the date
  // and section it began on, the characters, and the text, caret and selection the last of
  // them left (a key that finds them changed begins a new run).
  struct TypedRun {
    QDate startDate;
    int startSection = 0;
    TypedDateKeys keys;
    bool overWhole = false;  // begun with the whole text chosen: the text typed is the whole date
    QString endText;
    int endCaret = -1, endSelection = -1;
    bool refused = false;  // no date: told when the clerk is done typing
    bool outOfRange = false;  // a date before or after the picker's dates (told so)
    // The section digits began in before they were typed again from the first section (see
    // TypeInRun); -1 when they were not.
    int firstSection = -1;
  } run_;
  bool delivering_ = false;
  // What a run means: a date, no date, or a date typed whole of which elements are still to come.
  enum class RunVerdict { Date, Refused, HalfTyped, OutOfRange };
  RunVerdict JudgeRun(QDate& date) const;
  // Ends the run: the date the reader takes is shown; a text it refuses (or, when `done`, a date
  // left half typed) gives back the date the run began on and is told once.
  void EndRun(bool done);
  // The run refused now: the date it began on shown again, the keys after it dropped.
  void RefuseRun();
  // Tells the clerk of the refused run, once.
  void TellRefusal();
  // Watches for a click elsewhere while a run is open (a button that takes no focus, 统计).
  void WatchPresses();
  QObject* pressWatch_ = nullptr;
};
