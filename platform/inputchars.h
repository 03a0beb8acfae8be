#pragma once

#include <QChar>
#include <QString>

// What a Chinese input method gives for the characters of numbers, dates and times, as those
// characters: the full-width forms of the ASCII characters ("２０２５", "－", "：", "／", "．",
// "＋", "Ｅ", ...) as the ASCII ones, the ideographic space as a space and "。" as the point.
// Any other character comes back as it is. Editors of numbers, dates and times pass each
// typed or committed character through it; text editors keep what was typed.
QChar NarrowInputChar(QChar ch);
QString NarrowInputText(const QString& text);

#include <memory>

class QKeyEvent;
// A key event carrying full-width characters as the event of the ASCII ones: its text
// narrowed and, for one printable character, that character's key code. Null when its text
// needs no narrowing.
std::unique_ptr<QKeyEvent> NarrowedKeyEvent(const QKeyEvent& event);

#include <QDateEdit>

// The date picker of the windows: a date edit that takes an input method's full-width digits
// and separators as the ASCII ones ("２０２５－０５－０６"), committed as text or handed over as
// key presses. A date is typed as a clerk writes it: any character that is no digit (a blank,
// "/", ".", "-", 年, 月, 日, "T") ends the element it follows, and after the last element the date
// is complete, so that what follows (a time) is not typed into it; a year of two digits is read
// as a typed date's year is read everywhere (within the century window around today). A click
// or double-click selects the section under the mouse, so that digits typed after it replace
// the section.
class TDateEdit : public QDateEdit {
 public:
  explicit TDateEdit(QWidget* parent = nullptr);
  TDateEdit(QDate date, QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A typed separator: steps to the next section, or completes the date after the last one.
  void TakeSeparator();
  // After a click at `position`: the section there is selected (unless the mouse selected
  // characters itself, or always after a double-click).
  void SelectSectionAt(int position, bool always);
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
    QString typed;
    QString endText;
    int endCaret = -1, endSelection = -1;
    bool refused = false;  // a character no date holds was typed: told when the box is left
  } run_;
  bool delivering_ = false;
  // Tells the clerk of the refused run, once.
  void TellRefusal();
  QObject* pressWatch_ = nullptr;  // a click elsewhere while a refused run is untold
};
