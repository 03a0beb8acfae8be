// How the statistics read the bill rows: a period that takes a large part of them (a year of a
// few, all time) reads the table through; a month of many years goes by the index. A walk of
// the index over most of the rows fetches each row from its own place and takes several times
// as long as reading the table in order, so no statistic may do that. The statements each
// window runs are caught on the main connection and their plans asked of SQLite.
#include <sqlite3.h>

#include <functional>
#include <optional>
#include <tuple>

#include "stats/combined.h"
#include "stats/paymentstats.h"
#include "shell/windowparts.h"
#include "tests/stats/stats_fixture.h"
#include "tests/support/statements_run.h"

namespace {

class ReadPlansTest : public StatsTest {
 protected:
  // Eight years of bill rows (2001 to 2008) of two houses and two items, some unpaid.
  void SetUp() override {
    StatsTest::SetUp();
    twoBuildingsWithAHouseEach();
    item("物管费");
    item("水费");
    Dm1->ADO_system->BeginTrans();
    for (int y = 2001; y <= 2008; ++y)
      for (int m = 1; m <= 12; ++m) {
        bill("A-101", "一栋", "物管费", y, m, "10.5", m % 3 ? "现金" : "未缴费");
        bill("B-201", "十一栋", "水费", y, m, "3.25");
      }
    Dm1->ADO_system->CommitTrans();
  }

  // The statements `run` gives that read the bill rows: on the main connection, and on the
  // local one those that write their lines straight into the scratch table from the main
  // database attached as kelo.
  static QStringList billStatementsOf(const std::function<void()>& run) {
    QStringList caught;
    {
      // Both connections' statements in the one list, in the order they began.
      const auto seen = [&caught](sqlite3_stmt* statement, const char*) {
        if (const char* sql = sqlite3_sql(statement)) caught.append(QString::fromUtf8(sql));
      };
      const SqliteStatementWatch onMain(static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle()), seen);
      const SqliteStatementWatch onLocal(static_cast<sqlite3*>(Dm1->db_local->sqliteHandle()), seen);
      run();
    }
    QStringList reads;
    for (const QString& sql : caught) {
      const QString start = sql.trimmed();
      if ((start.startsWith(u8("select"), Qt::CaseInsensitive) || start.startsWith(u8("insert"), Qt::CaseInsensitive)) &&
          (sql.contains(u8("from 收费明细表")) || sql.contains(u8("from kelo.收费明细表"))))
        reads << sql;
    }
    return reads;
  }

  // The plan's lines of a statement (one naming kelo.… on the local connection, the main
  // database attached meanwhile as for a run).
  static QStringList planOf(const QString& sql) {
    const bool local = sql.contains(u8("kelo."));
    std::optional<TMainDatabaseOnLocal> attached;
    if (local) attached.emplace();
    auto* db = static_cast<sqlite3*>((local ? Dm1->db_local : Dm1->ADO_system)->sqliteHandle());
    sqlite3_stmt* st = nullptr;
    const QByteArray text = (u8("explain query plan ") + sql).toUtf8();
    QStringList lines;
    if (sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql.toStdString();
      return lines;
    }
    while (sqlite3_step(st) == SQLITE_ROW) lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    return lines;
  }

  // A walk of an index of the bill rows that fetches the rows it finds one by one: over the
  // whole index (for the order of a GROUP BY or ORDER BY), or over a period of months or dates
  // (a seek of the unpaid rows of each month is none: it reads only those).
  static bool walksIndex(const QStringList& plan) {
    for (const QString& line : plan) {
      if (!line.contains(u8("USING INDEX 收费明细表_"))) continue;
      if (line.startsWith(u8("SCAN "))) return true;
      if (line.contains(u8("INDEX 收费明细表_开始日期"))) return true;
      if (line.contains(u8("INDEX 收费明细表_年度_月份")) && !line.contains(u8("缴费状态=?"))) return true;
    }
    return false;
  }
  // A seek of the period's rows by the index of months or of dates.
  static bool seeksPeriod(const QStringList& plan) {
    for (const QString& line : plan)
      if (line.startsWith(u8("SEARCH ")) &&
          (line.contains(u8("INDEX 收费明细表_开始日期 (开始日期>? AND 开始日期<?)")) || line.contains(u8("INDEX 收费明细表_年度_月份 (年度=?"))))
        return true;
    return false;
  }
};

