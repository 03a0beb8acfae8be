// The payment journal over a day whose payments one run wrote at one moment: the list reads its
// first rows, then the rest in parts, each continuing after the last payment read. The rows and
// their order are those of one statement (time, house, item), and every part enters an index at
// its last payment instead of reading and sorting the moment's payments again.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QRegularExpression>
#include <optional>
#include <random>

#include "billing/jiaofeiguanli.h"
#include "platform/data/sqlitebackend.h"
#include "platform/data/sqlquote.h"
#include "platform/datetime.h"
#include "tests/billing/billing_fixture.h"
#include "tests/support/first_rows.h"
#include "tests/support/test_seed.h"

namespace {

class JournalInPartsTest : public BillingTest {
 protected:
  sqlite3* handle() { return static_cast<sqlite3*>(db()->sqliteHandle()); }

  // A generated office's journal: `atOnce` payments at one moment of today (a run over every
  // house), a few more earlier today and yesterday. Two estates keep the same house codes, in
  // either letter case; some payments keep no estate, some no item, a few no house.
  void writeJournal(unsigned seed, int atOnce) {
    std::mt19937 draw(seed);
    const TDateTime today = DateOf(Now());
    const QString moment = SqlQuote::DateText(today + 0.5);
    const char* items[] = {"物业费", "水费", "电费", "WYF", "wyf", nullptr};
    const char* estates[] = {"0001", "0002", nullptr};
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_exec(handle(), "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_prepare_v2(handle(),
                                 u8("insert into 收费汇总表 (小区代码, 房屋代码, 收费项目, 缴费时间, 收费金额, 实收金额) "
                                    "values (?1, ?2, ?3, ?4, ccur(10), ccur(10))")
                                     .toUtf8()
                                     .constData(),
                                 -1, &st, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(handle());
    auto bindText = [&](int at, const QString& text, bool null) {
      const QByteArray bytes = text.toUtf8();
      if (null) sqlite3_bind_null(st, at);
      else sqlite3_bind_text(st, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    };
    const int others = atOnce / 10 + 20;
    for (int i = 0; i < atOnce + others; ++i) {
      const char* estate = estates[draw() % 3];
      const int house = int(draw() % 400);
      const char* item = items[draw() % 6];
      const bool noHouse = draw() % 50 == 0;
      QString at = moment;
      if (i >= atOnce) at = SqlQuote::DateText(today - 1 + double(draw() % 1440) / 1440 + (i % 2 ? 1 : 0));
      bindText(1, QString::fromUtf8(estate ? estate : ""), !estate);
      bindText(2, QStringLiteral("%1%2").arg(house % 3 ? u8("A") : u8("a")).arg(house, 3, 10, QLatin1Char('0')), noHouse);
      bindText(3, QString::fromUtf8(item ? item : ""), !item);
      bindText(4, at.mid(1, at.size() - 2), false);
      ASSERT_EQ(sqlite3_step(st), SQLITE_DONE) << sqlite3_errmsg(handle());
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    ASSERT_EQ(sqlite3_exec(handle(), "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(handle());
  }
};

TEST_F(JournalInPartsTest, ADayOfOneMomentComesInTheListsOrderEachPartThroughAnIndex) {
  const unsigned seed = testseed::Seed("JournalInPartsTest");
  ASSERT_NO_FATAL_FAILURE(writeJournal(seed, 3000));
  // The list's own statements: its first rows and the parts after them.
  QStringList parts;
  std::optional<SqliteStatementWatch> watch(std::in_place, handle(), [&](sqlite3_stmt* statement, const char*) {
    const QString sql = QString::fromUtf8(sqlite3_sql(statement));
    if (sql.startsWith(u8("SELECT")) && sql.contains(u8("收费汇总表")) && sql.contains(u8(" LIMIT "))) parts << sql;
  });
  FirstRowsScope first(100);
  MostPartRowsScope most(250);
  TForm_shoufeimingxibiao journal;
  journal.Prepare();
  TADOQuery* q = journal.q_sfhzb;
  EXPECT_FALSE(q->AllRead()) << "the first rows came with every row";
  q->ReadRest();
  watch.reset();
  // Today's payments as one statement orders them (the rows equal in every key by their
  // identity, as the list keeps them).
  const TDateTime today = DateOf(Now());
  const QStringList want = FieldsIn(db(), u8("select rowid from 收费汇总表 where 缴费时间 between ") +
                                              SqlQuote::DateText(today) + u8(" and ") + SqlQuote::DateText(EndOfDay(today)) +
                                              u8(" order by 缴费时间, 房屋代码, 收费项目, rowid"));
  QStringList listed;
  for (q->First(); !q->Eof(); q->Next()) listed << QString::number(q->RowId());
  ASSERT_GT(want.size(), 3000);
  EXPECT_EQ(listed.size(), want.size());
  EXPECT_TRUE(listed == want) << "the list's order differs from the statement's";
  // Many parts, each entering an index where the last one stopped: no payment read through, no
  // moment's payments sorted again.
  EXPECT_GE(parts.size(), 10) << parts.join(u8("\n")).left(2000).toStdString();
  static const QRegularExpression readThrough(u8("^SCAN |TEMP B-TREE"));
  for (const QString& sql : parts) {
    SCOPED_TRACE(sql.toStdString());
    for (const QString& step : FieldsIn(db(), u8("explain query plan ") + sql)) {
      const QString detail = step.section(u8("|"), 3);
      EXPECT_FALSE(readThrough.match(detail).hasMatch()) << detail.toStdString();
    }
  }
}

}  // namespace
