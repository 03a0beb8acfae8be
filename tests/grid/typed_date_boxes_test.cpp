// One answer for each typed text in every kind of box that takes a date: the typed-date reader,
// SQL's cdate and isdate, a date field given the text (the grid's date cell, a pasted cell), the
// grid's cell typed and posted, the filter row of a date column, the bound date editor typed and
// pasted, and the windows' date pickers typed key by key and pasted. A year of two digits is the
// same year everywhere (the hundred years beginning sixty years before today's); a date no calendar
// holds is refused by every box, the bound editor included (it completes only a date typed in
// part); a picker refusing a text keeps its date and tells the clerk once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>

#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEhClipboard.h"
#include "grid/DBGridEhInplace.h"
#include "grid/DbUtilsEh.h"
#include "platform/data/ado.h"
#include "platform/data/field.h"
#include "platform/dates.h"
#include "platform/datetime.h"
#include "platform/exception.h"
#include "platform/inputchars.h"
#include "tests/grid/bound_date_editor.h"
#include "tests/grid/editors_keys.h"
#include "tests/grid/dbgrid_fixture.h"
#include "tests/grid/picker_window.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/typed_dates.h"

namespace {

const std::string kRefused = "refused";

std::string DayText(TDateTime value) {
  const DateParts p = DecodeDate(value);
  return QDate(p.year, p.month, p.day).toString(Qt::ISODate).toStdString();
}

// A table of one date column holding 2001-01-01, open.
struct DayTable : GridDbFixture {
  DayTable() : GridDbFixture(QStringLiteral("d DATE")) {
    Exec("INSERT INTO t (d) VALUES ('2001-01-01')");
    query.Open();
  }
};

// The typed-date reader's answer for a text: its day, or kRefused.
std::string ReaderDay(const QString& text) {
  TDateTime read = 0;
  return TryReadTypedDate(text, read) ? DayText(read) : kRefused;
}

// What every kind of box makes of `text`: the day, or kRefused. `db` holds one row of a date
// column "d" holding 2001-01-01.
struct Answers {
  std::string reader, cdate, isdate, field, cell, filter, editorTyped, editorAfterClick, editorAfterClickInYear, editorPasted,
      picker, pickerShort, pickerAfterClickInYear, pickerPasted, pickerInserted;
  QStringList pickerTold, pickerPasteTold, editorTold, editorPasteTold, cellTold;
};

std::string SqlDay(GridDbFixture& db, const QString& sql) {
  TADOQuery q;
  q.SetConnection(&db.conn);
  q.SQL.Add(sql);
  try {
    q.Open();
  } catch (const Exception&) {
    return kRefused;
  }
  const QString v = q.Fields()[0]->AsString();
  return v.left(10).toStdString();
}

// The text typed over the editor's whole date, typed after the caret was put at its start or
// inside its year (as a click there leaves it, nothing selected), or pasted over the whole date;
// what the clerk was told in `told`.
enum class Over { Selection, CaretAtStart, CaretInYear, Paste };
std::string BoundEditorDay(GridDbFixture& db, const QString& text, Over how, QStringList* told = nullptr) {
  ScriptedUi ui;
  TDBDateTimeEditEh edit;
  OpenBoundEditor(edit, db);
  if (how == Over::CaretAtStart) edit.setCursorPosition(0);
  else if (how == Over::CaretInYear) edit.setCursorPosition(2);
  else edit.selectAll();
  if (how == Over::Paste) {
    QApplication::clipboard()->setText(text);
    QKeyEvent keys(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(&edit, &keys);
  } else {
    testkeys::typeCharacters(&edit, text);
  }
  std::string got;
  QStringList messages = ui.messageTexts();
  try {
    edit.ValidateEdit();
    got = edit.Value().type() == Variant::DateTime ? DayText(edit.Value().toDateTime()) : "null";
  } catch (const EConvertError& e) {
    got = kRefused;
    messages << e.message();
  }
  if (how == Over::Paste && !ui.messages().isEmpty()) got = kRefused;
  if (told) *told = messages;
  db.query.Cancel();
  return got;
}

std::string PickerDay(const QString& format, const QString& text, QStringList* told, int caret = -1) {
  PickerWindow window(format);
  ScriptedUi& ui = window.ui;
  TDateEdit* picker = window.picker;
  // The year chosen, or the caret put inside the text (as the keyboard or the program leaves it).
  if (caret < 0) picker->setSelectedSection(QDateTimeEdit::YearSection);
  else picker->findChild<QLineEdit*>()->setCursorPosition(caret);
  testkeys::typeCharacters(picker, text);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(picker, &enter);
  QCoreApplication::processEvents();
  if (told) *told = ui.messageTexts();
  // A refused text leaves the date the picker had, and the clerk told.
  return window.refused() ? kRefused : window.day();
}

// The text typed into a picker over its whole text chosen, then Enter; the clerk's messages in `told`.
std::string PickerOverWholeDay(const QString& text, QStringList* told) {
  PickerWindow window;
  window.picker->findChild<QLineEdit*>()->selectAll();
  testkeys::typeCharacters(window.picker, text);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(window.picker, &enter);
  QCoreApplication::processEvents();
  *told = window.ui.messageTexts();
  return window.refused() ? kRefused : window.day();
}

// How a text reaches a picker other than typed: the keys of a paste, the context menu's paste.
enum class PickerPaste { CtrlV, ShiftInsert, Menu };
std::string PickerPastedDay(const QString& text, PickerPaste how, QStringList* told) {
  PickerWindow window;
  ScriptedUi& ui = window.ui;
  TDateEdit* picker = window.picker;
  auto* line = picker->findChild<QLineEdit*>();
  line->selectAll();
  QApplication::clipboard()->setText(text);
  if (how == PickerPaste::CtrlV || how == PickerPaste::ShiftInsert) {
    QKeyEvent keys(QEvent::KeyPress, how == PickerPaste::CtrlV ? Qt::Key_V : Qt::Key_Insert,
                   how == PickerPaste::CtrlV ? Qt::ControlModifier : Qt::ShiftModifier);
    QApplication::sendEvent(picker, &keys);
  } else {
    bool pasted = false;
    QTimer::singleShot(0, [&] {
      QMenu* menu = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
      if (!menu) return;
      for (QAction* a : menu->actions())
        if (a->text().endsWith(QStringLiteral("\tCtrl+V")) && a->isEnabled()) {
          a->trigger();
          pasted = true;
        }
      menu->close();
    });
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), picker->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(picker, &menuEvent);
    if (!pasted) return "no paste in the menu";
  }
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QApplication::sendEvent(picker, &tab);
  QCoreApplication::processEvents();
  if (told) *told = ui.messageTexts();
  if (picker->text() != picker->date().toString(QStringLiteral("yyyy-MM-dd"))) return "shows " + picker->text().toStdString();
  return window.refused() ? kRefused : window.day();
}

Answers AnswersOf(GridDbFixture& db, const QString& text) {
  Answers a;
  a.reader = ReaderDay(text);
  QString quoted = text;
  quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
  a.cdate = SqlDay(db, QStringLiteral("SELECT cdate('%1')").arg(quoted));
  a.isdate = SqlDay(db, QStringLiteral("SELECT isdate('%1')").arg(quoted));
  TField* field = db.query.FieldByName("d");
  db.query.Edit();
  try {
    field->SetAsString(text);
    a.field = DayText(field->AsDateTime());
  } catch (const EConvertError&) {
    a.field = kRefused;
  }
  db.query.Cancel();
  {
    ScriptedUi ui;
    ShownGrid g(300, 150);
    auto* ed = OpenedCellEditor(g, db, 1);
    if (ed) {
      ed->selectAll();
      testkeys::typeCharacters(ed, text);
      try {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(ed, &enter);
        a.cellTold = ui.messageTexts();
        if (db.query.State() != dsBrowse) db.query.Post();
        a.cell = ui.messages().isEmpty() ? DayText(db.query.FieldByName("d")->AsDateTime()) : kRefused;
      } catch (const Exception& e) {
        a.cell = kRefused;
        if (a.cellTold.isEmpty()) a.cellTold << e.message();
      }
      if (db.query.State() != dsBrowse) db.query.Cancel();
      db.Exec(QStringLiteral("UPDATE t SET d = '2001-01-01'"));
      db.query.Close();
      db.query.Open();
    } else {
      a.cell = "no editor";
    }
  }
  {
    TSTFilterExpressionEh e;
    e.ValueKind = fvkDateTimeEh;
    try {
      ParseFilterExpression(QStringLiteral("='%1'").arg(NarrowInputText(text)), e);
      a.filter = e.FirstOperand.type() == Variant::DateTime ? DayText(e.FirstOperand.toDateTime()) : kRefused;
    } catch (const Exception&) {
      a.filter = kRefused;
    }
  }
  a.editorTyped = BoundEditorDay(db, text, Over::Selection, &a.editorTold);
  a.editorAfterClick = BoundEditorDay(db, text, Over::CaretAtStart);
  a.editorAfterClickInYear = BoundEditorDay(db, text, Over::CaretInYear);
  a.editorPasted = BoundEditorDay(db, text, Over::Paste, &a.editorPasteTold);
  a.picker = PickerDay(QStringLiteral("yyyy-MM-dd"), text, &a.pickerTold);
  a.pickerShort = PickerDay(QStringLiteral("yyyy-M-d"), text, nullptr);
  a.pickerAfterClickInYear = PickerDay(QStringLiteral("yyyy-MM-dd"), text, nullptr, 2);
  a.pickerPasted = PickerPastedDay(text, PickerPaste::CtrlV, &a.pickerPasteTold);
  a.pickerInserted = PickerPastedDay(text, PickerPaste::ShiftInsert, nullptr);
  return a;
}

std::string Day(int year, int month, int day) { return QDate(year, month, day).toString(Qt::ISODate).toStdString(); }

}  // namespace

