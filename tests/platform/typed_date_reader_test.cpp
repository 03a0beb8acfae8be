// The typed-date reader takes a text as a date only when it is written as one: digits with the
// words and marks of a date between them. A text holding anything else (an address, a house
// code, a name, a letter, a zone) is no date, for the reader and for a value converted to a
// date alike; a two-digit year is placed in the same century window by the reader and by SQL's
// cdate.
#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/data/field.h"
#include "platform/data/jet.h"
#include "platform/datetime.h"
#include "platform/exception.h"
#include "platform/format.h"
#include "platform/variant.h"
#include "tests/platform/data_util.h"

namespace {

// "yyyy-MM-dd HH:mm:ss" of what the reader makes of `text`, or "" for a refusal.
std::string ReaderGives(const char* text) {
  TDateTime d = 0;
  return TryReadTypedDate(QString::fromUtf8(text), d) ? JetDateText(d).toStdString() : std::string();
}

}  // namespace

TEST(TypedDateReader, ReadsOnlyTextsWrittenAsDates) {
  const struct {
    const char* text;
    const char* wanted;  // "" for no date
  } cases[] = {
      // Addresses, house codes and buildings hold digits as a date does, but no date's words.
      {"3栋2单元5室", ""},
      {"12栋3单元1502室", ""},
      {"３栋２单元５室", ""},
      {"A-3-2", ""},
      {"3-2-1A", ""},
      {"B12-3-4", ""},
      {"3号楼", ""},
      {"3号楼2单元5号", ""},
      {"2025年5月6日3号楼", ""},
      {"张三2025-5-6", ""},
      {"2025-5-6 张三", ""},
      {"2025x5x6", ""},
      {"2025-5-6 8:30 +08", ""},
      {"2025-5-6T08:30Z", ""},
      {"2025-5/6", ""},
      {"2025年5-6", ""},
      {"2025-5-6.", ""},
      {"2025.5.6 8:30 下午 PM", ""},
      {"2025年5月6日 下午3点30分 上午", ""},
      {"2025-5-6 8时30", "2025-05-06 08:30:00"},
      // What a clerk writes stays a date.
      {"2025-5-6", "2025-05-06 00:00:00"},
      {"2025 - 5 - 6", "2025-05-06 00:00:00"},
      {"2025--5-6", "2025-05-06 00:00:00"},
      {"2025 5 6", "2025-05-06 00:00:00"},
      {"2025、5、6", "2025-05-06 00:00:00"},
      {"２０２５，５，６", "2025-05-06 00:00:00"},
      {"2025年5月6日", "2025-05-06 00:00:00"},
      {"2025年5月6号", "2025-05-06 00:00:00"},
      {"2025年5月6日 8时30分", "2025-05-06 08:30:00"},
      {"2025年5月6日 下午3点30分", "2025-05-06 15:30:00"},
      {"2025年5月6日8点30分15秒", "2025-05-06 08:30:15"},
      {"2025.5.6 下午8:30", "2025-05-06 20:30:00"},
      {"2025.5.6 8:30 PM", "2025-05-06 20:30:00"},
      {"2025.5.6 8:30 p", "2025-05-06 20:30:00"},
      {"2025-5-6T08:30", "2025-05-06 08:30:00"},
      {"2025-05-06T08:30:15.250", "2025-05-06 08:30:15"},
      {"2025/5/6 ８：３０：１５", "2025-05-06 08:30:15"},
      // Days the month lacks and years no calendar of the program holds.
      {"2025-2-30", ""},
      {"2025-02-29 00:00:00", ""},
      {"2025-13-01 00:00:00", ""},
      {"2025-05-06 24:00:00", ""},
      {"2025-05-06 08:60:00", ""},
      {"0000-1-1", ""},
      {"10000-1-1", ""},
      {"9999-12-31", "9999-12-31 00:00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReaderGives(c.text), c.wanted) << "reader";
    std::string converted;
    try {
      converted = JetDateText(Variant(QString::fromUtf8(c.text)).toDateTime()).toStdString();
    } catch (const Exception&) {
    }
    EXPECT_EQ(converted, c.wanted) << "a value converted to a date";
  }
}

// A time alone names no day: the reader refuses it, as every date box does, where a value holding
// a time (a TIME field, a text value converted) takes it as that time of the day the count of days
// starts from. A time written after a date is that date's; one before it, or written with 点, is
// neither.
TEST(TypedDateReader, ATimeAloneIsNoDateButATimeToAValueHoldingOne) {
  const struct {
    const char* text;
    const char* asTime;  // what a value holding a time makes of it, "" for nothing
  } cases[] = {
      {"8:30", "1899-12-30 08:30:00"},
      {" 08:30:15 ", "1899-12-30 08:30:15"},
      {"０８：３０", "1899-12-30 08:30:00"},
      {"下午3:30", "1899-12-30 15:30:00"},
      {"3 PM", "1899-12-30 15:00:00"},
      {"08:30:15.123456", "1899-12-30 08:30:15"},  // as a table keeps a time
      {"2025-3-1 8:30", "2025-03-01 08:30:00"},
      {"8:30 2025-3-1", ""},
      {"8点30", ""},
      {"8", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    const bool timeAlone = QString::fromUtf8(c.asTime).startsWith(QLatin1String("1899-12-30"));
    EXPECT_EQ(TypedTextIsTimeAlone(text), timeAlone);
    EXPECT_EQ(ReaderGives(c.text), timeAlone ? "" : c.asTime) << "reader";
    TDateTime d = 0;
    EXPECT_EQ(TryReadTypedDateOrTime(text, d) ? JetDateText(d).toStdString() : std::string(), c.asTime) << "a time's reader";
    std::string converted;
    try {
      converted = JetDateText(Variant(text).toDateTime()).toStdString();
    } catch (const Exception&) {
    }
    EXPECT_EQ(converted, c.asTime) << "a value converted to a date-time";
    // Compared with a date-time, the text is the moment its conversion gives, either way round.
    if (*c.asTime) {
      const Variant at = Variant::dateTime(*ReadStoredDate(QString::fromUtf8(c.asTime)));
      EXPECT_EQ(Variant::compare(Variant(text), at), 0) << "a text compared with its moment";
      EXPECT_EQ(Variant::compare(at, Variant(text)), 0) << "the moment compared with the text";
      EXPECT_LT(Variant::compare(Variant(text), Variant::dateTime(*ReadStoredDate(QString::fromUtf8(c.asTime)) + 1.0 / 86400)), 0)
          << "a text compared with the second after";
    }
  }
}

// A time alone as a table keeps it is a time to SQL's cdate, as Jet's cdate reads it, and the
// same time to a value converted, to a text compared with a date-time and to a TIME field given
// the text; isdate says cdate reads it. A DATETIME field given it typed refuses it (no day).
TEST(TypedDateReader, AStoredTimeAloneIsTheSameTimeToSqlAndToAValueOfTimes) {
  SqliteFixtureDb db;
  db.conn.Execute(QStringLiteral("CREATE TABLE kept (id INTEGER PRIMARY KEY, t TIME, d DATETIME)"));
  db.conn.Execute(QStringLiteral("INSERT INTO kept (t, d) VALUES ('08:00:00', '2001-01-01')"));
  auto rows = db.query(QStringLiteral("SELECT * FROM kept"));
  rows->Open();
  for (const char* written : {"8:30", "08:30:15", "08:30:15.123456", "23:59:59", "0:00"}) {
    SCOPED_TRACE(written);
    const QString text = QString::fromUtf8(written);
    const Variant byCdate = db.scalar(QStringLiteral("select cdate('%1')").arg(text));
    const QString wanted = byCdate.type() == Variant::DateTime ? JetDateText(byCdate.toDateTime()) : byCdate.toString();
    ASSERT_TRUE(wanted.startsWith(QLatin1String("1899-12-30 "))) << wanted.toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("select isdate('%1')").arg(text)).toInt(), 1);
    EXPECT_EQ(JetDateText(Variant(text).toDateTime()), wanted) << "a value converted";
    EXPECT_EQ(Variant::compare(Variant(text), Variant::dateTime(*ReadStoredDate(wanted))), 0) << "a text compared with cdate's moment";
    rows->Edit();
    rows->FieldByName(QStringLiteral("t"))->SetAsString(text);
    EXPECT_EQ(JetDateText(rows->FieldByName(QStringLiteral("t"))->AsDateTime()), wanted) << "a TIME field";
    EXPECT_THROW(rows->FieldByName(QStringLiteral("d"))->SetAsString(text), EConvertError) << "a DATETIME field";
    rows->Cancel();
  }
}