TEST_F(ReadPlansTest, LargePeriodsReadTheTableAndAMonthOfManyYearsTheIndex) {
  auto periodRun = [this](auto window, int y1, int m1, int y2, int m2) {
    return [this, window, y1, m1, y2, m2] {
      auto w = window();
      period(w.get(), y1, m1, y2, m2);
      w->SpeedButton1->click();
    };
  };
  auto yearRun = [this](auto window, const QString& year, int month) {
    return [this, window, year, month] {
      auto w = window();
      setText(w->ComboBox4, year);
      if (month > 0) w->ComboBox3->setCurrentIndex(month - 1);
      w->SpeedButton1->click();
    };
  };
  const struct {
    const char* what;
    std::function<void()> run;
    bool index;  // reads the period through the index
  } cases[] = {
      {"month totals, a year of eight", periodRun([this] { return open<TForm_statistics_money>(); }, 2008, 1, 2008, 12), false},
      {"month totals, all time", periodRun([this] { return open<TForm_statistics_money>(); }, 2000, 1, 2030, 12), false},
      {"month totals, one month", periodRun([this] { return open<TForm_statistics_money>(); }, 2008, 3, 2008, 3), true},
      {"item totals, a year of eight", periodRun([this] { return open<TForm_statistics_item>(); }, 2008, 1, 2008, 12), false},
      {"item totals, one month", periodRun([this] { return open<TForm_statistics_item>(); }, 2008, 3, 2008, 3), true},
      {"full status list, two years", periodRun([this] { return open<TForm_statistics_quankuang>(); }, 2007, 1, 2008, 12), false},
      {"unpaid list, one month", periodRun([this] { return open<TForm_statistics_weijiao>(); }, 2008, 3, 2008, 3), true},
      {"building totals (all time beside the period)",
       periodRun([this] { return open<TForm_statistics_storey>(); }, 2008, 3, 2008, 3), false},
      {"building month totals, a year",
       [this] {
         auto w = open<TForm_statistics_month_storey>();
         setText(w->ComboBox1, QStringLiteral("2008"));
         w->SpeedButton1->click();
       },
       false},
      {"combined report one, a year", yearRun([this] { return open<TForm_statistics_mafan1>(); }, u8("2008年"), 0), false},
      {"combined report two, a year", yearRun([this] { return open<TForm_statistics_mafan2>(); }, u8("2008年"), 0), false},
      {"combined report three, one month", yearRun([this] { return open<TForm_statistics_mafan3>(); }, u8("2008年"), 3), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QStringList reads = billStatementsOf(c.run);
    ASSERT_FALSE(reads.isEmpty());
    bool seeks = false;
    for (const QString& sql : reads) {
      const QStringList plan = planOf(sql);
      seeks = seeks || seeksPeriod(plan);
      if (!c.index) EXPECT_FALSE(walksIndex(plan)) << sql.toStdString() << "\n" << plan.join(u8("\n")).toStdString();
      // Never the whole table in the order of an index, nor the whole of an index (as the
      // question for the first and last year of the rows did, asking both in one select). A
      // walk for the first row only stops there (the latest year: its own test counts its steps).
      if (sql.endsWith(u8(" limit 1"))) continue;
      for (const QString& line : plan)
        EXPECT_FALSE(line.startsWith(u8("SCAN ")) && line.contains(u8("INDEX 收费明细表_"))) << sql.toStdString() << "\n"
                                                                                               << line.toStdString();
    }
    EXPECT_EQ(seeks, c.index) << reads.join(u8("\n")).toStdString();
  }
}

// The list of unpaid rows over a long period is written a few houses at a time, each part sought
// by house code: by the index of the unpaid rows, so that no part reads its houses' paid rows
// (most of every house's rows) one by one. The next part's first house is found there too.
TEST_F(ReadPlansTest, TheUnpaidListReadsOnlyUnpaidRowsPartByPart) {
  const QStringList reads = billStatementsOf([this] {
    auto w = open<TForm_statistics_weijiao>();
    period(w.get(), 2001, 1, 2008, 12);
    w->SpeedButton1->click();
    Dm1->q_tongyong->ReadRest();
  });
  int parts = 0;
  for (const QString& sql : reads) {
    if (!sql.contains(u8("房屋代码 >="))) continue;
    ++parts;
    const QStringList plan = planOf(sql);
    const QString shown = plan.join(u8("\n"));
    EXPECT_TRUE(shown.contains(u8("USING INDEX 收费明细表_未缴费")) || shown.contains(u8("USING COVERING INDEX 收费明细表_未缴费")))
        << sql.toStdString() << "\n" << shown.toStdString();
    EXPECT_FALSE(shown.contains(u8("收费明细表_房屋_月份"))) << sql.toStdString() << "\n" << shown.toStdString();
  }
  // The parts and the questions for their first houses.
  EXPECT_GE(parts, 2) << reads.join(u8("\n")).toStdString();
}

// The arrears take only the unpaid rows of each month from the index, whatever the period: one
// reading per month of the period that the rows' years hold (2001 to 2008), so that another
// seat's payment waits for one month's reading at most. The look-up of a month's span of rowids
// seeks its unpaid rows alone too, not every row of the month.
TEST_F(ReadPlansTest, ArrearsSeekTheUnpaidRowsOfEachMonth) {
  for (const auto& [y1, y2, months] : {std::tuple{2008, 2008, 12}, std::tuple{2001, 2008, 96}, std::tuple{1990, 2030, 96}}) {
    SCOPED_TRACE(y1);
    const QStringList reads = billStatementsOf([this, y1 = y1, y2 = y2] {
      auto w = open<TForm_statistics_arrear>();
      period(w.get(), y1, 1, y2, 12);
      w->SpeedButton1->click();
    });
    // The reads of the unpaid rows (the first and last year of the table are looked up too), and
    // the look-ups of each month's span.
    const QStringList unpaid = reads.filter(u8("未缴费"));
    ASSERT_EQ(unpaid.filter(u8("grouped_sums")).size(), months) << reads.join(u8("\n")).toStdString();
    for (const QString& read : unpaid) {
      const QString plan = planOf(read).join(u8("\n"));
      EXPECT_TRUE(plan.contains(u8("缴费状态=?"))) << plan.toStdString();
    }
  }
}

}  // namespace

