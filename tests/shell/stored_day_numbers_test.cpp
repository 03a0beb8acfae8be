// Day numbers with a time, as another tool stores them in a date column: each is the moment it
// holds, rounded to the second, whether the program writes it, reads it through cdate or the start
// brings it into the stored form. A day before 1899-12-30 keeps its time as the absolute fraction
// (-1.25 is 1899-12-29 06:00), so the second after its last one is the next day, as for any day.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QString>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <optional>
#include <random>

#include "platform/data/ado.h"
#include "platform/data/jet.h"
#include "platform/data/sqlquote.h"
#include "platform/data/upgrade.h"
#include "platform/dates.h"
#include "tests/support/tool_run.h"
#include "tests/support/work_folder.h"
#include "tests/support/test_seed.h"

namespace {

QString u8d(const char* s) { return QString::fromUtf8(s); }

// The moment a day number holds, in seconds from 1899-12-30 00:00:00.
long double momentOf(double value) {
  const double day = value < 0 ? std::ceil(value) : std::floor(value);
  return (static_cast<long double>(day) + std::fabs(static_cast<long double>(value) - day)) * 86400.0L;
}

// One value through SQLite on a connection with the program's functions: its text, or nothing
// when SQLite refused it.
struct Db {
  sqlite3* db = nullptr;
  Db() {
    EXPECT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    RegisterJetFunctions(db);
  }
  ~Db() { sqlite3_close(db); }
  std::optional<QString> text(const QString& expr) {
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = (u8d("select ") + expr).toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) return std::nullopt;
    std::optional<QString> out;
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
      out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
  }
  bool inForm(const QString& text) {
    return this->text(StoredFormCondition(StoredForm::Date, SqlQuote::Text(text), CheckWords::Utf8File)) == u8d("1");
  }
};

const struct {
  double stored;
  const char* text;  // nullptr: no date of the years 1 to 9999
} kDayNumbers[] = {
    {42064.5, "2015-03-01 12:00:00"},
    {42064.9999999, "2015-03-02 00:00:00"},
    {42064.0000001, "2015-03-01 00:00:00"},
    {-1.25, "1899-12-29 06:00:00"},
    {-0.5, "1899-12-30 12:00:00"},
    // The last moment of a day before 1899-12-30 rounds into the day after it.
    {-1.9999999, "1899-12-30 00:00:00"},
    {-0.9999999, "1899-12-31 00:00:00"},
    {-36522.9999999, "1800-01-02 00:00:00"},
    {-2.0000001, "1899-12-28 00:00:00"},
    // The first day of the year 1, to its last moment; the day before it rounds into it.
    {-693593.0, "0001-01-01 00:00:00"},
    {-693593.9999, "0001-01-01 23:59:51"},
    {-693593.9999999, "0001-01-02 00:00:00"},
    {-693594.9999999, "0001-01-01 00:00:00"},
    {-693594.0, nullptr},
    {-693594.5, nullptr},
    {2958465.9999, "9999-12-31 23:59:51"},
    {2958465.9999999, nullptr},
    {2958466.0, nullptr},
};

TEST(StoredDayNumbers, ADayNumberIsWrittenAndReadAsTheMomentItHoldsRoundedToTheSecond) {
  Db db;
  for (const auto& c : kDayNumbers) {
    SCOPED_TRACE(QString::number(c.stored, 'f', 7).toStdString());
    EXPECT_EQ(IsJetDayNumber(c.stored), c.text != nullptr);
    const std::optional<QString> read = db.text(u8d("cdate(%1)").arg(c.stored, 0, 'f', 7));
    if (!c.text) {
      EXPECT_FALSE(read.has_value()) << read.value_or(QString()).toStdString();
      continue;
    }
    EXPECT_EQ(JetDateText(c.stored), u8d(c.text));
    EXPECT_EQ(read.value_or(u8d("<refused>")), u8d(c.text));
    EXPECT_TRUE(db.inForm(u8d(c.text)));
  }
}

// Generated day numbers over the years 1 to 9999, many within a second of a day's end: a number the
// program takes for a date is written as the stored form, that text reads back within half a
// second of the number's moment, and a number it refuses has no such text.
TEST(StoredDayNumbers, EveryDayNumberIsWrittenWithinHalfASecondOfItsMoment) {
  const unsigned seed = testseed::Seed("generated day numbers");
  SCOPED_TRACE(testseed::Replay(seed));
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<int> days(-693595, 2958466);
  std::uniform_real_distribution<double> anyTime(0.0, 1.0);
  std::uniform_real_distribution<double> lastSecond(0.0, 2.0 / 86400.0);
  Db db;
  int dates = 0, wrong = 0;
  for (int i = 0; i < 20000 && wrong < 10; ++i) {
    const int day = days(random);
    double time = i % 2 ? anyTime(random) : 1.0 - lastSecond(random);
    if (time >= 1.0) time = 0.0;
    const double value = day < 0 || (day == 0 && i % 4 == 0) ? day - time : day + time;
    const QString text = JetDateText(value);
    const std::optional<TDateTime> back = ParseJetDate(text);
    const bool date = IsJetDayNumber(value);
    const bool nearIt = back && std::fabs(static_cast<double>(momentOf(*back) - momentOf(value))) <= 0.5 + 1e-3;
    const bool inForm = date && db.inForm(text);
    if (date != (nearIt && db.inForm(text)) || (date && !inForm)) {
      ++wrong;
      ADD_FAILURE() << std::setprecision(17) << value << " written " << text.toStdString() << " (a date: " << date << ")";
    }
    dates += date;
  }
  if (wrong == 0) EXPECT_GT(dates, 10000);
}

// The start brings a day number another tool stored into the text of its moment.
TEST(StoredDayNumbers, TheStartBringsADayNumberIntoTheTextOfItsMoment) {
  WorkFolder work;
  const QString file = work.file(u8d("kelo.db"));
  QString error;
  ASSERT_TRUE(TADOConnection::CreateDatabaseFile(file, &error)) << error.toStdString();
  QString script = u8d("drop trigger 收费明细表_形式_增;\n");
  int month = 0;
  for (const auto& c : kDayNumbers) {
    script += u8d("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 年度, 月份, 开始日期) values ('0001', 'H1', '物业费', '%1', '%2', %3);\n")
                  .arg(2000 + month / 12)
                  .arg(month % 12 + 1)
                  .arg(c.stored, 0, 'f', 7);
    ++month;
  }
  const ToolRun shell = RunTool(u8d("sqlite3"), {file}, 120000, script.toUtf8());
  ASSERT_TRUE(shell.ended);
  ASSERT_EQ(QString::fromUtf8(shell.err), QString());
  const SchemaUpgrade mended = MendDatabaseFile(file, u8d("kelo"), true);
  ASSERT_TRUE(mended.lacking.isEmpty()) << mended.lacking.join(u8d(", ")).toStdString();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "select 开始日期, typeof(开始日期) from 收费明细表 order by rowid", -1, &st, nullptr), SQLITE_OK);
  for (const auto& c : kDayNumbers) {
    SCOPED_TRACE(QString::number(c.stored, 'f', 7).toStdString());
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const QString kept = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    if (c.text) EXPECT_EQ(kept, u8d(c.text));
    else EXPECT_NE(type, u8d("text"));  // left as stored, listed to the administrator
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  int left = 0;
  for (const LeftValue& v : mended.left) left += v.column == u8d("开始日期");
  int refused = 0;
  for (const auto& c : kDayNumbers) refused += c.text == nullptr;
  EXPECT_EQ(left, refused);
}

}  // namespace