// A text beside a date that is no date is ordered as a text: a list holding both sorts.
TEST(TypedDateReader, ATextThatIsNoDateIsOrderedBesideADate) {
  const Variant date = Variant::dateTime(EncodeDate(2003, 2, 5));
  for (const char* text : {"3栋2单元5室", "A-3-2", "3号楼", "2025-2-30"}) {
    SCOPED_TRACE(text);
    int order = 0;
    EXPECT_NO_THROW(order = Variant::compare(Variant(QString::fromUtf8(text)), date));
    EXPECT_NE(order, 0);
    EXPECT_EQ(Variant::compare(date, Variant(QString::fromUtf8(text))), -order);
  }
}

// A year of one or two digits lies in the hundred years that begin sixty years before today's
// year, for the reader and for cdate alike (in 2026: 66 is 1966, 65 is 2065).
TEST(TypedDateReader, AShortYearIsTheSameYearForTheReaderAndForSql) {
  SqliteFixtureDb db;
  const int base = QDate::currentDate().year() - 60;
  for (int year = 0; year < 100; ++year) {
    const QString text = QStringLiteral("%1-3-4").arg(year, 2, 10, QLatin1Char('0'));
    SCOPED_TRACE(text.toStdString());
    TDateTime read = 0;
    ASSERT_TRUE(TryReadTypedDate(text, read));
    const int wanted = base / 100 * 100 + year < base ? base / 100 * 100 + year + 100 : base / 100 * 100 + year;
    EXPECT_EQ(DecodeDate(read).year, wanted) << "reader";
    const Variant byCdate = db.scalar(QStringLiteral("select cdate('%1')").arg(text));
    const QString cdateText = byCdate.type() == Variant::DateTime ? JetDateText(byCdate.toDateTime()) : byCdate.toString();
    EXPECT_EQ(cdateText.left(10), QStringLiteral("%1-03-04").arg(wanted)) << "cdate";
  }
}