TEST(TypedDateBoxes, EveryBoxGivesATypedTextOneAnswer) {
  const struct {
    const char* text;
    std::string wanted;     // the day, or kRefused
    bool yearAsWrittenBySql = false;  // cdate keeps the year of four digits below 100
    bool clerksWritingOnly = false;  // a writing of a clerk that SQL's cdate, reading stored dates, does not take
    bool storedTimeAlone = false;    // a time SQL's cdate reads as a stored time of no day
  } cases[] = {
      {"2025-5-6", Day(2025, 5, 6)},
      {"2025年5月6日", Day(2025, 5, 6)},
      {"２０２５－５－６", Day(2025, 5, 6)},
      {"2025、5、6", Day(2025, 5, 6)},
      {"2025，5，6", Day(2025, 5, 6)},
      {"2025．5．6", Day(2025, 5, 6)},
      {"2024-2-29", Day(2024, 2, 29)},
      // Years of two digits: the one year of the window, in every box.
      {"15-5-8", Day(WindowedTwoDigitYear(15), 5, 8)},
      {"05-5-6", Day(WindowedTwoDigitYear(5), 5, 6)},
      {"70-5-6", Day(WindowedTwoDigitYear(70), 5, 6)},
      {"30-5-6", Day(WindowedTwoDigitYear(30), 5, 6)},
      {"６６－１－１", Day(WindowedTwoDigitYear(66), 1, 1)},
      {"65年1月1日", Day(WindowedTwoDigitYear(65), 1, 1)},
      // A year below 100 written with four digits, a time after the day, blanks around.
      // (SQL's cdate reads a table's "0026-…" as the year 26, with its time or without.)
      {"0026-3-4 08:30", Day(WindowedTwoDigitYear(26), 3, 4), true},
      {"０００１－１－２　０８：３０", Day(WindowedTwoDigitYear(1), 1, 2), true},
      {"2025-5-6 08:30 ", Day(2025, 5, 6)},
      {" 2025-5-6 08:30 ", Day(2025, 5, 6)},
      {" 2025年5月6日 ", Day(2025, 5, 6)},
      // A year of zeros written with more than two digits is no year: no box completes it.
      {"0000-9-8", kRefused},
      {"000-9-8 08:30", kRefused},
      // Dates no calendar holds: never another date, the bound editor's completion included.
      {"2025-2-30", kRefused},
      {"2025年2月30日", kRefused},
      {"2025-4-31", kRefused},
      {"2025-13-5", kRefused},
      {"2025/2/29", kRefused},
      // Years of one digit, of two zeros, the window's last year and the first of three digits;
      // an hour, a minute or a second no clock holds, a day the year lacks, the hour 24 (a box
      // showing no time refuses such a time as every other box does, never keeping the date).
      {"0-1-1", Day(WindowedTwoDigitYear(0), 1, 1)},
      {"00-1-1", Day(WindowedTwoDigitYear(0), 1, 1)},
      {"99-12-31", Day(WindowedTwoDigitYear(99), 12, 31)},
      {"100-1-1", Day(100, 1, 1)},
      {"1-1-1 25:00", kRefused},
      {"2025-5-6 24:60", kRefused},
      {"2025-5-6 12:61:00", kRefused},
      {"2025-5-6 12:30:60", kRefused},
      {"2025-2-29", kRefused},
      {"2024-2-29 24:00", kRefused},
      // Eight digits are year, month and day, as the bound editor's and the picker's sections
      // take them typed; a day the calendar lacks or a year of zeros is no date that way either.
      {"20250506", Day(2025, 5, 6)},
      {"２０２５０５０６", Day(2025, 5, 6)},
      {" 20250506 ", Day(2025, 5, 6)},
      {"20240229", Day(2024, 2, 29)},
      {"00260304", Day(WindowedTwoDigitYear(26), 3, 4)},
      {"20250230", kRefused},
      {"20251305", kRefused},
      {"20250006", kRefused},
      {"00000506", kRefused},
      // Digits that are no eight: no date, never a year of the first four and a month of the rest.
      {"45000", kRefused, false, true},
      {"202505061", kRefused, false, true},
      {"２０２５０５０６１", kRefused, false, true},
      // Seven digits, or a year and four digits after it, are neither eight digits nor three
      // elements: no date, never 2025-05-06 of the sections they happen to fill.
      {"2025056", kRefused, false, true},
      {"2025-0506", kRefused},
      // A date's mark after its day begins a fourth element, no date: never the date with the
      // rest dropped. A time after a blank is the date's own (above).
      {"2025-5-6-7", kRefused},
      {"2025/5/6/7", kRefused},
      {"2025-5-6-2025", kRefused},
      {"2025-5-6-", kRefused},
      {"2025.5.6.", kRefused},
      // A month and a day are this year's, written with a mark or with 月 and 日.
      {"5-6", Day(QDate::currentDate().year(), 5, 6), false, true},
      {"5/6", Day(QDate::currentDate().year(), 5, 6)},
      {"5月6日", Day(QDate::currentDate().year(), 5, 6)},
      {"５月６日", Day(QDate::currentDate().year(), 5, 6)},
      {"12月31号", Day(QDate::currentDate().year(), 12, 31)},
      {" 5 月 6 日 ", Day(QDate::currentDate().year(), 5, 6)},
      {"2月30日", kRefused},
      {"13月1日", kRefused},
      {"5月6号3", kRefused},
      // No dates at all.
      {"3栋2单元5室", kRefused},
      {"12号3", kRefused},
      {"3点2", kRefused},
      {"A-3-2", kRefused},
      // A time alone names no day: never the year, month or day the mask makes of its digits
      // (2008 of "8:30"), nor the day the count of days starts from. A time after a date is
      // that date's; a time before it is no date.
      {"8:30", kRefused, false, false, true},
      {"8:30:15", kRefused, false, false, true},
      {"08:30", kRefused, false, false, true},
      {"０８：３０", kRefused},
      {"8点30", kRefused},
      {"2025-3-1 8:30", Day(2025, 3, 1)},
      {"3-1 8:30", Day(QDate::currentDate().year(), 3, 1), false, true},
      {"8:30 2025-3-1", kRefused},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    SCOPED_TRACE(c.text);
    DayTable db;
    const Answers a = AnswersOf(db, text);
    EXPECT_EQ(a.reader, c.wanted) << "reader";
    // SQL reads the stored writings of a date: a typed one it reads is the same date.
    if (c.storedTimeAlone) EXPECT_EQ(a.cdate, "1899-12-30") << "cdate";
    if ((a.cdate != kRefused || QString::fromUtf8(c.text).contains(QLatin1Char('-'))) && !c.yearAsWrittenBySql &&
        !c.clerksWritingOnly && !c.storedTimeAlone)
      EXPECT_EQ(a.cdate, c.wanted) << "cdate";
    EXPECT_EQ(a.isdate, a.cdate == kRefused ? "0" : "1") << "isdate";
    EXPECT_EQ(a.field, c.wanted) << "date field";
    EXPECT_EQ(a.cell, c.wanted) << "grid cell";
    EXPECT_EQ(a.cellTold, c.wanted == kRefused ? QStringList{TypedDateRefusal(text)} : QStringList())
        << "grid cell: the clerk is told once of a refused text, as typed";
    EXPECT_EQ(a.filter, c.wanted) << "filter row";
    EXPECT_EQ(a.editorTyped, c.wanted) << "bound editor, typed";
    EXPECT_EQ(a.editorAfterClick, c.wanted) << "bound editor, typed after a click at its start";
    EXPECT_EQ(a.editorAfterClickInYear, c.wanted) << "bound editor, typed after a click inside its year";
    EXPECT_EQ(a.editorPasted, c.wanted) << "bound editor, pasted";
    EXPECT_EQ(a.picker, c.wanted) << "date picker";
    EXPECT_EQ(a.pickerShort, c.wanted) << "date picker yyyy-M-d";
    EXPECT_EQ(a.pickerAfterClickInYear, c.wanted) << "date picker, typed from a caret inside its year";
    EXPECT_EQ(a.pickerPasted, c.wanted) << "date picker, pasted with Ctrl+V";
    EXPECT_EQ(a.pickerInserted, c.wanted) << "date picker, pasted with Shift+Insert";
    EXPECT_EQ(a.pickerTold, c.wanted == kRefused ? QStringList{TypedDateRefusal(text)} : QStringList())
        << "the clerk is told once of a refused text";
    EXPECT_EQ(a.pickerPasteTold, c.wanted == kRefused ? QStringList{TypedDateRefusal(text)} : QStringList())
        << "the clerk is told once of a refused paste";
    // Both boxes quote what the clerk typed or pasted, as typed ("２０２５０５０６１"), not narrowed.
    EXPECT_EQ(a.editorTold, c.wanted == kRefused ? QStringList{TypedDateRefusal(text)} : QStringList())
        << "bound editor: the clerk is told once of a refused text";
    EXPECT_EQ(a.editorPasteTold, c.wanted == kRefused ? QStringList{TypedDateRefusal(text)} : QStringList())
        << "bound editor: the clerk is told once of a refused paste";
  }
}