namespace {
// The statements `run` gives on the main connection, each stepped through once more to count
// the rows it read by walking a table or an index from end to end.
int fullScanStepsOf(const std::function<void()>& run) {
  auto* db = static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle());
  QStringList caught;
  {
    const StatementsRun statements(db);
    run();
    caught = statements.caught();
  }
  int steps = 0;
  for (const QString& sql : caught) {
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr) != SQLITE_OK) continue;
    while (sqlite3_step(st) == SQLITE_ROW) {
    }
    steps += sqlite3_stmt_status(st, SQLITE_STMTSTATUS_FULLSCAN_STEP, 0);
    sqlite3_finalize(st);
  }
  return steps;
}
}  // namespace

// The year boxes reach the latest year of the bill rows (written with four digits), found at the
// end of the index of months, without reading the index through.
TEST_F(ReadPlansTest, TheLatestBillYearIsTakenFromTheEndOfTheIndex) {
  writeAsAnotherTool();  // years the start could not read and left as stored
  exec("insert into 收费明细表 (收费名称, 收费金额, 年度, 月份, 房屋代码) values "
       "('物管费', 1, '999', '1', 'A-101'), ('物管费', 1, null, '1', 'A-101'), ('物管费', 1, '年度', '1', 'A-101')");
  int latest = 0;
  const int steps = fullScanStepsOf([&] { latest = LatestBillYear(); });
  EXPECT_EQ(latest, 2008);
  EXPECT_LT(steps, 10) << "the index of months read through for the latest year";
  bill("A-101", "一栋", "物管费", 2031, 1, "1");
  EXPECT_EQ(LatestBillYear(), 2031);
}

// The building box of a statistic filtering the bill rows reads their names one seek each in the
// index of building names (the fixture's two, and the end), never the rows themselves: the box of
// an office of a million rows opens as fast as one of a hundred.
TEST_F(ReadPlansTest, TheBuildingBoxSeeksEachBillRowsNameInItsIndex) {
  int opened = 0;
  const QStringList reads = billStatementsOf([this, &opened] {
    opened += open<TForm_statistics_money>()->ComboBox2->count();
    opened += open<TForm_statistics_quankuang>()->ComboBox2->count();
  });
  EXPECT_EQ(opened, 4);
  int seeks = 0;
  for (const QString& sql : reads) {
    const QString shown = planOf(sql).join(u8("\n"));
    // One row found by a seek; the row after it is the index's next name.
    EXPECT_TRUE(shown.startsWith(u8("SEARCH 收费明细表 USING ")) && shown.endsWith(u8("INDEX 收费明细表_楼宇名称 (<expr>>?)")) &&
                !shown.contains(u8("\n")))
        << sql.toStdString() << "\n" << shown.toStdString();
    ++seeks;
  }
  EXPECT_EQ(seeks, 2 * 3) << reads.join(u8("\n")).toStdString();
}