// Texts the office's tables hold, as this program, an older release or another tool wrote them
// (with a "T", fractions of a second, days before 1899-12-30 with a time): SQL's cdate, the
// reader, a value converted to a date and a date field given the text all read the same moment, a fraction of a second
// dropped as cdate drops it (never rounded to the next second by one path and not the other).
TEST(TypedDateReader, AStoredTextIsTheSameMomentForSqlAndForTheReader) {
  const struct {
    const char* text;
    const char* wanted;
  } cases[] = {
      {"2025-05-06 08:30:15", "2025-05-06 08:30:15"},
      {"2025-05-06T08:30:15", "2025-05-06 08:30:15"},
      {"2025-05-06 08:30:15.250", "2025-05-06 08:30:15"},
      {"2025-05-06 08:30:59.600", "2025-05-06 08:30:59"},
      {"2025-05-06T08:30:59.9", "2025-05-06 08:30:59"},
      {"2050-01-01 23:59:59.6", "2050-01-01 23:59:59"},
      {"2025-05-06 08:30:15.123456", "2025-05-06 08:30:15"},
      {"2025/05/06 08:30:15.123456", "2025-05-06 08:30:15"},
      {"2025.5.6 8:30:15.1234567", "2025-05-06 08:30:15"},
      {"2025/5/6 8:30:59.5", "2025-05-06 08:30:59"},
      {"1899-12-29 06:00:00", "1899-12-29 06:00:00"},
      {"1899-12-29T18:30", "1899-12-29 18:30:00"},
      {"1800/1/1 12:00:00", "1800-01-01 12:00:00"},
      {"0100-01-01 23:59:59", "0100-01-01 23:59:59"},
      // The form the program writes, at the ends of the calendar and of the day.
      {"1899-12-30 00:00:00", "1899-12-30 00:00:00"},
      {"1899-12-29 23:59:59", "1899-12-29 23:59:59"},
      {"0100-01-01 00:00:00", "0100-01-01 00:00:00"},
      {"2024-02-29 23:59:59", "2024-02-29 23:59:59"},
      {"2000-02-29 12:00:00", "2000-02-29 12:00:00"},
      {"9999-12-31 23:59:59", "9999-12-31 23:59:59"},
  };
  SqliteFixtureDb db;
  db.conn.Execute(QStringLiteral("CREATE TABLE stored (id INTEGER PRIMARY KEY, d DATETIME)"));
  db.conn.Execute(QStringLiteral("INSERT INTO stored (d) VALUES ('2001-01-01')"));
  auto rows = db.query(QStringLiteral("SELECT * FROM stored"));
  rows->Open();
  TField* field = rows->FieldByName(QStringLiteral("d"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    std::string byField;
    rows->Edit();
    try {
      field->SetAsString(text);
      byField = JetDateText(field->AsDateTime()).toStdString();
    } catch (const Exception&) {
    }
    rows->Cancel();
    EXPECT_EQ(byField, c.wanted) << "a date field given the text";
    EXPECT_EQ(ReaderGives(c.text), c.wanted) << "reader";
    const std::optional<TDateTime> jet = ParseJetDate(text);
    EXPECT_EQ(jet ? JetDateText(*jet).toStdString() : std::string(), c.wanted) << "stored text read by a dataset";
    const Variant byCdate = db.scalar(QStringLiteral("select cdate('%1')").arg(text));
    EXPECT_EQ((byCdate.type() == Variant::DateTime ? JetDateText(byCdate.toDateTime()) : byCdate.toString()).toStdString(),
              c.wanted)
        << "cdate";
    std::string converted;
    try {
      converted = JetDateText(Variant(text).toDateTime()).toStdString();
    } catch (const Exception&) {
    }
    EXPECT_EQ(converted, c.wanted) << "a value converted to a date";
  }
}

// A year below 100 typed with a time after the day is placed as the same year typed without one:
// the reader, a date field given the text and a value converted to a date place it in the window
// ("0026-3-4 8:30" is 2026-03-04 08:30 in 2026, as "0026-3-4" is 2026-03-04), the time kept. SQL's
// cdate reads a table's text as written, with its time or without: "0026-03-04 08:30:00" and
// "0026-03-04" are both of the year 26 there.
TEST(TypedDateReader, AYearIsPlacedAlikeWhateverFollowsTheDay) {
  const int y26 = ExpandTwoDigitYear(26, ClockYear()), y1 = ExpandTwoDigitYear(1, ClockYear());
  const int y99 = ExpandTwoDigitYear(99, ClockYear()), y0 = ExpandTwoDigitYear(0, ClockYear());
  const struct {
    const char* text;
    const char* day;  // the same text without its time
    int year, month, dayOfMonth, hour, minute, second;
  } cases[] = {
      {"0026-3-4 8:30", "0026-3-4", y26, 3, 4, 8, 30, 0},
      {"0026-03-04 08:30:15", "0026-03-04", y26, 3, 4, 8, 30, 15},
      {"0026-03-04T08:30", "0026-03-04", y26, 3, 4, 8, 30, 0},
      {"0026/3/4 8:30", "0026/3/4", y26, 3, 4, 8, 30, 0},
      {"0026.3.4 8:30:15.5", "0026.3.4", y26, 3, 4, 8, 30, 15},
      {"026-3-4 8:30", "026-3-4", y26, 3, 4, 8, 30, 0},
      {"26-3-4 8:30", "26-3-4", y26, 3, 4, 8, 30, 0},
      {"0026-3-4 8:30 PM", "0026-3-4", y26, 3, 4, 20, 30, 0},
      {"0026年3月4日 8时30分", "0026年3月4日", y26, 3, 4, 8, 30, 0},
      {"０００１－０１－０１ ２３：５９：５９", "０００１－０１－０１", y1, 1, 1, 23, 59, 59},
      {"0001-01-01 23:59:59", "0001-01-01", y1, 1, 1, 23, 59, 59},
      {"0099-12-31 23:59", "0099-12-31", y99, 12, 31, 23, 59, 0},
      {"0000-1-1 8:30", "0000-1-1", 0, 0, 0, 0, 0, 0},  // the year 0: no date, with a time or without
      {"00-1-1 8:30", "00-1-1", y0, 1, 1, 8, 30, 0},
  };
  SqliteFixtureDb db;
  db.conn.Execute(QStringLiteral("CREATE TABLE stored (id INTEGER PRIMARY KEY, d DATETIME)"));
  db.conn.Execute(QStringLiteral("INSERT INTO stored (d) VALUES ('2001-01-01')"));
  auto rows = db.query(QStringLiteral("SELECT * FROM stored"));
  rows->Open();
  TField* field = rows->FieldByName(QStringLiteral("d"));
  auto cdateDay = [&](const QString& text) -> std::string {
    try {
      const Variant v = db.scalar(QStringLiteral("select cdate('%1')").arg(text));
      return (v.type() == Variant::DateTime ? JetDateText(v.toDateTime()) : v.toString()).left(10).toStdString();
    } catch (const Exception&) {
      return "refused";
    }
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    const std::string wanted =
        c.year ? QStringLiteral("%1-%2-%3 %4:%5:%6")
                     .arg(c.year, 4, 10, QLatin1Char('0'))
                     .arg(c.month, 2, 10, QLatin1Char('0'))
                     .arg(c.dayOfMonth, 2, 10, QLatin1Char('0'))
                     .arg(c.hour, 2, 10, QLatin1Char('0'))
                     .arg(c.minute, 2, 10, QLatin1Char('0'))
                     .arg(c.second, 2, 10, QLatin1Char('0'))
                     .toStdString()
               : std::string();
    EXPECT_EQ(ReaderGives(c.text), wanted) << "reader";
    // The day is the day of the same text without its time.
    const std::string withoutTime = ReaderGives(c.day);
    EXPECT_EQ(withoutTime.substr(0, 10), wanted.substr(0, std::min<size_t>(10, wanted.size()))) << "reader, no time";
    std::string byField;
    rows->Edit();
    try {
      field->SetAsString(text);
      byField = JetDateText(field->AsDateTime()).toStdString();
    } catch (const Exception&) {
    }
    rows->Cancel();
    EXPECT_EQ(byField, wanted) << "a date field given the text";
    std::string converted;
    try {
      converted = JetDateText(Variant(text).toDateTime()).toStdString();
    } catch (const Exception&) {
    }
    EXPECT_EQ(converted, wanted) << "a value converted to a date";
    // cdate reads the writings a table holds (no am/pm marker, no 时 and 分); one it reads is the
    // day it reads without the time.
    const std::string byCdate = cdateDay(text);
    if (byCdate != "refused") EXPECT_EQ(byCdate, cdateDay(QString::fromUtf8(c.day))) << "cdate, with its time and without";
  }
  EXPECT_EQ(cdateDay(QStringLiteral("0026-03-04 08:30:15")), "0026-03-04");
  EXPECT_EQ(cdateDay(QStringLiteral("0026-03-04")), "0026-03-04");
}

// A date typed over a date held: a year below 100 the box showed in full and the clerk left is
// that year; a year typed short, another year, or any year over a date from 100 on is placed as
// the reader places it. A text the reader refuses is refused whatever the box held.
TEST(TypedDateReader, ATypedDateOverAHeldDateKeepsTheYearShownInFull) {
  const struct {
    const char* held;  // "yyyy-MM-dd HH:mm:ss" as stored
    const char* text;
    const char* wanted;  // "" for a refusal; "reader" for what the reader alone reads
  } cases[] = {
      {"0050-03-01 00:00:00", "0050-03-02", "0050-03-02 00:00:00"},
      {"0050-03-01 00:00:00", "０５０－３－２　８：３０", "0050-03-02 08:30:00"},
      {"0050-03-01 00:00:00", " 0050年3月2日 ", "0050-03-02 00:00:00"},
      {"0001-01-01 00:00:00", "0001-01-02", "0001-01-02 00:00:00"},
      {"0050-03-01 00:00:00", "50-3-2", "reader"},
      {"0050-03-01 00:00:00", "0051-3-2", "reader"},
      {"0050-03-01 00:00:00", "2050-3-2", "2050-03-02 00:00:00"},
      {"2001-01-01 00:00:00", "0050-3-2", "reader"},
      {"2050-03-01 00:00:00", "0050-3-2", "reader"},
      {"0050-03-01 00:00:00", "0050-2-30", ""},
      {"0050-03-01 00:00:00", "0050年", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.held) + " <- " + c.text);
    const std::optional<TDateTime> held = ReadStoredDate(QString::fromUtf8(c.held));
    ASSERT_TRUE(held.has_value());
    TDateTime got = 0;
    const bool read = TryReadTypedDateOver(QString::fromUtf8(c.text), *held, got);
    const std::string wanted = std::string(c.wanted) == "reader" ? ReaderGives(c.text) : c.wanted;
    EXPECT_EQ(read ? JetDateText(got).toStdString() : std::string(), wanted);
  }
  // The reader alone places "0050" in the window: the held year is what keeps it.
  EXPECT_NE(ReaderGives("0050-03-02").substr(0, 4), "0050");
}
