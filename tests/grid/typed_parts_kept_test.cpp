// A date typed into one element of a date box, or a time typed with a date, that no calendar or
// clock holds is no date: the box keeps what it held and tells the clerk, never another date.
// A picker's month or day typed "13", "00" or "32" is not the year 2013, 2000 or 2032; a date-time
// editor's hour 25 is not 23 o'clock.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QDate>
#include <QDateTime>

#include <string>

#include "grid/DBCtrlsEh.h"
#include "grid/DBGridEhInplace.h"
#include "grid/DbUtilsEh.h"
#include "platform/dates.h"
#include "platform/datetime.h"
#include "platform/exception.h"
#include "platform/inputchars.h"
#include "tests/grid/editors_keys.h"
#include "tests/grid/bound_date_editor.h"
#include "tests/grid/dbgrid_fixture.h"
#include "tests/grid/picker_window.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/typed_dates.h"

// Digits typed into a picker's month or day are that month or day while those sections hold them
// all; a value no calendar has there is refused once the clerk is done, the date kept. Only digits
// more than the sections from there hold, written to the date's last section, are a whole date
// typed from the year ("20241009"); fewer are refused ("320" is not the year 320).
TEST(TypedPartsKept, APickersMonthOrDayTypedIsThatMonthOrDay) {
  const QDate held(2025, 2, 10);
  const struct {
    const char* format;
    int section;  // chosen before typing: 0 year, 1 month, 2 day
    const char* typed;
    QDate wanted;  // invalid: refused, the picker keeps `held`
  } cases[] = {
      {"yyyy-MM-dd", 1, "13", QDate()},
      {"yyyy-MM-dd", 1, "00", QDate()},
      {"yyyy-MM-dd", 1, "20", QDate()},
      {"yyyy-MM-dd", 1, "99", QDate()},
      {"yyyy-MM-dd", 1, "131", QDate()},
      {"yyyy-MM-dd", 1, "1332", QDate()},
      {"yyyy-MM-dd", 2, "00", QDate()},
      {"yyyy-MM-dd", 2, "32", QDate()},
      {"yyyy-MM-dd", 2, "45", QDate()},
      {"yyyy-M-d", 1, "13", QDate()},
      {"yyyy-M-d", 2, "00", QDate()},
      {"yyyy年MM月", 1, "13", QDate()},
      {"yyyy年MM月", 1, "00", QDate()},
      // More digits than the sections from there hold that do not write a whole date.
      {"yyyy-MM-dd", 2, "320", QDate()},
      {"yyyy-MM-dd", 1, "12345", QDate()},
      {"yyyy-MM-dd", 2, "202410", QDate()},
      {"yyyy-MM-dd", 2, "2024109", QDate()},  // seven digits: no eight, no date to the reader
      {"yyyy年MM月", 1, "20241", QDate(2024, 1, 10)},
      // What the sections hold, and a whole date typed from a later section.
      {"yyyy-MM-dd", 1, "12", QDate(2025, 12, 10)},
      {"yyyy-MM-dd", 1, "0315", QDate(2025, 3, 15)},
      {"yyyy-MM-dd", 2, "28", QDate(2025, 2, 28)},
      {"yyyy-MM-dd", 1, "20241009", QDate(2024, 10, 9)},
      {"yyyy-MM-dd", 2, "20241009", QDate(2024, 10, 9)},
      {"yyyy-MM-dd", 2, "20240229", QDate(2024, 2, 29)},
      {"yyyy年MM月", 1, "12", QDate(2025, 12, 10)},
      {"yyyy年MM月", 1, "202412", QDate(2024, 12, 10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " section " + std::to_string(c.section) + ": " + c.typed);
    PickerWindow window(QString::fromUtf8(c.format), held);
    ScriptedUi& ui = window.ui;
    TDateEdit* picker = window.picker;
    window.chooseSection(c.section);
    testkeys::type(picker, QString::fromUtf8(c.typed));
    testkeys::press(picker, Qt::Key_Tab);
    QCoreApplication::processEvents();
    if (c.wanted.isValid()) {
      EXPECT_EQ(picker->date(), c.wanted) << "shows " << picker->text().toStdString();
      EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(QLatin1Char('|')).toStdString();
    } else {
      EXPECT_EQ(picker->date(), held) << "shows " << picker->text().toStdString();
      EXPECT_EQ(ui.messageTexts(), QStringList{TypedDateRefusal(QString::fromUtf8(c.typed), QString::fromUtf8(c.format))});
    }
  }
}

// A date-time typed whole into a box that shows a time is the reader's date-time or refused:
// an hour, a minute or a second the clock lacks is never made the last one nor dropped. The
// bound editor of a date-time field (the two the program has) typed, pasted or committed by an
// input method, the grid's cell of a date-time column and its filter row refuse it alike, the
// clerk told once; the box shows what it held and the field keeps it.
TEST(TypedPartsKept, EveryBoxShowingATimeRefusesATimeTheClockLacks) {
  const struct {
    const char* text;
    const char* wanted;  // stored form, or "" for refused
  } cases[] = {
      {"2025-5-6 25:00", ""},
      {"1-1-1 25:00", ""},
      {"2025-5-6 24:60", ""},
      {"2025-5-6 12:61:00", ""},
      {"2025-5-6 24:00", ""},
      {"2025-5-6 8:61", ""},
      {"2025-5-6 8:30:60", ""},
      {"2025年5月6日 8点75分", ""},
      {"２０２５－５－６　２５：００", ""},
      {"2025-2-30 08:30", ""},
      {"2025-13-1 1:1", ""},
      {"2025-5-6 23:59:59", "2025-05-06 23:59:59"},
      {"2025-5-6 8:30", "2025-05-06 08:30:00"},
      {"2025年5月6日 8点30分", "2025-05-06 08:30:00"},
      {"70-5-6 8:30", nullptr},  // the year of the window
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    const std::string wanted =
        c.wanted ? std::string(c.wanted)
                 : QStringLiteral("%1-05-06 08:30:00").arg(WindowedTwoDigitYear(70)).toStdString();
    // Every box reading a date gives the same answer.
    TDateTime read = 0;
    EXPECT_EQ(TryReadTypedDate(text, read) ? StoredDateText(read).toStdString() : std::string(), wanted) << "reader";

    BoundDateEditor bound("2001-01-01 10:20:30", dtkDateTimeEh);
    TDBDateTimeEditEh& edit = bound.edit;
    edit.selectAll();
    testkeys::type(&edit, text);
    std::string got;
    try {
      edit.ValidateEdit();
      got = edit.Value().type() == Variant::DateTime ? StoredDateText(edit.Value().toDateTime()).toStdString() : "null";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.message(), TypedDateRefusal(text)) << "quoted as typed";
      EXPECT_EQ(edit.Text(), QStringLiteral("2001-01-01 10:20:30")) << "the box shows the date it held";
    }
    EXPECT_EQ(got, wanted) << "bound date-time editor, shows " << edit.Text().toStdString();
    if (!wanted.empty()) continue;

    for (const bool pasted : {true, false}) {
      BoundDateEditor other("2001-01-01 10:20:30", dtkDateTimeEh);
      other.edit.selectAll();
      if (pasted) {
        QApplication::clipboard()->setText(text);
        testkeys::press(&other.edit, Qt::Key_V, Qt::ControlModifier);
      } else {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(&other.edit, &commit);
      }
      QStringList told = other.ui.messageTexts();
      try {
        other.edit.ValidateEdit();
      } catch (const EConvertError& e) {
        told << e.message();
      }
      const char* how = pasted ? "bound date-time editor, pasted" : "bound date-time editor, committed";
      EXPECT_EQ(told, QStringList{TypedDateRefusal(text)}) << how;
      EXPECT_EQ(other.edit.Text(), QStringLiteral("2001-01-01 10:20:30")) << how;
      EXPECT_EQ(StoredDateText(other.edit.Value().toDateTime()), QStringLiteral("2001-01-01 10:20:30")) << how;
    }

    {
      GridDbFixture db(QStringLiteral("d DATETIME"));
      db.Exec("INSERT INTO t (d) VALUES ('2001-01-01 10:20:30')");
      db.query.Open();
      ScriptedUi ui;
      ShownGrid g(300, 150);
      TDBGridInplaceEdit* cell = OpenedCellEditor(g, db, 1);
      ASSERT_NE(cell, nullptr);
      cell->selectAll();
      testkeys::typeCharacters(cell, text);
      testkeys::press(cell, Qt::Key_Return);
      // The cell shows what was typed narrowed, as it takes the keys, and quotes it as typed.
      EXPECT_EQ(ui.messageTexts(), QStringList{TypedDateRefusal(text)}) << "grid cell";
      if (db.query.State() != dsBrowse) db.query.Cancel();
      db.query.Close();
      db.query.Open();
      EXPECT_EQ(StoredDateText(db.query.FieldByName("d")->AsDateTime()), QStringLiteral("2001-01-01 10:20:30"))
          << "grid cell: the field keeps its date-time";
    }

    TSTFilterExpressionEh e;
    e.ValueKind = fvkDateTimeEh;
    EXPECT_THROW(ParseFilterExpression(QStringLiteral("='%1'").arg(NarrowInputText(text)), e), Exception) << "filter row";
  }
}