// Digits typed or pasted over the whole date chosen are the whole date, read or refused as the
// reader has them in both boxes, never a year with the rest of the date kept or completed from
// today; typed into the year section alone they edit that section in place.
TEST(TypedDateBoxes, DigitsOverTheWholeDateAreTheWholeDate) {
  const struct {
    const char* text;
    std::string whole;       // over the whole date chosen
    std::string yearChosen;  // typed into the picker's year section
  } cases[] = {
      {"4500", kRefused, Day(4500, 1, 1)},
      {"2025", kRefused, Day(2025, 1, 1)},
      {"20250506", Day(2025, 5, 6), Day(2025, 5, 6)},
      {"２０２５０５０６", Day(2025, 5, 6), Day(2025, 5, 6)},
      {"2025056", kRefused, kRefused},
      {"202505", kRefused, kRefused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    DayTable db;
    EXPECT_EQ(ReaderDay(text), c.whole) << "reader";
    EXPECT_EQ(BoundEditorDay(db, text, Over::Selection), c.whole) << "bound editor, typed over all";
    EXPECT_EQ(BoundEditorDay(db, text, Over::Paste), c.whole) << "bound editor, pasted over all";
    QStringList told;
    EXPECT_EQ(PickerOverWholeDay(text, &told), c.whole) << "date picker, typed over all";
    EXPECT_EQ(told, c.whole == kRefused ? QStringList{TypedDateRefusal(text)} : QStringList()) << "told once";
    EXPECT_EQ(PickerPastedDay(text, PickerPaste::CtrlV, &told), c.whole) << "date picker, pasted over all";
    EXPECT_EQ(PickerDay(QStringLiteral("yyyy-MM-dd"), text, nullptr), c.yearChosen) << "date picker, year chosen";
  }
}

// Every year of two digits, in every box: the year of the window, the same for all.
TEST(TypedDateBoxes, EveryTwoDigitYearIsOneYearInEveryBox) {
  GridDbFixture db(QStringLiteral("d DATE"));
  db.Exec("INSERT INTO t (d) VALUES ('2001-01-01')");
  db.query.Open();
  for (int year = 0; year < 100; ++year) {
    const QString text = QStringLiteral("%1-3-4").arg(year, 2, 10, QLatin1Char('0'));
    SCOPED_TRACE(text.toStdString());
    const std::string wanted = Day(WindowedTwoDigitYear(year), 3, 4);
    const Answers a = AnswersOf(db, text);
    EXPECT_EQ(a.reader, wanted) << "reader";
    EXPECT_EQ(a.cdate, wanted) << "cdate";
    EXPECT_EQ(a.field, wanted) << "date field";
    EXPECT_EQ(a.cell, wanted) << "grid cell";
    EXPECT_EQ(a.filter, wanted) << "filter row";
    EXPECT_EQ(a.editorTyped, wanted) << "bound editor, typed";
    EXPECT_EQ(a.editorAfterClick, wanted) << "bound editor, typed after a click at its start";
    EXPECT_EQ(a.editorPasted, wanted) << "bound editor, pasted";
    EXPECT_EQ(a.picker, wanted) << "date picker";
    EXPECT_EQ(a.pickerShort, wanted) << "date picker yyyy-M-d";
    EXPECT_EQ(a.pickerPasted, wanted) << "date picker, pasted with Ctrl+V";
    EXPECT_EQ(a.pickerInserted, wanted) << "date picker, pasted with Shift+Insert";
  }
}

// A text pasted through a picker's context menu is judged as the same text typed: never handed
// to the line edit, which makes 2025-2-30 the month's last day.
TEST(TypedDateBoxes, APickerJudgesATextPastedFromItsMenuAsTyped) {
  const struct {
    const char* text;
    std::string wanted;
  } cases[] = {
      {"2025-2-30", kRefused},
      {"2025-4-31", kRefused},
      {"12号3", kRefused},
      {"2025年5月6日", Day(2025, 5, 6)},
      {"70-5-6", Day(WindowedTwoDigitYear(70), 5, 6)},
      {"２０２５，５，６", Day(2025, 5, 6)},
      // Odd writings: full-width words and marks, a line break after the date, a year of the
      // window written in full-width digits, a day's word where no date has it.
      {"１２号３", kRefused},
      {"３点２", kRefused},
      {"2025、2、30", kRefused},
      {"２０２５．５．６", Day(2025, 5, 6)},
      {"25，5，6", Day(WindowedTwoDigitYear(25), 5, 6)},
      {"2025-5-6\n", Day(2025, 5, 6)},
      {"2025年5月6号", Day(2025, 5, 6)},
      {"12号", kRefused},
      {"0026-3-4", Day(WindowedTwoDigitYear(26), 3, 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    QStringList told;
    EXPECT_EQ(PickerPastedDay(text, PickerPaste::Menu, &told), c.wanted) << "context menu";
    // The refusal quotes what the clerk pasted, as pasted ("１２号３"), not the text narrowed.
    const QString refusal = TypedDateRefusal(text.trimmed());
    EXPECT_EQ(told, c.wanted == kRefused ? QStringList{refusal} : QStringList());
  }
}

// What a clerk types into a picker that is no date, or a date half typed, is refused once done
// typing; the picker keeps its date. Digits typed into one section edit it in place, and a date
// the calendar lacks made so is refused too.
TEST(TypedDateBoxes, APickerRefusesWhatTheReaderRefuses) {
  const struct {
    const char* format;
    int section;  // the section chosen before typing
    const char* typed;
    QDate wanted;  // invalid: refused
  } cases[] = {
      {"yyyy-MM-dd", 0, "12号3", QDate()},
      {"yyyy-MM-dd", 0, "3点2", QDate()},
      {"yyyy-MM-dd", 0, "2025-5", QDate()},
      {"yyyy-MM-dd", 0, "2025-05-06 12", QDate()},
      {"yyyy-MM-dd", 2, "31", QDate()},          // 2025-02-31
      {"yyyy-MM-dd", 1, "0230", QDate()},        // month 2, day 30
      {"yyyy-MM-dd", 2, "30", QDate()},
      {"yyyy-MM-dd", 2, "28", QDate(2025, 2, 28)},
      {"yyyy-MM-dd", 1, "5-6", QDate(2025, 5, 6)},
      {"yyyy-MM-dd", 1, "5月6日", QDate(2025, 5, 6)},
      {"yyyy-MM-dd", 0, "25", QDate(WindowedTwoDigitYear(25), 2, 10)},
      {"yyyy年MM月", 0, "2024-13", QDate()},
      {"yyyy年MM月", 0, "2024-2", QDate(2024, 2, 10)},
      {"yyyy年MM月", 0, "2024年2月", QDate(2024, 2, 10)},
      {"yyyy年MM月", 0, "70-2", QDate(WindowedTwoDigitYear(70), 2, 10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " section " + std::to_string(c.section) + ": " + c.typed);
    PickerWindow window(QString::fromUtf8(c.format), QDate(2025, 2, 10));
    ScriptedUi& ui = window.ui;
    TDateEdit* picker = window.picker;
    window.chooseSection(c.section);
    testkeys::typeCharacters(picker, QString::fromUtf8(c.typed));
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(picker, &tab);
    QCoreApplication::processEvents();
    if (c.wanted.isValid()) {
      EXPECT_EQ(picker->date(), c.wanted) << "shows " << picker->text().toStdString();
      EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(QLatin1Char('|')).toStdString();
    } else {
      EXPECT_EQ(picker->date(), QDate(2025, 2, 10)) << "shows " << picker->text().toStdString();
      EXPECT_EQ(ui.messageTexts(), QStringList{TypedDateRefusal(QString::fromUtf8(c.typed), QString::fromUtf8(c.format))});
    }
  }
}

// A text typed into the bound editor after a click that left the caret anywhere in its date: a
// whole date is that date, and a day's or a time's word where no date has it ("12号3" typed into
// the month or the day) is refused whole, never a month or a day of its digits.
TEST(TypedDateBoxes, TheBoundEditorJudgesATextTypedFromAnyCaretWhole) {
  const struct {
    const char* text;
    int firstCaret, lastCaret;  // the caret positions in "2001-01-01" typed from
    std::string wanted;
  } cases[] = {
      {"12号3", 0, 10, kRefused},
      {"3点2", 0, 10, kRefused},
      {"5号6", 0, 10, kRefused},
      {"2025年5月6日", 0, 10, Day(2025, 5, 6)},
      {"2025-5-6", 0, 10, Day(2025, 5, 6)},
      {"70-5-6", 0, 10, Day(WindowedTwoDigitYear(70), 5, 6)},
      {"12号", 7, 9, Day(2001, 1, 12)},  // the day's own word after the day
      {"12日", 7, 9, Day(2001, 1, 12)},
  };
  for (const auto& c : cases) {
    for (int caret = c.firstCaret; caret <= c.lastCaret; ++caret) {
      SCOPED_TRACE(std::string(c.text) + " from caret " + std::to_string(caret));
      GridDbFixture db(QStringLiteral("d DATE"));
      db.Exec("INSERT INTO t (d) VALUES ('2001-01-01')");
      db.query.Open();
      ScriptedUi ui;
      TDBDateTimeEditEh edit;
      OpenBoundEditor(edit, db);
      edit.setCursorPosition(caret);
      testkeys::typeCharacters(&edit, QString::fromUtf8(c.text));
      std::string got;
      try {
        edit.ValidateEdit();
        got = edit.Value().type() == Variant::DateTime ? DayText(edit.Value().toDateTime()) : "null";
      } catch (const EConvertError& e) {
        got = kRefused;
        EXPECT_EQ(e.message(), TypedDateRefusal(QString::fromUtf8(c.text)));
        EXPECT_EQ(edit.Text(), QStringLiteral("2001-01-01")) << "the box shows the date it had";
      }
      EXPECT_EQ(got, c.wanted) << "shows " << edit.Text().toStdString();
      db.query.Cancel();
    }
  }
}

namespace {

// The bound editor over a date column holding 2001-01-01 (shown "2001-01-01"), `text` typed with
// the characters from `selStart` on selected (`selLength`, 0 for a caret there), and the editor
// left: the day it holds, or kRefused.
std::string BoundEditorTypedFrom(const QString& text, int selStart, int selLength) {
  GridDbFixture db(QStringLiteral("d DATE"));
  db.Exec("INSERT INTO t (d) VALUES ('2001-01-01')");
  db.query.Open();
  ScriptedUi ui;
  TDBDateTimeEditEh edit;
  OpenBoundEditor(edit, db);
  edit.setSelection(selStart, selLength);
  if (selLength == 0) edit.setCursorPosition(selStart);
  testkeys::typeCharacters(&edit, text);
  std::string got;
  try {
    edit.ValidateEdit();
    got = edit.Value().type() == Variant::DateTime ? DayText(edit.Value().toDateTime()) : "null";
  } catch (const EConvertError&) {
    got = kRefused;
  }
  db.query.Cancel();
  return got;
}

// A picker showing 2001-01-01 as "yyyy-MM-dd", `text` typed from section `section` chosen, and
// Tab: the day it shows, or kRefused when it kept its date and told the clerk `told`.
std::string PickerTypedFrom(const QString& text, int section, QStringList* told = nullptr,
                            QDate first = QDate()) {
  PickerWindow window;
  ScriptedUi& ui = window.ui;
  TDateEdit* picker = window.picker;
  if (first.isValid()) picker->setMinimumDate(first);
  window.chooseSection(section);
  testkeys::typeCharacters(picker, text);
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QApplication::sendEvent(picker, &tab);
  QCoreApplication::processEvents();
  if (told) *told = ui.messageTexts();
  return window.refused() ? kRefused : window.day();
}

}  // namespace

// A whole date typed from the month or the day (the section chosen, the element selected, or
// the caret put into it by a click) is that date in the bound editor and in the picker alike;
// digits and marks that only fill the sections from there on edit those sections in place.
TEST(TypedDateBoxes, AWholeDateTypedFromALaterElementIsThatDateInEveryBox) {
  const struct {
    const char* text;
    int section;  // 1 the month (characters 5..6 of "2001-01-01"), 2 the day (8..9)
    std::string wanted;
  } cases[] = {
      {"15-5-8", 2, Day(WindowedTwoDigitYear(15), 5, 8)},
      {"15-5-8", 1, Day(WindowedTwoDigitYear(15), 5, 8)},
      {"05-5-6", 2, Day(WindowedTwoDigitYear(5), 5, 6)},
      {"2025-5-6", 2, Day(2025, 5, 6)},
      {"2025年5月6日", 1, Day(2025, 5, 6)},
      {"２０２５、５、６", 2, Day(2025, 5, 6)},
      {"25，5，6", 2, Day(WindowedTwoDigitYear(25), 5, 6)},
      {"25．5．6", 1, Day(WindowedTwoDigitYear(25), 5, 6)},
      {"5-6", 1, Day(2001, 5, 6)},   // the month and the day, in place
      {"12", 2, Day(2001, 1, 12)},   // the day, in place
      {"12号3", 2, kRefused},
      {"3点2", 1, kRefused},
      {"2025-2-30", 2, kRefused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " from section " + std::to_string(c.section));
    const QString text = QString::fromUtf8(c.text);
    const int start = c.section == 1 ? 5 : 8;
    EXPECT_EQ(PickerTypedFrom(text, c.section), c.wanted) << "date picker";
    const std::string& byEditor = c.wanted;
    EXPECT_EQ(BoundEditorTypedFrom(text, start, 2), byEditor) << "bound editor, the element selected";
    EXPECT_EQ(BoundEditorTypedFrom(text, start, 0), byEditor) << "bound editor, the caret at the element's start";
    EXPECT_EQ(BoundEditorTypedFrom(text, start + 1, 0), byEditor) << "bound editor, the caret inside the element";
  }
}

// A typed year below 100 is the year of the window however many digits it was typed with
// ("0026" is 2026 in 2026, as "26" is), in every box; a year from 100 on typed in full is that
// year, the years before the calendar's reform included. The picker, whose dates begin with the
// year 100, holds every one of them as the other boxes read it.
TEST(TypedDateBoxes, AYearWrittenInFullIsThatYearInEveryBox) {
  const struct {
    const char* text;
    int year, month, day;
  } cases[] = {
      {"0026-3-4", WindowedTwoDigitYear(26), 3, 4},
      {"026-3-4", WindowedTwoDigitYear(26), 3, 4},
      {"0099年12月31日", WindowedTwoDigitYear(99), 12, 31},
      {"0070-5-6", WindowedTwoDigitYear(70), 5, 6},
      {"0024-2-29", WindowedTwoDigitYear(24), 2, 29},
      {"０２６－３－４", WindowedTwoDigitYear(26), 3, 4},
      {"26-3-4", WindowedTwoDigitYear(26), 3, 4},
      {"0100-1-1", 100, 1, 1},
      {"1700-1-1", 1700, 1, 1},
      {"1752-9-13", 1752, 9, 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    DayTable db;
    const Answers a = AnswersOf(db, text);
    const std::string wanted = Day(c.year, c.month, c.day);
    EXPECT_EQ(a.reader, wanted) << "reader";
    EXPECT_EQ(a.field, wanted) << "date field";
    EXPECT_EQ(a.cell, wanted) << "grid cell";
    EXPECT_EQ(a.filter, wanted) << "filter row";
    EXPECT_EQ(a.editorTyped, wanted) << "bound editor, typed";
    EXPECT_EQ(a.editorAfterClick, wanted) << "bound editor, typed after a click at its start";
    EXPECT_EQ(a.editorPasted, wanted) << "bound editor, pasted";
    EXPECT_EQ(a.picker, wanted) << "date picker";
    EXPECT_EQ(a.pickerTold, QStringList()) << "date picker";
    EXPECT_EQ(a.pickerPasted, wanted) << "date picker, pasted with Ctrl+V";
    EXPECT_EQ(a.pickerPasteTold, QStringList()) << "date picker, pasted";
  }
}

// A picker whose window narrows its dates refuses a typed date outside them naming its range,
// the year placed first as every box places it ("0030-5-6" is 2030 in 2026, "0070-5-6" 1970).
TEST(TypedDateBoxes, APickerRefusesATypedDateOutsideItsRangeNamingIt) {
  const QDate first(2000, 1, 1);
  const struct {
    const char* text;
    int year, month, day;
  } cases[] = {
      {"1999-5-6", 1999, 5, 6},
      {"1999-12-31", 1999, 12, 31},
      {"2000-1-1", 2000, 1, 1},
      {"0030-5-6", WindowedTwoDigitYear(30), 5, 6},
      {"0070-5-6", WindowedTwoDigitYear(70), 5, 6},
      // Quoted as typed, not narrowed.
      {"１９９９－５－６", 1999, 5, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    const bool held = QDate(c.year, c.month, c.day) >= first;
    QStringList told;
    EXPECT_EQ(PickerTypedFrom(text, 0, &told, first), held ? Day(c.year, c.month, c.day) : kRefused);
    EXPECT_EQ(told, held ? QStringList() : QStringList{TypedDateRangeRefusal(text, first, QDate(9999, 12, 31))});
  }
}

// Every year of two digits, written with two digits or four ("26", "0026") and followed by a time:
// every box places it as it places the same date without the time, in the hundred years of the
// window; SQL's cdate reads a text with its time that it reads at all as it reads it without. The form of each
// year's text (its digits, marks, time) is drawn from a seed, which is printed.
TEST(TypedDateBoxes, EveryTwoDigitYearIsOneYearInEveryBoxWithATimeAfter) {
  const unsigned seed = TypedDatesSeed();
  SCOPED_TRACE(testseed::Replay(seed));
  std::mt19937 rng(seed);
  auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
  GridDbFixture db(QStringLiteral("d DATE"));
  db.Exec("INSERT INTO t (d) VALUES ('2001-01-01')");
  db.query.Open();
  const char* const times[] = {" 08:30", " 8:30", " 08:30:15", " 8:30 PM"};
  int fourDigits = 0;
  for (int year = 0; year < 100; ++year) {
    const int month = 1 + pick(12), day = 1 + pick(28);
    const bool four = pick(2) == 0;
    fourDigits += four ? 1 : 0;
    const QString yearText = QStringLiteral("%1").arg(year, four ? 4 : 2, 10, QLatin1Char('0'));
    const QString date = pick(3) == 0 ? yearText + QString::fromUtf8("年%1月%2日").arg(month).arg(day)
                                      : QStringLiteral("%1-%2-%3").arg(yearText).arg(month).arg(day);
    const QString text = date + QString::fromUtf8(times[pick(int(std::size(times)))]);
    SCOPED_TRACE(text.toStdString());
    // "0000" is no year (as "0000-1-1" is no date); "00" is the year 2000 of the window.
    const std::string wanted = four && year == 0 ? kRefused : Day(WindowedTwoDigitYear(year), month, day);
    const Answers a = AnswersOf(db, text);
    EXPECT_EQ(a.reader, wanted) << "reader";
    EXPECT_EQ(a.field, wanted) << "date field";
    EXPECT_EQ(a.cell, wanted) << "grid cell";
    EXPECT_EQ(a.filter, wanted) << "filter row";
    EXPECT_EQ(a.editorTyped, wanted) << "bound editor, typed";
    EXPECT_EQ(a.editorPasted, wanted) << "bound editor, pasted";
    EXPECT_EQ(a.picker, wanted) << "date picker";
    EXPECT_EQ(a.pickerPasted, wanted) << "date picker, pasted with Ctrl+V";
    // cdate reads the writings a table holds (no am/pm marker): one it reads is the day it reads
    // without the time.
    if (a.cdate != kRefused)
      EXPECT_EQ(a.cdate, SqlDay(db, QStringLiteral("SELECT cdate('%1')").arg(date))) << "cdate, with the time and without";
  }
  EXPECT_GT(fourDigits, 0);
  EXPECT_LT(fourDigits, 100);
}

namespace {

// What a bound editor holding 2001-01-01 00:00 and showing `shown` did on refusing `text` with
// `e`: kRefused when it told the clerk's message and still shows and holds what it held, else
// what it told, showed or held beside.
std::string RefusalSeen(const TDBDateTimeEditEh& edit, const EConvertError& e, const QString& text, const QString& shown) {
  std::string got = kRefused;
  if (e.message() != TypedDateRefusal(text)) got += ", told " + e.message().toStdString();
  if (edit.Text() != shown) got += ", showing " + edit.Text().toStdString();
  if (edit.Value().type() != Variant::DateTime || ToQDateTime(edit.Value().toDateTime()) != QDateTime(QDate(2001, 1, 1), QTime(0, 0)))
    got += ", holding another date";
  return got;
}

// Where the clerk left the caret in the bound editor's "2001-01-01 00:00:00" before typing.
enum class Caret { Start, InsideYear, End, AllSelected };
const char* CaretName(Caret c) {
  switch (c) {
    case Caret::Start: return "a click at the start";
    case Caret::InsideYear: return "a click inside the year";
    case Caret::End: return "a click at the end";
    case Caret::AllSelected: return "all selected";
  }
  return "";
}

// Clicks the editor with the mouse where its caret goes to `position`.
void ClickAt(QLineEdit* edit, int position) {
  for (int x = 0; x < edit->width(); ++x) {
    const QPoint at(x, edit->height() / 2);
    if (edit->cursorPositionAt(at) != position) continue;
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, at);
    return;
  }
  ADD_FAILURE() << "no point of the editor puts its caret at " << position;
}

// The bound editor over a date-and-time column holding 2001-01-01 00:00, showing date and time:
// `text` typed after the caret was put as `caret` says, then the editor left. The date and time
// it holds ("2025-05-06 08:30"), or kRefused when it refused the text (the clerk's message) and
// still shows and holds what it held.
std::string BoundEditorAfter(Caret caret, const QString& text) {
  BoundDateEditor bound("2001-01-01 00:00:00", dtkDateTimeEh, 240);
  TDBDateTimeEditEh& edit = bound.edit;
  const QString shown = edit.Text();
  switch (caret) {
    case Caret::Start: ClickAt(&edit, 0); break;
    case Caret::InsideYear: ClickAt(&edit, 2); break;
    case Caret::End: ClickAt(&edit, int(shown.size())); break;
    case Caret::AllSelected: QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier); break;
  }
  testkeys::typeCharacters(&edit, text);
  std::string got;
  try {
    edit.ValidateEdit();
    const Variant v = edit.Value();
    got = v.type() == Variant::DateTime
              ? ToQDateTime(v.toDateTime()).toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString()
              : "null";
  } catch (const EConvertError& e) {
    got = RefusalSeen(edit, e, text, shown);
  }
  return got;
}

}  // namespace

// A whole date typed into the bound editor, wherever a click left its caret or with all of it
// selected, is the date the typed-date reader reads, with its time; or the reader refuses it and
// the editor refuses it too, keeping its date: never a date the mask made of its characters. The
// grid's cell, the filter row and the picker give the same day.
TEST(TypedDateBoxes, TheBoundEditorTakesAWholeDateAsTheReaderFromEveryCaret) {
  const struct {
    const char* text;
    const char* wanted;  // the date and time, or "refused"
  } cases[] = {
      {" 2025-5-6 08:30 ", "2025-05-06 08:30"},
      {"2025-5-6 08:30", "2025-05-06 08:30"},
      {" 2025-5-6", "2025-05-06 00:00"},
      {" 2025年5月6日 ", "2025-05-06 00:00"},
      {"２０２５－５－６　８：３０", "2025-05-06 08:30"},
      {"2025 5 6", "2025-05-06 00:00"},
      {"2025/5/6 20:15", "2025-05-06 20:15"},
      {"2025-2-30", "refused"},
      {" 2025-13-5 08:30", "refused"},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    for (Caret caret : {Caret::Start, Caret::InsideYear, Caret::End, Caret::AllSelected}) {
      SCOPED_TRACE(CaretName(caret));
      EXPECT_EQ(BoundEditorAfter(caret, text), c.wanted) << "bound editor";
    }
    const std::string day = c.wanted == kRefused ? kRefused : std::string(c.wanted).substr(0, 10);
    DayTable db;
    const Answers a = AnswersOf(db, text);
    EXPECT_EQ(a.reader, day) << "reader";
    EXPECT_EQ(a.cell, day) << "grid cell";
    EXPECT_EQ(a.filter, day) << "filter row";
    EXPECT_EQ(a.editorTyped, day) << "bound date editor, all selected";
    EXPECT_EQ(a.editorAfterClick, day) << "bound date editor, the caret at its start";
    EXPECT_EQ(a.picker, day) << "date picker";
    EXPECT_EQ(a.pickerPasted, day) << "date picker, pasted";
  }
}

namespace {

// The bound editor of `kind` over a column holding 2001-01-01 00:00 (shown "2001-01-01", or with
// its time), `text` typed from caret `caret`, then the editor left and the row posted: the date
// and time the column holds ("2001-01-01 08:30"), or kRefused when it refused the text with the
// clerk's message and still shows and holds what it held.
std::string BoundEditorTypedAt(TDateTimeKindEh kind, int caret, const QString& text) {
  BoundDateEditor bound("2001-01-01 00:00:00", kind, 240);
  TDBDateTimeEditEh& edit = bound.edit;
  const QString shown = edit.Text();
  edit.setCursorPosition(caret);
  testkeys::typeCharacters(&edit, text);
  try {
    edit.ValidateEdit();
    edit.DoExit();
    if (bound.db.query.State() != dsBrowse) bound.db.query.Post();
    TField* stored = bound.db.query.FieldByName("d");
    return stored->IsNull() ? "null"
                            : ToQDateTime(stored->AsDateTime()).toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
  } catch (const EConvertError& e) {
    return RefusalSeen(edit, e, text, shown);
  }
}

}  // namespace

// A time alone typed over a date box's year, month or day names no day: the bound editor (of a
// date, or of a date and time) and the picker refuse it and keep their date, never a year, a month
// or a day the mask makes of its digits ("8:30" from the year was the year 2008, from the month
// August) nor the day the count of days starts from ("08:30:15" was 1899-12-30). Typed into the
// time of a box of date and time, it is that time of the day shown; a box of a time alone takes it.
TEST(TypedDateBoxes, ATimeAloneTypedOverTheDateIsRefusedByEveryDateBox) {
  const struct {
    const char* text;
    const char* inTheTime;  // what the box of date and time holds when it is typed into the hour
  } cases[] = {
      {"8:30", "2001-01-01 08:30"},
      {"08:30:15", "2001-01-01 08:30"},
      {"８：３０", "2001-01-01 08:30"},
      {"23:59", "2001-01-01 23:59"},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    SCOPED_TRACE(c.text);
    // "2001-01-01": the year's start and inside, the month, the day, the end.
    for (int caret : {0, 2, 5, 8, 10}) {
      SCOPED_TRACE("caret " + std::to_string(caret));
      EXPECT_EQ(BoundEditorTypedAt(dtkDateEh, caret, text), kRefused) << "bound date editor";
      if (caret < 10) EXPECT_EQ(BoundEditorTypedAt(dtkDateTimeEh, caret, text), kRefused) << "bound editor of date and time";
    }
    EXPECT_EQ(BoundEditorTypedAt(dtkDateTimeEh, 11, text), c.inTheTime) << "bound editor of date and time, from the hour";
    // A box of a time alone keeps the day it holds.
    EXPECT_EQ(BoundEditorTypedAt(dtkTimeEh, 0, text), c.inTheTime) << "bound editor of a time";
    for (int section : {0, 1, 2}) {
      SCOPED_TRACE("picker section " + std::to_string(section));
      QStringList told;
      EXPECT_EQ(PickerTypedFrom(text, section, &told), kRefused) << "date picker";
      EXPECT_EQ(told, QStringList{TypedDateRefusal(text)}) << "date picker";
    }
  }
}

namespace {

// What the clerk does to a date box holding a stored date.
enum class Edit { DayTypedOver, DayStepped, WholeTyped };

// A date column holding `stored`, edited in the bound editor or the grid's cell as `how` says
// (`typed` the day's digits or the whole text), the box left and the row posted: the day the
// table then holds, as stored, or kRefused.
std::string StoredAfter(const char* stored, Edit how, const QString& typed, bool inGrid) {
  GridDbFixture db(QStringLiteral("d DATE"));
  db.Exec(QStringLiteral("INSERT INTO t (d) VALUES ('%1')").arg(QLatin1String(stored)));
  db.query.Open();
  ScriptedUi ui;
  try {
    if (inGrid) {
      ShownGrid g(300, 150);
      auto* ed = OpenedCellEditor(g, db, 1);
      if (!ed) return "no editor";
      if (how == Edit::WholeTyped) {
        ed->selectAll();
      } else {
        // The day's digits, after the last mark of what the cell shows ("0050-3-1").
        const qsizetype dayDigits = ed->text().size() - 1 - ed->text().lastIndexOf(QLatin1Char('-'));
        QTest::keyClick(ed, Qt::Key_End);
        for (qsizetype i = 0; i < dayDigits; ++i) QTest::keyClick(ed, Qt::Key_Backspace);
      }
      testkeys::typeCharacters(ed, typed);
      QTest::keyClick(ed, Qt::Key_Return);
      if (db.query.State() != dsBrowse) db.query.Post();
    } else {
      TDBDateTimeEditEh edit;
      OpenBoundEditor(edit, db);
      if (how == Edit::WholeTyped) edit.selectAll();
      else edit.setSelection(8, 2);
      if (how == Edit::DayStepped) QTest::keyClick(&edit, Qt::Key_Up);
      else testkeys::typeCharacters(&edit, typed);
      edit.DoExit();
      if (db.query.State() != dsBrowse) db.query.Post();
    }
  } catch (const Exception&) {
    return kRefused;
  }
  if (!ui.messages().isEmpty()) return kRefused;
  return SqlDay(db, QStringLiteral("SELECT substr(d, 1, 10) FROM t"));
}

}  // namespace

// A year below 100 another tool stored ("0050-03-01") is shown in full, and a date box keeps it
// when the clerk changes only the month or the day, or types the year again as shown: the window
// is for a year the clerk writes with one or two digits. A year written over another year is
// placed as ever ("0026" over 2001 is 2026).
TEST(TypedDateBoxes, AStoredYearBelowAHundredStaysWhenOnlyTheDayIsEdited) {
  const struct {
    const char* stored;
    Edit how;
    const char* typed;
    std::string wanted;
  } cases[] = {
      {"0050-03-01", Edit::DayTypedOver, "02", "0050-03-02"},
      {"0050-03-01", Edit::DayStepped, "", "0050-03-02"},
      {"0026-12-30", Edit::DayTypedOver, "31", "0026-12-31"},
      {"0001-01-01", Edit::DayStepped, "", "0001-01-02"},
      {"0050-03-01", Edit::WholeTyped, "0050-3-2", "0050-03-02"},
      {"0050-03-01", Edit::WholeTyped, "0050年3月2日", "0050-03-02"},
      {"0050-03-01", Edit::WholeTyped, "50-3-2", Day(WindowedTwoDigitYear(50), 3, 2)},
      {"0050-03-01", Edit::WholeTyped, "0051-3-2", Day(WindowedTwoDigitYear(51), 3, 2)},
      {"2001-01-01", Edit::WholeTyped, "0026-3-4", Day(WindowedTwoDigitYear(26), 3, 4)},
      {"2050-03-01", Edit::DayTypedOver, "02", "2050-03-02"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " edited with " + c.typed + " (" + std::to_string(int(c.how)) + ")");
    const QString typed = QString::fromUtf8(c.typed);
    EXPECT_EQ(StoredAfter(c.stored, c.how, typed, false), c.wanted) << "bound editor";
    if (c.how != Edit::DayStepped) EXPECT_EQ(StoredAfter(c.stored, c.how, typed, true), c.wanted) << "grid cell";
  }
}

namespace {

// What a date cell holds after a paste into a grid over a one-row table "t" (d DATE = 2001-01-01):
// the day, or kRefused when it kept its date and the clerk was told.
// A refused cell of a paste into the grid asks whether to go on (`asks`): answered No.
std::string DateCellAfter(GridDbFixture& db, const std::function<void(TDBGridEh&)>& paste, bool asks) {
  ScriptedUi ui;
  if (asks) ui.answerMessage(mrNo);
  TDBGridEh g;
  g.resize(420, 200);
  g.show();
  g.SetDataSource(&db.source);
  g.SetOptions(g.Options() | dgEditing);
  g.Columns()->Items(0)->SetVisible(false);
  db.query.First();
  g.SelectColumnIndex(1);
  g.setFocus();
  std::string got;
  try {
    paste(g);
    if (db.query.State() != dsBrowse) db.query.Post();
    got = DayText(db.query.FieldByName("d")->AsDateTime());
  } catch (const Exception&) {
    got = kRefused;
  }
  if (db.query.State() != dsBrowse) db.query.Cancel();
  if (!ui.messages().isEmpty()) got = got == "2001-01-01" || got == kRefused ? kRefused : got + " and told";
  db.Exec(QStringLiteral("UPDATE t SET d = '2001-01-01'"));
  db.query.Close();
  db.query.Open();
  return got;
}

// The grid's own format of a list of one column declared `type` and one row holding `value`, copied whole.
QByteArray CopiedCell(const QString& type, const QString& value) {
  GridOverTable source(QStringLiteral("v %1").arg(type), QStringLiteral("v"), {value});
  source.g.Columns()->Items(0)->SetVisible(false);
  source.ds().First();
  source.g.SelectColumnIndex(1);
  CopyGridSelection(&source.g, true);
  return QApplication::clipboard()->mimeData()->data(QString::fromLatin1(kKTWDBIFMime));
}

}  // namespace

// A text pasted into a date cell is the same text typed, whichever way it comes: into the cell's
// editor, into the grid as a block of text, as a text cell of another grid (the grid's own format)
// or a number cell of one. A number of days ("45000") is no date a clerk writes: every box refuses
// it as the reader does; a date cell copied into another keeps its date.
TEST(TypedDateBoxes, APasteIntoADateCellIsTheSameTextTyped) {
  const struct {
    const char* text;
    std::string wanted;
  } cases[] = {
      {"45000", kRefused},
      {"45000.5", kRefused},
      {"2025-5-6", Day(2025, 5, 6)},
      {"2025年5月6日", Day(2025, 5, 6)},
      {"70-5-6", Day(WindowedTwoDigitYear(70), 5, 6)},
      {"20250506", Day(2025, 5, 6)},
      {"2025-2-30", kRefused},
      {"12号3", kRefused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    DayTable db;
    EXPECT_EQ(ReaderDay(text), c.wanted) << "reader";
    const Answers a = AnswersOf(db, text);
    EXPECT_EQ(a.field, c.wanted) << "date field";
    EXPECT_EQ(a.cell, c.wanted) << "grid cell typed";
    EXPECT_EQ(a.filter, c.wanted) << "filter row";
    EXPECT_EQ(a.editorTyped, c.wanted) << "bound editor, typed";
    EXPECT_EQ(a.editorPasted, c.wanted) << "bound editor, pasted";
    EXPECT_EQ(a.picker, c.wanted) << "date picker, typed";
    EXPECT_EQ(a.pickerPasted, c.wanted) << "date picker, pasted";
    EXPECT_EQ(DateCellAfter(db,
                            [&](TDBGridEh& g) {
                              g.ShowEditor();
                              auto* ed = qobject_cast<TDBGridInplaceEdit*>(g.InplaceEditor());
                              if (!ed) throw Exception(QStringLiteral("no editor"));
                              ed->selectAll();
                              QApplication::clipboard()->setText(text);
                              QKeyEvent keys(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
                              QApplication::sendEvent(ed, &keys);
                              QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                              QApplication::sendEvent(ed, &enter);
                            },
                            false),
              c.wanted)
        << "cell's editor, pasted into";
    EXPECT_EQ(DateCellAfter(db,
                            [&](TDBGridEh& g) {
                              auto* m = new QMimeData;
                              m->setText(text);
                              QApplication::clipboard()->setMimeData(m);
                              PasteGridSelection(&g, false);
                            },
                            c.wanted == kRefused),
              c.wanted)
        << "grid, pasted as text";
    // The date cell after another grid's cell, copied in the grid's own format, is pasted into it.
    auto afterPasting = [&](const QByteArray& copied) {
      return DateCellAfter(db,
                           [&](TDBGridEh& g) {
                             auto* m = new QMimeData;
                             m->setData(QString::fromLatin1(kKTWDBIFMime), copied);
                             QApplication::clipboard()->setMimeData(m);
                             PasteGridSelection(&g, false);
                           },
                           c.wanted == kRefused);
    };
    EXPECT_EQ(afterPasting(CopiedCell(QStringLiteral("VARCHAR(20)"), QStringLiteral("'%1'").arg(text))), c.wanted)
        << "grid, a text cell of another grid pasted";
    bool whole = false;
    text.toLongLong(&whole);
    if (whole) {
      EXPECT_EQ(afterPasting(CopiedCell(QStringLiteral("INTEGER"), text)), c.wanted)
          << "grid, a whole-number cell of another grid pasted";
    }
  }
  // A date cell copied into another date cell keeps its day and time.
  GridDbFixture db(QStringLiteral("d DATE"));
  db.Exec("INSERT INTO t (d) VALUES ('2001-01-01')");
  db.query.Open();
  const QByteArray fromDate = CopiedCell(QStringLiteral("DATE"), QStringLiteral("'2025-05-06 08:30:00'"));
  EXPECT_EQ(DateCellAfter(db,
                          [&](TDBGridEh& g) {
                            auto* m = new QMimeData;
                            m->setData(QString::fromLatin1(kKTWDBIFMime), fromDate);
                            QApplication::clipboard()->setMimeData(m);
                            PasteGridSelection(&g, false);
                          },
                          false),
            Day(2025, 5, 6));
  // A number of no day the office keeps, in the format's form of a date, is refused.
  const QByteArray fromFloat = CopiedCell(QStringLiteral("FLOAT"), QStringLiteral("1e12"));
  EXPECT_EQ(DateCellAfter(db,
                          [&](TDBGridEh& g) {
                            auto* m = new QMimeData;
                            m->setData(QString::fromLatin1(kKTWDBIFMime), fromFloat);
                            QApplication::clipboard()->setMimeData(m);
                            PasteGridSelection(&g, false);
                          },
                          true),
            kRefused);
}

namespace {

// One step of a clerk's keys in a date box showing "2001-01-01": characters chosen with the
// mouse or the keyboard (`from` to `to`, a caret where they are equal), then keys: a character,
// or "\b" for Backspace and "\x7f" for Delete.
struct KeySequence {
  const char* what;
  int from, to;
  const char* keys;
};

void SendKeys(QWidget* w, const QString& keys) {
  for (QChar ch : keys) {
    if (ch == QLatin1Char('\b')) QTest::keyClick(w, Qt::Key_Backspace);
    else if (ch == QChar(0x7f)) QTest::keyClick(w, Qt::Key_Delete);
    else if (ch == QChar(0x01)) QTest::keyClick(w, Qt::Key_Backspace, Qt::ShiftModifier);  // "\x01"
    else if (ch == QChar(0x02)) QTest::keyClick(w, Qt::Key_Delete, Qt::KeypadModifier);    // "\x02"
    else testkeys::typeCharacters(w, QString(ch));
  }
}

// The bound editor over a date column holding 2001-01-01: the keys, then Tab; the day the row
// then holds, "null", or kRefused.
std::string BoundEditorAfterKeys(const KeySequence& k) {
  GridDbFixture db(QStringLiteral("d DATE"));
  db.Exec("INSERT INTO t (d) VALUES ('2001-01-01')");
  db.query.Open();
  ScriptedUi ui;
  QWidget window;
  auto* edit = new TDBDateTimeEditEh(&window);
  auto* after = new QLineEdit(&window);
  after->move(0, 40);
  edit->SetDataSource(&db.source);
  edit->SetDataField("d");
  window.show();
  QApplication::setActiveWindow(&window);
  edit->setFocus();
  edit->DoEnter();
  edit->setSelection(k.from, k.to - k.from);
  SendKeys(edit, QString::fromUtf8(k.keys));
  std::string got;
  try {
    edit->ValidateEdit();
    if (db.query.State() != dsBrowse) db.query.Post();
    got = db.query.FieldByName("d")->IsNull() ? "null" : DayText(db.query.FieldByName("d")->AsDateTime());
  } catch (const Exception&) {
    got = kRefused;
  }
  if (db.query.State() != dsBrowse) db.query.Cancel();
  if (!ui.messages().isEmpty() && got == "2001-01-01") got = kRefused;
  return got;
}

// A window's date picker showing 2001-01-01: the keys, then Tab; the day it then shows, or
// kRefused when it kept its date and told the clerk.
std::string PickerAfterKeys(const KeySequence& k) {
  PickerWindow window(QStringLiteral("yyyy-MM-dd"), QDate(2001, 1, 1), true);
  TDateEdit* picker = window.picker;
  QLineEdit* line = picker->findChild<QLineEdit*>();
  line->setSelection(k.from, k.to - k.from);
  SendKeys(picker, QString::fromUtf8(k.keys));
  QTest::keyClick(picker, Qt::Key_Tab);
  QCoreApplication::processEvents();
  return window.refused() ? kRefused : window.day();
}

}  // namespace

// Keys typed over characters chosen in part, and Backspace and Delete, in the bound date editor
// and a window's date picker: one answer where the text typed is the same. Backspace or Delete
// erases a section (an element) for what is typed next, and characters chosen across sections
// are written from the section the first of them stands in. The boxes still differ where the
// editor keeps a text the picker cannot show (see `picker`): an element left erased is completed
// from today's date by the editor and keeps the picker's date, a whole text erased is no date in
// the editor, and digits typed over a part of an element keep the rest of its digits there
// while the picker writes the section they begin in anew.
TEST(TypedDateBoxes, PartSelectionsAndBackspaceGiveOneAnswerInTheEditorAndThePicker) {
  const QDate today = QDate::currentDate();
  const std::string completedMonth = Day(2001, today.month(), 1), completedDay = Day(2001, 1, today.day());
  const struct {
    KeySequence keys;
    std::string editor;
    std::string picker = "";  // when the picker's answer differs from the editor's
  } cases[] = {
      {{"the month chosen, 5", 5, 7, "5"}, Day(2001, 5, 1)},
      {{"the month chosen, 05", 5, 7, "05"}, Day(2001, 5, 1)},
      {{"the month chosen, 12", 5, 7, "12"}, Day(2001, 12, 1)},
      {{"the month chosen, 13", 5, 7, "13"}, kRefused},
      {{"the day chosen, 31", 8, 10, "31"}, Day(2001, 1, 31)},
      {{"the year chosen, 2025", 0, 4, "2025"}, Day(2025, 1, 1)},
      {{"the year chosen, 25", 0, 4, "25"}, Day(WindowedTwoDigitYear(25), 1, 1)},
      {{"the last digit of the year, 5", 3, 4, "5"}, Day(2005, 1, 1)},
      {{"the year's end to the month's start, 5", 3, 6, "5"}, Day(2005, 1, 1)},
      {{"month and day chosen, 5-6", 5, 10, "5-6"}, Day(2001, 5, 6)},
      {{"month and day chosen, 0506", 5, 10, "0506"}, Day(2001, 5, 6)},
      {{"the month chosen, Backspace, 5", 5, 7, "\b5"}, Day(2001, 5, 1)},
      {{"the month chosen, Delete, 7", 5, 7, "\x7f" "7"}, Day(2001, 7, 1)},
      {{"the caret after the month, Backspace, 3", 7, 7, "\b3"}, Day(2001, 3, 1)},
      {{"the caret after the month, Backspace twice, 11", 7, 7, "\b\b11"}, Day(2001, 11, 1)},
      {{"the caret before the day, Delete twice, 28", 8, 8, "\x7f\x7f" "28"}, Day(2001, 1, 28)},
      {{"the caret after the day, Backspace twice, 15", 10, 10, "\b\b15"}, Day(2001, 1, 15)},
      {{"the caret after the year, Backspace, 9", 4, 4, "\b9"}, Day(2009, 1, 1)},
      {{"the caret after the year, Backspace four times, 2024", 4, 4, "\b\b\b\b2024"}, Day(2024, 1, 1)},
      {{"everything chosen, Backspace, 2025-5-6", 0, 10, "\b2025-5-6"}, Day(2025, 5, 6)},
      // Keys that erase the year's last digits from after its mark write the year anew, and a
      // caret or a selection beginning at a mark writes the element after it: never a year the
      // clerk did not type (0205 of "200" and "5"), never refused where the other box takes it.
      {{"the caret after the year's mark, Backspace twice, 5", 5, 5, "\b\b5"}, Day(2005, 1, 1)},
      {{"the caret in the month, Backspace, 2", 6, 6, "\b2"}, Day(2001, 2, 1)},
      {{"the caret before the month's mark, Delete, 5", 4, 4, "\x7f" "5"}, Day(2001, 5, 1)},
      {{"the caret before the day's mark, Delete, 5", 7, 7, "\x7f" "5"}, Day(2001, 1, 5)},
      {{"the month's mark and its first digit chosen, 5", 4, 6, "5"}, Day(2005, 1, 1)},
      {{"the month's mark and its first digit chosen, Backspace, 5", 4, 6, "\b5"}, Day(2005, 1, 1)},
      // Backspace held with Shift, and Delete of the keypad, are those keys in either box.
      {{"the caret after the year's mark, Shift+Backspace twice, 5", 5, 5, "\x01\x01" "5"}, Day(2005, 1, 1)},
      {{"the month chosen, Shift+Backspace, 5", 5, 7, "\x01" "5"}, Day(2001, 5, 1)},
      {{"the month chosen, the keypad's Delete, 7", 5, 7, "\x02" "7"}, Day(2001, 7, 1)},
      {{"the caret before the month's mark, the keypad's Delete, 5", 4, 4, "\x02" "5"}, Day(2001, 5, 1)},
      // The boxes' own texts: what the editor keeps the picker cannot show.
      {{"part of the year, 9", 1, 4, "9"}, Day(WindowedTwoDigitYear(29), 1, 1), Day(2009, 1, 1)},
      {{"part of the year, 999", 1, 4, "999"}, Day(2999, 1, 1), Day(999, 1, 1)},
      {{"the month chosen, Backspace", 5, 7, "\b"}, completedMonth, Day(2001, 1, 1)},
      {{"the caret after the day, Backspace twice", 10, 10, "\b\b"}, completedDay, Day(2001, 1, 1)},
      {{"everything chosen, Backspace", 0, 10, "\b"}, "null", Day(2001, 1, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys.what);
    EXPECT_EQ(BoundEditorAfterKeys(c.keys), c.editor) << "bound editor";
    EXPECT_EQ(PickerAfterKeys(c.keys), c.picker.empty() ? c.editor : c.picker) << "date picker";
  }
}

// A text an input method commits whole into a picker or the bound editor over its whole date is
// judged as typed; a refusal quotes it as committed ("２０２５－１３－５"), never narrowed.
TEST(TypedDateBoxes, ARefusalQuotesWhatTheInputMethodCommitted) {
  for (const char* committed : {"２０２５０５０６１", "２０２５－１３－５", "２０２５年２月３０日"}) {
    const QString text = QString::fromUtf8(committed);
    SCOPED_TRACE(committed);
    {
      PickerWindow window;
      window.picker->findChild<QLineEdit*>()->selectAll();
      QInputMethodEvent commit;
      commit.setCommitString(text);
      QApplication::sendEvent(window.picker->findChild<QLineEdit*>(), &commit);
      testkeys::press(window.picker, Qt::Key_Return);
      QCoreApplication::processEvents();
      EXPECT_EQ(window.picker->date(), window.held) << "date picker";
      EXPECT_EQ(window.ui.messageTexts(), QStringList{TypedDateRefusal(text)}) << "date picker";
    }
    {
      DayTable db;
      ScriptedUi ui;
      TDBDateTimeEditEh edit;
      OpenBoundEditor(edit, db);
      edit.selectAll();
      QInputMethodEvent commit;
      commit.setCommitString(text);
      QApplication::sendEvent(&edit, &commit);
      QStringList told = ui.messageTexts();
      try {
        edit.ValidateEdit();
      } catch (const EConvertError& e) {
        told << e.message();
      }
      EXPECT_EQ(told, QStringList{TypedDateRefusal(text)}) << "bound editor";
      EXPECT_EQ(DayText(edit.Value().toDateTime()), "2001-01-01") << "bound editor";
      db.query.Cancel();
    }
  }
}

// Digits typed over a picker's whole date and a Tab: the run is judged whole (the date, or the
// refusal with the date kept) and the Tab goes on to the next box, never into a section of the
// date just judged.
TEST(TypedDateBoxes, ATabAfterARunOverThePickersWholeDateLeavesIt) {
  const struct {
    const char* typed;
    QDate wanted;  // invalid: refused
  } cases[] = {
      {"20250506", QDate(2025, 5, 6)}, {"2025-5-6", QDate(2025, 5, 6)}, {"4500", QDate()}, {"2025056", QDate()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    PickerWindow window(QStringLiteral("yyyy-M-d"), QDate(2001, 1, 1), true);
    window.picker->findChild<QLineEdit*>()->selectAll();
    testkeys::typeCharacters(window.picker, QString::fromUtf8(c.typed));
    testkeys::press(window.picker, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.next->hasFocus()) << "the picker shows " << window.picker->text().toStdString();
    EXPECT_EQ(window.picker->date(), c.wanted.isValid() ? c.wanted : window.held);
    EXPECT_EQ(window.ui.messageTexts(),
              c.wanted.isValid() ? QStringList() : QStringList{TypedDateRefusal(QString::fromUtf8(c.typed))});
  }
}

namespace {

// The kinds of box that refuse a typed text, each given `text` with key events as the clerk types
// it (or pastes it) and left; what the clerk was told.
enum class RefusingBox { Picker, PickerPasted, PickerBefore2000, BoundEditor, BoundEditorPasted, GridCell, FilterCell };

QStringList ToldBy(RefusingBox box, const char* format, TDateTimeKindEh kind, const QString& text) {
  switch (box) {
    case RefusingBox::Picker:
    case RefusingBox::PickerPasted:
    case RefusingBox::PickerBefore2000: {
      PickerWindow window(QString::fromUtf8(format), QDate(2025, 2, 10));
      if (box == RefusingBox::PickerBefore2000) window.picker->setMinimumDate(QDate(2000, 1, 1));
      window.picker->findChild<QLineEdit*>()->selectAll();
      if (box == RefusingBox::PickerPasted) {
        QApplication::clipboard()->setText(text);
        testkeys::press(window.picker, Qt::Key_V, Qt::ControlModifier);
      } else {
        testkeys::typeCharacters(window.picker, text);
      }
      testkeys::press(window.picker, Qt::Key_Tab);
      QCoreApplication::processEvents();
      return window.ui.messageTexts();
    }
    case RefusingBox::BoundEditor:
    case RefusingBox::BoundEditorPasted: {
      BoundDateEditor box1("2001-01-01 08:30:00", kind);
      if (kind == dtkCustomEh) box1.edit.SetEditFormat(QString::fromUtf8(format));
      box1.edit.selectAll();
      QStringList told;
      if (box == RefusingBox::BoundEditorPasted) {
        QApplication::clipboard()->setText(text);
        testkeys::press(&box1.edit, Qt::Key_V, Qt::ControlModifier);
      } else {
        testkeys::typeCharacters(&box1.edit, text);
      }
      try {
        box1.edit.ValidateEdit();
      } catch (const EConvertError& e) {
        told << e.message();
      }
      return box1.ui.messageTexts() + told;
    }
    case RefusingBox::GridCell: {
      DayTable db;
      ScriptedUi ui;
      ShownGrid g(300, 150);
      TDBGridInplaceEdit* cell = OpenedCellEditor(g, db, 1);
      if (!cell) return {QStringLiteral("no cell editor")};
      cell->selectAll();
      testkeys::typeCharacters(cell, text);
      QStringList told;
      try {
        testkeys::press(cell, Qt::Key_Return);
      } catch (const Exception& e) {
        told << e.message();
      }
      if (db.query.State() != dsBrowse) db.query.Cancel();
      return ui.messageTexts() + told;
    }
    case RefusingBox::FilterCell: {
      DayTable db;
      ScriptedUi ui;
      TDBGridEh g;
      g.resize(420, 300);
      ShowWithFilterRow(g, db);
      TInplaceFilterEditEh* cell = ClearedFilterCell(g, 1);
      if (!cell) return {QStringLiteral("no filter cell")};
      testkeys::typeCharacters(cell, text);
      testkeys::press(cell, Qt::Key_Return);
      return ui.messageTexts();
    }
  }
  return {};
}

}  // namespace

// Every box refusing a text names the form that box takes, with an example of it: a month box
// (a picker or a bound editor showing a year and a month) asks for 年-月, a date box for 年-月-日,
// a box of a time alone for 时:分; a month picker's range is written in months.
TEST(TypedDateBoxes, ARefusalNamesTheFormTheBoxTakes) {
  const char* const month = "“%1”不是有效的年月，请按“年-月”输入，例如 2025-5。";
  const char* const date = "“%1”不是有效的日期，请按“年-月-日”输入，例如 2025-5-6。";
  const char* const time = "“%1”不是有效的时间，请按“时:分”输入，例如 8:30。";
  const struct {
    RefusingBox box;
    const char* format;
    TDateTimeKindEh kind;
    const char* typed;
    const char* told;
  } cases[] = {
      {RefusingBox::Picker, "yyyy年MM月", dtkDateEh, "2024-13", month},
      {RefusingBox::Picker, "yyyy年MM月", dtkDateEh, "3栋2单元", month},
      {RefusingBox::Picker, "yyyy-MM", dtkDateEh, "2024年13月", month},
      {RefusingBox::Picker, "'dd 'yyyy.MM", dtkDateEh, "12号3", month},  // the quoted "dd" is the format's own text
      {RefusingBox::PickerPasted, "yyyy年MM月", dtkDateEh, "A-3-2", month},
      {RefusingBox::PickerBefore2000, "yyyy年MM月", dtkDateEh, "1999-5",
       "“%1”不在可选的年月范围内，请输入 2000-01 到 9999-12 之间的年月。"},
      {RefusingBox::Picker, "yyyy-MM-dd", dtkDateEh, "2025-2-30", date},
      {RefusingBox::Picker, "yyyy年MM月dd日", dtkDateEh, "3栋2单元", date},
      {RefusingBox::PickerPasted, "yyyy-M-d", dtkDateEh, "A-3-2", date},
      {RefusingBox::PickerBefore2000, "yyyy-MM-dd", dtkDateEh, "1999-5-6",
       "“%1”不在可选的日期范围内，请输入 2000-01-01 到 9999-12-31 之间的日期。"},
      {RefusingBox::BoundEditor, "YYYY/MM", dtkCustomEh, "3栋2单元", month},
      {RefusingBox::BoundEditorPasted, "YYYY/MM", dtkCustomEh, "A-3-2", month},
      {RefusingBox::BoundEditor, "", dtkDateEh, "3栋2单元", date},
      {RefusingBox::BoundEditorPasted, "", dtkDateTimeEh, "A-3-2", date},
      {RefusingBox::BoundEditorPasted, "", dtkTimeEh, "3栋2单元", time},
      {RefusingBox::GridCell, "", dtkDateEh, "3栋2单元", date},
      {RefusingBox::FilterCell, "", dtkDateEh, "3栋2单元", date},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("box ") + std::to_string(int(c.box)) + " " + c.format + " kind " + std::to_string(int(c.kind)) +
                 ": " + c.typed);
    const QString typed = QString::fromUtf8(c.typed);
    // Told once; the filter row tells it within its own message of the filter it cannot read.
    const QStringList told = ToldBy(c.box, c.format, c.kind, typed);
    ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(told[0].contains(QString::fromUtf8(c.told).arg(typed))) << told[0].toStdString();
  }
}
