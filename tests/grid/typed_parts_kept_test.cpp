// A date typed into one element of a date box, or a time typed with a date, that no calendar or
// clock holds is no date: the box keeps what it held and tells the clerk, never another date.
// A picker's month or day typed "13", "00" or "32" is not the year 2013, 2000 or 2032; a date-time
// editor's hour 25 is not 23 o'clock.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDateTime>

#include <string>

#include "grid/DBCtrlsEh.h"
#include "platform/dates.h"
#include "platform/datetime.h"
#include "platform/exception.h"
#include "platform/inputchars.h"
#include "tests/grid/editors_keys.h"
#include "tests/grid/dbgrid_fixture.h"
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
      {"yyyy-MM-dd", 2, "2024109", QDate(2024, 10, 9)},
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
    ScriptedUi ui;
    QWidget window;
    auto* picker = new TDateEdit(held, &window);
    picker->setDisplayFormat(QString::fromUtf8(c.format));
    window.show();
    QApplication::setActiveWindow(&window);
    picker->setFocus();
    picker->setCurrentSectionIndex(c.section);
    picker->setSelectedSection(picker->sectionAt(c.section));
    testkeys::type(picker, QString::fromUtf8(c.typed));
    testkeys::press(picker, Qt::Key_Tab);
    QCoreApplication::processEvents();
    if (c.wanted.isValid()) {
      EXPECT_EQ(picker->date(), c.wanted) << "shows " << picker->text().toStdString();
      EXPECT_TRUE(ui.messageTexts().isEmpty()) << ui.messageTexts().join(QLatin1Char('|')).toStdString();
    } else {
      EXPECT_EQ(picker->date(), held) << "shows " << picker->text().toStdString();
      EXPECT_EQ(ui.messageTexts(), QStringList{TypedDateRefusal(QString::fromUtf8(c.typed))});
    }
  }
}

// A date-time typed whole into the bound editor of a date-time field (the two the program has)
// is the reader's date-time or refused, as in a grid cell: an hour, a minute or a second the clock
// lacks is never made the last one; the box shows what it held and the field keeps it.
TEST(TypedPartsKept, TheBoundDateTimeEditorRefusesATimeTheClockLacks) {
  const struct {
    const char* text;
    const char* wanted;  // stored form, or "" for refused
  } cases[] = {
      {"2025-5-6 25:00", ""},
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

    GridDbFixture db(QStringLiteral("d DATETIME"));
    db.Exec("INSERT INTO t (d) VALUES ('2001-01-01 10:20:30')");
    db.query.Open();
    ScriptedUi ui;
    TDBDateTimeEditEh edit;
    edit.SetKind(dtkDateTimeEh);
    edit.SetDataSource(&db.source);
    edit.SetDataField("d");
    edit.show();
    edit.setFocus();
    edit.DoEnter();
    edit.selectAll();
    testkeys::type(&edit, text);
    std::string got;
    try {
      edit.ValidateEdit();
      got = edit.Value().type() == Variant::DateTime ? StoredDateText(edit.Value().toDateTime()).toStdString() : "null";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.message(), TypedDateRefusal(NarrowInputText(text)));
      EXPECT_EQ(edit.Text(), QStringLiteral("2001-01-01 10:20:30")) << "the box shows the date it held";
    }
    EXPECT_EQ(got, wanted) << "bound date-time editor, shows " << edit.Text().toStdString();
    db.query.Cancel();
  }
}