namespace {

// A bound editor over a column holding `stored` (kind `kind`), the characters from `selStart` on
// selected (`selLength`, 0 for a caret there), `typed` typed and the editor left: the value it
// holds as stored, or "" when it refused the text, told the clerk and shows what it held.
std::string BoundEditorAfterTyping(TDateTimeKindEh kind, const char* stored, int selStart, int selLength, const QString& typed) {
  BoundDateEditor bound(stored, kind);
  TDBDateTimeEditEh& edit = bound.edit;
  const QString shown = edit.Text();
  edit.setSelection(selStart, selLength);
  if (selLength == 0) edit.setCursorPosition(selStart);
  testkeys::type(&edit, typed);
  std::string got;
  try {
    edit.ValidateEdit();
    got = edit.Value().type() == Variant::DateTime ? StoredDateText(edit.Value().toDateTime()).toStdString() : "null";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.message(), TypedDateRefusal(typed));
    EXPECT_EQ(edit.Text(), shown) << "the box shows what it held";
    EXPECT_EQ(StoredDateText(edit.Value().toDateTime()), QLatin1String(stored)) << "the box holds what it held";
  }
  return got;
}

}  // namespace

// Digits typed into one element of the bound editor are that element, as in a picker: a value no
// calendar or clock has there (a month 13, a day 31 of February, a year that has no February 29,
// an hour 25) is refused once the clerk leaves and the box keeps what it held, never completed into
// another date nor typed again from the date's start as a year (1325, 2501). Digits more than the
// date's elements from there hold are a whole date only when they reach its day.
TEST(TypedPartsKept, DigitsTypedIntoOneElementOfTheBoundEditorAreThatElement) {
  const struct {
    TDateTimeKindEh kind;
    const char* stored;
    int selStart, selLength;
    const char* typed;
    const char* wanted;  // stored form, "" for refused
    int pickerSection;   // the same digits into the picker's section (-1: no such case), its date
  } cases[] = {
      {dtkDateEh, "2025-02-10 00:00:00", 5, 2, "13", "", 1},
      {dtkDateEh, "2025-02-10 00:00:00", 5, 2, "00", "", 1},
      {dtkDateEh, "2025-02-10 00:00:00", 6, 0, "31", "", -1},   // a click inside the month
      {dtkDateEh, "2025-02-10 00:00:00", 8, 2, "31", "", 2},
      {dtkDateEh, "2025-02-10 00:00:00", 8, 2, "00", "", 2},
      {dtkDateEh, "2025-02-10 00:00:00", 5, 2, "0230", "", 1},
      {dtkDateEh, "2024-02-29 00:00:00", 0, 4, "2025", "", 0},
      {dtkDateEh, "2025-02-10 00:00:00", 8, 2, "320", "", 2},
      {dtkDateEh, "2025-02-10 00:00:00", 5, 2, "12345", "", 1},
      {dtkDateEh, "2025-02-10 00:00:00", 5, 2, "12", "2025-12-10 00:00:00", 1},
      {dtkDateEh, "2025-02-10 00:00:00", 5, 2, "0315", "2025-03-15 00:00:00", 1},
      {dtkDateEh, "2025-01-10 00:00:00", 8, 2, "31", "2025-01-31 00:00:00", -1},
      {dtkDateEh, "2024-02-29 00:00:00", 0, 4, "2028", "2028-02-29 00:00:00", 0},
      {dtkDateEh, "2025-02-10 00:00:00", 8, 2, "20241009", "2024-10-09 00:00:00", 2},
      {dtkDateEh, "2025-02-10 00:00:00", 8, 2, "2024109", "", 2},  // seven digits are no date
      {dtkDateEh, "2025-02-10 00:00:00", 5, 2, "20241009", "2024-10-09 00:00:00", 1},
      {dtkDateTimeEh, "2001-01-01 10:20:30", 11, 2, "25", "", -1},
      {dtkDateTimeEh, "2001-01-01 10:20:30", 14, 2, "61", "", -1},
      {dtkDateTimeEh, "2001-01-01 10:20:30", 17, 2, "60", "", -1},
      {dtkDateTimeEh, "2001-01-01 10:20:30", 11, 2, "8:75", "", -1},
      {dtkDateTimeEh, "2001-01-01 10:20:30", 5, 2, "02-30", "", -1},
      {dtkDateTimeEh, "2001-01-01 10:20:30", 11, 2, "23", "2001-01-01 23:20:30", -1},
      {dtkDateTimeEh, "2001-01-01 10:20:30", 11, 2, "0830", "2001-01-01 08:30:30", -1},
      {dtkDateTimeEh, "2001-01-01 10:20:30", 8, 2, "20241009", "2024-10-09 00:00:00", -1},  // a whole date typed
      {dtkDateTimeEh, "2001-01-01 10:20:30", 0, 19, "20250506 0830", "2025-05-06 08:30:00", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + ", " + c.typed + " typed from " + std::to_string(c.selStart));
    const QString typed = QString::fromUtf8(c.typed);
    EXPECT_EQ(BoundEditorAfterTyping(c.kind, c.stored, c.selStart, c.selLength, typed), c.wanted) << "bound editor";
    if (c.pickerSection < 0) continue;
    // The picker: the same answer, its refusal told once.
    const QDate held = QDate::fromString(QString::fromLatin1(c.stored).left(10), Qt::ISODate);
    PickerWindow window(QStringLiteral("yyyy-MM-dd"), held);
    ScriptedUi& ui = window.ui;
    TDateEdit* picker = window.picker;
    window.chooseSection(c.pickerSection);
    testkeys::type(picker, typed);
    testkeys::press(picker, Qt::Key_Tab);
    QCoreApplication::processEvents();
    const std::string shown = *c.wanted ? StoredDateText(EncodeDate(picker->date().year(), picker->date().month(), picker->date().day())).toStdString()
                                        : (picker->date() == held ? "" : picker->text().toStdString());
    EXPECT_EQ(shown, *c.wanted ? std::string(c.wanted).substr(0, 10) + " 00:00:00" : "") << "picker";
    EXPECT_EQ(ui.messageTexts(), *c.wanted ? QStringList() : QStringList{TypedDateRefusal(typed)}) << "picker";
  }
}
