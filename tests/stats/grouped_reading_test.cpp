// Statistics that read a large part of the bill rows without sorting them: the sums added up
// per group while the rows are read (TGroupedSums) equal the database's own GROUP BY, and the
// bill-row lists written straight into the scratch table hold exactly the rows a plain query
// of the bill rows and their houses gives. Two estates keep the same house codes, building
// codes and names and item names; some rows are written without an estate.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QDate>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <cstring>
#include <functional>
#include <limits>

#include <sqlite3.h>

#include "platform/exception.h"
#include "stats/combined.h"
#include "stats/complaintstats.h"
#include "stats/paymentstats.h"
#include "stats/tuipudan.h"
#include "tests/stats/stats_fixture.h"
#include "tests/support/seats.h"
#include "tests/support/sqlite_watch.h"
#include "tests/support/statements_run.h"

namespace {

class GroupedReadingTest : public StatsTest {
 protected:
  void SetUp() override {
    StatsTest::SetUp();
    exec("delete from 小区资料");
    exec("insert into 小区资料 (小区代码, 小区名称) values ('0001', '东区'), ('0002', '西区')");
    for (const char* estate : {"0001", "0002"}) {
      exec(u8("insert into 楼宇资料 (小区代码, 楼宇代码, 楼宇名称) values ('%1', '01', '一栋'), ('%1', '02', '二栋')")
               .arg(u8(estate)));
      for (const char* item : {"物管费", "水费"})
        exec(u8("insert into 收费项目 (小区代码, 收费名称, 单价, 计算公式) values ('%1', '%2', 1, '直接输入金额')")
                 .arg(u8(estate), u8(item)));
    }
    house("0001", "A-101", "一栋", "张三", "111", "工行", "6222");
    house("0002", "A-101", "一栋", "李四", "222", "", "");
    house("0001", "B-201", "二栋", "王五", "", "农行", "6228");
    house("0002", "b-201", "二栋", "赵六", "444", "", "");
    house("0001", "C-301", "二栋", "钱七", "555", "", "");
    // An estate whose code has letters: its bill row carries the code in other case.
    exec("insert into 小区资料 (小区代码, 小区名称) values ('K1', '北区')");
    house("K1", "K-1", "一栋", "孙八", "777", "建行", "6217");
    // Amounts that do not add up exactly as binary doubles, whole amounts, letters in codes
    // and names of different case, rows without an estate, building code or unit.
    struct Row {
      const char* estate;  // null: written without one
      const char* houseCode;
      const char* buildingCode;
      const char* item;
      int year, month;
      const char* amount;
      const char* status;
    };
    const Row rows[] = {
        {"0001", "A-101", "01", "物管费", 2007, 12, "0.1", "现金"},  {"0001", "A-101", "01", "物管费", 2008, 1, "0.2", "未缴费"},
        {"0001", "A-101", "01", "水费", 2008, 1, "0.7", "现金"},     {"0002", "A-101", "01", "物管费", 2008, 1, "12", "未缴费"},
        {"0002", "a-101", "01", "物管费", 2008, 2, "0.3", "现金"},   {"0002", "A-101", "01", "水费", 2008, 3, "3.25", "现金"},
        {"0001", "B-201", "02", "物管费", 2008, 2, "100.05", "未缴费"}, {"0002", "b-201", "02", "物管费", 2008, 2, "7", "现金"},
        {"0002", "B-201", "02", "水费", 2008, 12, "0.1", "未缴费"},   {nullptr, "C-301", "02", "物管费", 2008, 4, "0.2", "未缴费"},
        {nullptr, "C-301", nullptr, "水费", 2008, 4, "9.99", "现金"},  {"0001", "C-301", "", "物管费", 2008, 5, "1.01", "现金"},
        {"0001", "A-101", "01", "物管费", 2009, 1, "5", "未缴费"},     {"k1", "K-1", "01", "水费", 2008, 6, "2.5", "未缴费"},
    };
    int receipt = 1;
    for (const Row& r : rows) {
      const QDate first(r.year, r.month, 1);
      const bool paid = qstrcmp(r.status, "未缴费") != 0;
      exec(u8("insert into 收费明细表 (小区代码, 房屋代码, 楼宇代码, 楼宇名称, 楼宇单元, 业主名称, 收费名称, 收费金额, 开始日期, "
              "结束日期, 年度, 月份, 缴费状态, 缴费时间, 单据号码) values (%1, '%2', %3, '%4', %5, '业主', '%6', ccur(%7), '%8', "
              "'%9', '%10', '%11', '%12', %13, %14)")
               .arg(r.estate ? u8("'%1'").arg(u8(r.estate)) : u8("null"), u8(r.houseCode),
                    r.buildingCode ? u8("'%1'").arg(u8(r.buildingCode)) : u8("null"),
                    u8(qstrcmp(r.buildingCode ? r.buildingCode : "02", "01") == 0 ? "一栋" : "二栋"),
                    r.estate ? u8("'一单元'") : u8("null"), u8(r.item), u8(r.amount),
                    first.toString(QStringLiteral("yyyy-MM-dd 00:00:00")))
               .arg(first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy-MM-dd 00:00:00")), QString::number(r.year),
                    QString::number(r.month), u8(r.status),
                    paid ? u8("'%1-%2-20 09:30:00'").arg(r.year).arg(r.month, 2, 10, QLatin1Char('0')) : u8("null"),
                    paid ? u8("'R%1'").arg(receipt++) : u8("null")));
    }
  }
  void house(const char* estate, const char* code, const char* building, const char* owner, const char* phone,
             const char* bank, const char* account) {
    exec(u8("insert into 房屋资料 (小区代码, 房屋代码, 楼宇名称, 业主名称, 联系电话, 开户银行, 银行帐号) "
            "values ('%1', '%2', '%3', '%4', '%5', '%6', '%7')")
             .arg(u8(estate), u8(code), u8(building), u8(owner), u8(phone), u8(bank), u8(account)));
  }

  // The lines of a query on the main database, the given columns joined by "|" (amounts as
  // plain decimal text, nothing as empty).
  static QStringList linesOf(const QString& sql, int columns, int firstAmount = 1000) {
    return RowsIn(Dm1->ADO_system, sql, [&](TDataSet& q) {
      QStringList cells;
      for (int i = 0; i < columns; ++i) {
        TField* f = q.Fields()[i];
        cells << (f->IsNull() ? QString() : i >= firstAmount ? f->AsMoney().toString() : f->AsString());
      }
      return cells.join(QLatin1Char('|'));
    });
  }
};

// Each reading's groups and sums, keyed by the folded key texts, against the same sums grouped
// by the database (texts of NOCASE columns compared without regard to case).
TEST_F(GroupedReadingTest, SumsPerGroupEqualTheDatabasesGroupBy) {
  const struct {
    const char* what;
    QStringList keys;
    QStringList amounts;
    const char* fromWhere;
  } cases[] = {
      {"per item and estate, all rows",
       {u8("收费名称"), u8("coalesce(小区代码,'')")},
       {u8("收费金额"), u8("case when 缴费状态='未缴费' then 收费金额 end")},
       "from 收费明细表 not indexed"},
      {"per estate and house (codes of either case), one year",
       {u8("coalesce(小区代码,'')"), u8("房屋代码")},
       {u8("case when 开始日期 between cdate('2008-1-1') and cdate('2008-12-31 23:59:59') then 收费金额 end"), u8("收费金额")},
       "from 收费明细表 not indexed where 年度='2008'"},
      {"per building code or, without one, name (null a group of its own)",
       {u8("coalesce(楼宇代码,'')"), u8("case when coalesce(楼宇代码,'')='' then 楼宇名称 end")},
       {u8("收费金额")},
       "from 收费明细表"},
      {"no row", {u8("收费名称")}, {u8("收费金额")}, "from 收费明细表 where 1=0"},
  };
  // Read through in one statement, and in parts of one and of four rows (a group's rows in
  // several parts): the same sums, the groups in the same order.
  const int savedRows = TGroupedSums::RowsPerPart;
  QMap<QString, QStringList> orderRead;  // the groups' order of the one statement, per case
  for (const int rowsPerPart : {savedRows, 1, 4})
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ", parts of " + std::to_string(rowsPerPart));
    TGroupedSums::RowsPerPart = rowsPerPart;
    QMap<QString, QStringList> read, grouped;
    const TGroupedSums sums(c.keys, c.amounts, u8(c.fromWhere));
    TGroupedSums::RowsPerPart = savedRows;
    QStringList order;
    for (const TGroupedSums::Group& g : sums.Groups()) {
      QStringList figures;
      for (const Money& m : g.sums) figures << m.toString();
      EXPECT_FALSE(read.contains(GroupKey({g.keys.join(u8("|"))}))) << "a group twice: " << g.keys.join(u8("|")).toStdString();
      read.insert(GroupKey({g.keys.join(u8("|"))}), figures);
      order << g.keys.join(u8("|"));
    }
    if (rowsPerPart == savedRows) orderRead.insert(u8(c.what), order);
    EXPECT_EQ(order, orderRead.value(u8(c.what)));
    QStringList select, group;
    for (const QString& k : c.keys) select << k, group << k + u8(" collate nocase");
    for (const QString& a : c.amounts) select << u8("coalesce(sum(") + a + u8("),0)");
    for (const QString& line : linesOf(u8("select ") + select.join(u8(", ")) + u8(" ") + u8(c.fromWhere) + u8(" group by ") +
                                           group.join(u8(", ")),
                                       int(select.size()), int(c.keys.size()))) {
      const QStringList cells = line.split(QLatin1Char('|'));
      grouped.insert(GroupKey({cells.mid(0, c.keys.size()).join(u8("|"))}), cells.mid(c.keys.size()));
    }
    EXPECT_EQ(read, grouped);
  }
}

// Rows whose ids lie far apart (a file written by another tool, a row given the largest id,
// after which SQLite picks new ids at random): the reading through the table goes in parts of
// rows that are there, not of every id between, and ends with the sums of a plain GROUP BY. A
// run stopped after many parts fails the case (before, it stepped through every empty range of
// ids, or past the largest id).
TEST_F(GroupedReadingTest, RowsOfIdsFarApartAreReadInFewParts) {
  const struct {
    const char* what;
    std::vector<qint64> ids;
  } cases[] = {
      {"ids far apart", {qint64(1) << 40, (qint64(1) << 40) + 5, qint64(1) << 61}},
      {"the largest id", {std::numeric_limits<qint64>::max()}},
      {"negative ids", {-(qint64(1) << 50), -7}},
  };
  const int savedRows = TGroupedSums::RowsPerPart;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const qint64 id : c.ids)
      exec(u8("insert into 收费明细表 (_rowid_, 小区代码, 房屋代码, 收费名称, 收费金额, 年度, 月份, 缴费状态) values "
              "(%1, '0001', 'X-%1', '水费', 1.5, '2008', '8', '未缴费')")
               .arg(id));
    int ticks = 0;
    TStatisticsProgress::OnTick = [&](TStatisticsProgress& progress) {
      if (++ticks > 1000) progress.Stop();
    };
    for (const int rowsPerPart : {savedRows, 4}) {
      SCOPED_TRACE(rowsPerPart);
      ticks = 0;
      TGroupedSums::RowsPerPart = rowsPerPart;
      QMap<QString, QString> read;
      try {
        TStatisticsProgress progress(nullptr);
        const TGroupedSums sums({u8("收费名称")}, {u8("收费金额")}, u8("from 收费明细表 not indexed where 年度='2008'"));
        for (const TGroupedSums::Group& g : sums.Groups()) read.insert(g.keys.join(u8("|")).toLower(), g.sums.at(0).toString());
      } catch (const EStatisticsStopped&) {
        ADD_FAILURE() << "still reading after " << ticks << " ticks";
      }
      TGroupedSums::RowsPerPart = savedRows;
      QMap<QString, QString> grouped;
      for (const QString& line : linesOf(u8("select lower(收费名称), sum(收费金额) from 收费明细表 where 年度='2008' group by 1"), 2, 1))
        grouped.insert(line.section(QLatin1Char('|'), 0, 0), line.section(QLatin1Char('|'), 1));
      EXPECT_EQ(read, grouped);
    }
    TStatisticsProgress::OnTick = nullptr;
    exec("delete from 收费明细表 where 月份='8'");
  }
}

// Rows that take long to read (a loaded machine, a costly term): the reading through the table,
// and the reading of a period's months by the index of months (业主欠费总表's), go in parts of
// fewer rows, each a statement of its own that another seat's commit waits for, rather than in
// parts of a fixed count of rows that take as long as the machine makes them (before, these rows
// were one part, and a month one statement). The sums are those of a plain GROUP BY of the same
// rows, whatever the parts' size.
TEST_F(GroupedReadingTest, RowsSlowToReadAreReadInShorterParts) {
  // Two months of 2009, 2,500 rows each, a few of another year between them.
  exec("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 收费金额, 年度, 月份, 缴费状态) "
       "with recursive n(i) as (select 1 union all select i + 1 from n where i < 5000) "
       "select '0001', 'S-' || i, case when i % 3 = 0 then '水费' else '物管费' end, case i % 3 when 0 then 1.25 when 1 then 2.5001 else 0.3333 end, "
       "case when i % 1000 = 500 then '2010' else '2009' end, case when i <= 2500 then '1' else '2' end, "
       "case when i % 5 = 0 then '已缴费' else '未缴费' end from n");
  auto* db = static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle());
  // Each row's key takes a tenth of a millisecond at least.
  ASSERT_EQ(sqlite3_create_function_v2(
                db, "slow_key", 1, SQLITE_UTF8, nullptr,
                [](sqlite3_context* ctx, int, sqlite3_value** v) {
                  QThread::usleep(100);
                  sqlite3_result_value(ctx, v[0]);
                },
                nullptr, nullptr, nullptr),
            SQLITE_OK);
  const struct {
    const char* what;
    QList<TTableRows> readings;
    const char* where;  // the same rows for the GROUP BY
    int months;         // statements of their own besides the parts (ticked between them too)
  } cases[] = {
      {"through the table", {TTableRows{u8("from 收费明细表 not indexed where 年度='2009'"), QString()}}, "年度='2009'", 1},
      {"by the index of months, month by month",
       TPeriodBills({{2009, 1}, {2009, 2}, {2009, 3}}).FromWherePerMonth(u8("缴费状态='未缴费'")),
       "年度='2009' and 月份 in ('1', '2', '3') and 缴费状态='未缴费'", 3},
  };
  const int savedRows = TGroupedSums::RowsPerPart;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QMap<QString, QString> grouped;
    for (const QString& line : linesOf(u8("select 收费名称, sum(收费金额) from 收费明细表 where %1 group by 1").arg(u8(c.where)), 2, 1))
      grouped.insert(line.section(QLatin1Char('|'), 0, 0), line.section(QLatin1Char('|'), 1));
    ASSERT_EQ(grouped.size(), 2);
    int parts = 0;
    TStatisticsProgress::OnTick = [&](TStatisticsProgress&) { ++parts; };
    QMap<QString, QString> read;
    {
      // Not stoppable: ticked between parts only.
      TStatisticsProgress progress(nullptr, QString(), false);
      const TGroupedSums sums({u8("slow_key(收费名称)")}, {u8("收费金额")}, c.readings);
      for (const TGroupedSums::Group& g : sums.Groups()) read.insert(g.keys.join(u8("|")), g.sums.at(0).toString());
    }
    TStatisticsProgress::OnTick = nullptr;
    EXPECT_GE(parts - (c.months - 1), 3) << "rows of half a second at least read in " << parts << " statements";
    EXPECT_EQ(read, grouped);
    // In parts of a few rows (a group's rows in many parts) and in one part: the same sums.
    for (const int rowsPerPart : {3, 1 << 20}) {
      SCOPED_TRACE(rowsPerPart);
      TGroupedSums::RowsPerPart = rowsPerPart;
      QMap<QString, QString> inParts;
      const TGroupedSums sums({u8("收费名称")}, {u8("收费金额")}, c.readings);
      TGroupedSums::RowsPerPart = savedRows;
      for (const TGroupedSums::Group& g : sums.Groups()) inParts.insert(g.keys.join(u8("|")), g.sums.at(0).toString());
      EXPECT_EQ(inParts, grouped);
    }
  }
  sqlite3_create_function_v2(db, "slow_key", 1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// A month's few unpaid rows among its many paid ones, as 业主欠费总表 reads them: the span of the
// month's rowids is looked up among its unpaid rows alone, and its parts are sized by them, so
// that the month takes as many statements as its unpaid rows need (before, the parts were sized
// by every row of the month: a month of 3,000 bills took a part per thousand of them, however
// few were unpaid). Each house's line holds the unpaid sum of the test's own GROUP BY.
TEST_F(GroupedReadingTest, AMonthsFewUnpaidRowsAreReadInPartsSizedByThemselves) {
  // 2009-1: 3,000 rows of three houses, one in a hundred unpaid, spread among the paid ones.
  exec("insert into 收费明细表 (小区代码, 房屋代码, 收费名称, 收费金额, 年度, 月份, 缴费状态) "
       "with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
       "select '0001', case i % 3 when 0 then 'A-101' when 1 then 'B-201' else 'C-301' end, '项目' || i, "
       "1.0001 * (i % 7), '2009', '1', case when i % 100 = 0 then '未缴费' else '现金' end from n");
  StatementsRun statements(static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle()));
  const QStringList grouped = linesOf(u8("select 房屋代码, sum(收费金额) from 收费明细表 where 年度='2009' and 月份='1' and "
                                         "缴费状态='未缴费' group by 1 order by 1"),
                                      2, 1);
  ASSERT_EQ(grouped.size(), 3);
  const struct {
    int rowsPerPart;
    int mostParts;  // the parts of the month's 31 unpaid rows (the fixture's own one besides), one
                    // more where a part's ids fall between two of them
  } cases[] = {{1000, 1}, {10, 5}, {1, 32}};
  const int savedRows = TGroupedSums::RowsPerPart;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rowsPerPart);
    statements.clear();
    TGroupedSums::RowsPerPart = c.rowsPerPart;
    auto w = open<TForm_statistics_arrear>();
    period(w.get(), 2009, 1, 2009, 1);
    w->SpeedButton1->click();
    TGroupedSums::RowsPerPart = savedRows;
    QStringList lines = scratch({"textc", "moneya"}).filter(QRegularExpression(u8("\\|.")));
    lines.sort();
    EXPECT_EQ(lines, grouped);
    const QStringList parts = statements.caught().filter(u8("from 收费明细表")).filter(u8("收费金额"));
    EXPECT_GE(parts.size(), 1);
    EXPECT_LE(parts.size(), c.mostParts) << parts.join(u8("\n")).toStdString();
  }
}

// The office's file held by another seat longer than this seat waits (its commit of a long
// clean-up): a reading through the table fails with the database's refusal, whether in one
// statement or in parts, instead of giving the sums of no row (before, the look-up of the
// table's first and last rows failed silently and the parts read nothing).
TEST_F(GroupedReadingTest, AReadingRefusedByAnotherSeatsLockFails) {
  sqlite3* seat = nullptr;
  ASSERT_EQ(sqlite3_open(sqlite3_db_filename(static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle()), "main"), &seat), SQLITE_OK);
  auto* db = static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle());
  const int savedRows = TGroupedSums::RowsPerPart;
  for (const int rowsPerPart : {savedRows, 4}) {
    SCOPED_TRACE(rowsPerPart);
    TGroupedSums::RowsPerPart = rowsPerPart;
    ASSERT_EQ(sqlite3_exec(seat, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // This seat's wait, short here.
    sqlite3_busy_timeout(db, 50);
    bool failed = false;
    try {
      const TGroupedSums sums({u8("收费名称")}, {u8("收费金额")}, u8("from 收费明细表 not indexed where 年度='2008'"));
      ADD_FAILURE() << sums.Groups().size() << " groups read from a file another seat held";
    } catch (const EDatabaseError&) {
      failed = true;
    }
    sqlite3_busy_timeout(db, 5000);
    EXPECT_TRUE(failed);
    ASSERT_EQ(sqlite3_exec(seat, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  TGroupedSums::RowsPerPart = savedRows;
  sqlite3_close(seat);
}

TEST_F(GroupedReadingTest, SumsBeyondTheMoneyTypeFailAndLeaveNoFunctionActive) {
  // Amounts each within the money type whose sum is not (ten thousand of nearly its limit).
  exec("insert into 收费明细表 (收费名称, 收费金额) with recursive n(i) as (select 1 union all select i + 1 from n where i < 10000) "
       "select '巨额', 99999999999.99 from n");
  EXPECT_THROW(TGroupedSums({u8("收费名称")}, {u8("收费金额")}, u8("from 收费明细表 where 收费名称='巨额'")), EDatabaseError);
  // An amount beyond the type, as another tool left it, is no amount: it adds nothing.
  WriteAsAnotherTool(db(), u8("insert into 收费明细表 (收费名称, 收费金额) values ('超大', 500000000000000.0), ('超大', 2.5)"));
  {
    const TGroupedSums beyond({u8("收费名称")}, {u8("收费金额")}, u8("from 收费明细表 where 收费名称='超大'"));
    ASSERT_EQ(beyond.Groups().size(), 1u);
    EXPECT_EQ(beyond.Groups()[0].sums[0], M("2.5"));
  }
  // Outside a reading the function refuses to add up anything.
  EXPECT_THROW(Dm1->ADO_system->Execute(u8("select grouped_sums(1, 收费名称, 收费金额) from 收费明细表")), EDatabaseError);
  const TGroupedSums sums({u8("收费名称")}, {u8("收费金额")}, u8("from 收费明细表 where 收费名称='物管费'"));
  ASSERT_EQ(sums.Groups().size(), 1u);
  EXPECT_EQ(sums.Groups()[0].sums[0], M("125.86"));
}

// Groups told apart by where one key ends and the next begins, whatever the texts hold:
// characters below the space (an imported name may carry them) and nulls. A null is a group
// of its own beside an empty text, as the database's GROUP BY has it.
TEST_F(GroupedReadingTest, GroupsOfKeysSplitAtOtherPlacesStayApart) {
  exec("insert into 收费明细表 (收费名称, 楼宇名称, 收费金额, 备注) values "
       "('a'||char(31), 'b', 1, '拆分'), ('a', char(31)||'b', 2, '拆分'), "
       "(null, 'c'||char(31)||'d', 4, '拆分'), (char(1)||'c', 'd', 8, '拆分'), "
       "(null, 'e', 16, '拆分'), ('', 'e', 32, '拆分'), ('', 'e', 64, '拆分')");
  const TGroupedSums sums({u8("收费名称"), u8("楼宇名称")}, {u8("收费金额")}, u8("from 收费明细表 where 备注='拆分'"));
  QStringList groups;
  for (const TGroupedSums::Group& g : sums.Groups())
    groups << QString::fromLatin1(g.keys.join(u8("|")).toUtf8().toPercentEncoding()) + u8("=") + g.sums[0].toString();
  EXPECT_EQ(groups, (QStringList{u8("a%1F%7Cb=1"), u8("a%7C%1Fb=2"), u8("%7Cc%1Fd=4"), u8("%01c%7Cd=8"), u8("%7Ce=16"),
                                 u8("%7Ce=96")}));
  EXPECT_EQ(count(u8("select count(*) from (select 1 from 收费明细表 where 备注='拆分' group by 收费名称, 楼宇名称)")), 6);
  // The program's own keys of such lines too.
  const QChar unit(0x1f);
  EXPECT_NE(GroupKey({u8("a") + unit, u8("b")}), GroupKey({u8("a"), unit + u8("b")}));
  EXPECT_EQ(GroupKey({u8("A") + unit, u8("b")}), GroupKey({u8("a") + unit, u8("B")}));
}

// The building totals and the combined report two (which add up while reading) give every
// building, item and house its own estate's figures: the same as the database's GROUP BY.
TEST_F(GroupedReadingTest, BuildingTotalsAndCombinedReportTwoEqualGroupedQueries) {
  ScriptedUi ui;
  {
    auto w = open<TForm_statistics_storey>();
    period(w.get(), 2008, 1, 2008, 12);
    w->SpeedButton1->click();
    // Per item (first entered first) and building of an estate (as entered): rows with the
    // building's code and estate; the row without an estate on the first building of its
    // code; the row without a building code on the building of its name.
    const QString period = u8("开始日期 between '2008-01-01 00:00:00' and '2008-12-31 23:59:59'");
    const QString rowsOf =
        u8("(t.收费名称=i.name and ((coalesce(t.楼宇代码,'')<>'' and t.楼宇代码=b.楼宇代码 and (t.小区代码=b.小区代码 or "
           "(coalesce(t.小区代码,'')='' and b.rowid=(select min(rowid) from 楼宇资料 o where o.楼宇代码=t.楼宇代码)))) or "
           "(coalesce(t.楼宇代码,'')='' and t.楼宇名称=b.楼宇名称 and (t.小区代码=b.小区代码 or (coalesce(t.小区代码,'')='' and "
           "b.rowid=(select min(rowid) from 楼宇资料 o where o.楼宇名称=t.楼宇名称))))))");
    const QString expected = u8(
        "select b.楼宇名称, (select 小区名称 from 小区资料 e where e.小区代码=b.小区代码), i.name, "
        "(select coalesce(sum(收费金额),0) from 收费明细表 t where %1 and %2), "
        "(select coalesce(sum(收费金额),0) from 收费明细表 t where %1 and %2 and 缴费状态<>'未缴费'), "
        "(select coalesce(sum(收费金额),0) from 收费明细表 t where %1 and %2 and 缴费状态='未缴费'), "
        "(select coalesce(sum(收费金额),0) from 收费明细表 t where %1), "
        "(select coalesce(sum(收费金额),0) from 收费明细表 t where %1 and 缴费状态<>'未缴费'), "
        "(select coalesce(sum(收费金额),0) from 收费明细表 t where %1 and 缴费状态='未缴费') "
        "from (select 收费名称 as name, min(rowid) as r from 收费项目 group by 收费名称) i join 楼宇资料 b "
        "where exists (select 1 from 收费明细表 t where %1) order by i.r, b.rowid")
                                 .arg(rowsOf, period);
    // The row of estate K1, which keeps no building, counts all the same: on a line of its own
    // under the building name it carries, after the buildings of 楼宇资料.
    QStringList lines = linesOf(expected, 9, 3);
    lines << u8("一栋|北区|水费|2.5|0|2.5|2.5|0|2.5");
    EXPECT_EQ(scratch({"texta", "texte", "textb", "moneya", "moneyb", "moneyc", "moneyd", "moneye", "moneyf"}), lines);
    EXPECT_EQ(scratchCount(), 9);  // two items in four buildings, and K1's row
  }
  {
    auto w = open<TForm_statistics_mafan2>();
    setText(w->ComboBox4, u8("2008年"));
    w->SpeedButton1->click();
    // Per house (as entered), January's and February's 物管费 due and received: the rows of
    // its estate and code, and those without an estate on the first house of their code.
    const QString rowsOf = u8(
        "t.年度='2008' and t.收费名称='物管费' and t.房屋代码=h.房屋代码 and (t.小区代码=h.小区代码 or (coalesce(t.小区代码,'')='' "
        "and h.小区代码=(select min(小区代码) from 房屋资料 o where o.房屋代码=t.房屋代码))) and t.月份='%1'");
    QStringList sums;
    for (const char* month : {"1", "2"})
      for (const char* paid : {"", " and 缴费状态<>'未缴费'"})
        sums << u8("(select coalesce(sum(收费金额),0) from 收费明细表 t where ") + rowsOf.arg(u8(month)) + u8(paid) + u8(")");
    EXPECT_EQ(scratch({"textb", "textc", "money1", "money8", "money15", "money22"}, "麻烦"),
              linesOf(u8("select h.房屋代码, h.业主名称, ") + sums.join(u8(", ")) + u8(" from 房屋资料 h order by h.rowid"), 6, 2));
  }
}

// The three bill-row lists: one line per bill row of the period (in the order of the house
// codes, start dates and the order written) with its house's telephone and bank: the house of
// the row's estate, or for a row without one the house of its code.
TEST_F(GroupedReadingTest, BillRowListsHoldExactlyTheRowsOfAPlainQuery) {
  ScriptedUi ui;
  const QString house = u8(
      "(select coalesce(h.%1,'') from 房屋资料 h where h.房屋代码=b.房屋代码 and (h.小区代码=b.小区代码 or "
      "coalesce(b.小区代码,'')=''))");
  const QString common = u8("b.楼宇名称, b.楼宇单元, b.房屋代码, b.业主名称, ") + house.arg(u8("联系电话")) + u8(", ") +
                         house.arg(u8("银行帐号")) + u8(", ") + house.arg(u8("开户银行"));
  const QString where = u8(" from 收费明细表 b where 开始日期 between '2008-01-01' and '2008-12-01 23:59:59'");
  const QString order = u8(" order by b.房屋代码, b.开始日期, b.rowid");
  const QStringList commonFields{"texth", "texti", "texta", "textb", "textl", "textj", "textk"};
  const struct {
    const char* what;
    std::function<std::unique_ptr<TStatisticsWindow>()> window;
    QStringList fields;
    QString expected;
    int amountsFrom;
  } cases[] = {
      {"全部",
       [this] { return std::unique_ptr<TStatisticsWindow>(open<TForm_statistics_quankuang>().release()); },
       commonFields + QStringList{"textf", "textg", "textc", "textd", "textm", "texte", "moneya", "moneyb", "moneyc"},
       u8("select ") + common +
           u8(", b.年度, b.月份, b.收费名称, case when b.缴费状态<>'未缴费' then b.收费名称 end, "
              "case when b.缴费状态<>'未缴费' then b.单据号码 end, case when b.缴费状态='未缴费' then b.收费名称 end, "
              "b.收费金额, case when b.缴费状态<>'未缴费' then b.收费金额 end, case when b.缴费状态='未缴费' then b.收费金额 end") +
           where + order,
       13},
      {"已缴",
       [this] { return std::unique_ptr<TStatisticsWindow>(open<TForm_statistics_yijiao>().release()); },
       commonFields + QStringList{"texte", "textf", "dateb", "datec", "textd", "textm", "datea", "moneyb"},
       u8("select ") + common + u8(", b.年度, b.月份, b.开始日期, b.结束日期, b.收费名称, b.单据号码, b.缴费时间, b.收费金额") + where +
           u8(" and b.缴费状态<>'未缴费'") + order,
       14},
      {"未缴",
       [this] { return std::unique_ptr<TStatisticsWindow>(open<TForm_statistics_weijiao>().release()); },
       commonFields + QStringList{"texte", "textf", "dateb", "datec", "textd", "moneyb"},
       u8("select ") + common + u8(", b.年度, b.月份, b.开始日期, b.结束日期, b.收费名称, b.收费金额") + where +
           u8(" and b.缴费状态='未缴费'") + order,
       12},
  };
  // Inside a transaction of the local database the main database cannot be attached: the
  // lines are then read and written one by one, the same lines.
  for (const bool inTransaction : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE((u8(c.what) + (inTransaction ? u8(", lines written one by one") : QString())).toStdString());
      auto w = c.window();
      period(w.get(), 2008, 1, 2008, 12);
      if (inTransaction) Dm1->db_local->BeginTrans();
      w->SpeedButton1->click();
      const QStringList expected = linesOf(c.expected, int(c.fields.size()), c.amountsFrom);
      ASSERT_GE(expected.size(), 4);
      EXPECT_EQ(scratch(c.fields), expected);
      // The list shows the lines written, in their order, with footers over all of them.
      EXPECT_EQ(Dm1->q_tongyong->RecordCount(), expected.size());
      Dm1->q_tongyong->First();
      EXPECT_EQ(Dm1->q_tongyong->FieldByName(u8("texta"))->AsString(), expected.first().section(QLatin1Char('|'), 2, 2));
      EXPECT_EQ(M(footerText(w->DBGridEh1, "moneyb")), scratchSum("moneyb"));
      if (inTransaction) Dm1->db_local->CommitTrans();
    }
  }
}

// The lists that write their lines through the main database attached to the local one, run
// while the local database is inside a transaction it had open before (the main database
// attached by an earlier run): the other seats can still write to the main database, before
// that transaction ends too.
TEST_F(GroupedReadingTest, ListsRunInsideALocalTransactionLeaveTheMainFileToOtherSeats) {
  ScriptedUi ui;
  exec("insert into 业主投诉表 (小区代码, 投诉单号, 投诉日期, 房屋代码, 处理结果, 投诉内容) "
       "values ('0001', 'T1', '2008-02-10 08:00:00', 'A-101', '完成', '漏水')");
  const QByteArray file = sqlite3_db_filename(static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle()), "main");
  ASSERT_FALSE(file.isEmpty());
  // A seat elsewhere changes a row, waiting a moment for a lock as a seat's statement would.
  const auto otherSeatWrites = [&] {
    sqlite3* other = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(other, 300);
    const int rc = sqlite3_exec(other, "update 小区资料 set 小区名称=小区名称||''", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    return rc;
  };
  const struct {
    const char* what;
    std::function<std::unique_ptr<TStatisticsWindow>()> window;
  } cases[] = {
      {"全部",
       [this] {
         auto w = open<TForm_statistics_quankuang>();
         period(w.get(), 2008, 1, 2008, 12);
         return std::unique_ptr<TStatisticsWindow>(w.release());
       }},
      {"投诉按月按户",
       [this] {
         auto w = open<TForm_z_tousuinfo_yuehouse>();
         setText(w->ComboBox1, u8("2008"));
         return std::unique_ptr<TStatisticsWindow>(w.release());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto w = c.window();
    w->SpeedButton1->click();
    const int lines = scratchCount();
    ASSERT_GT(lines, 0);
    Dm1->db_local->BeginTrans();
    w->SpeedButton1->click();
    EXPECT_EQ(scratchCount(), lines);
    EXPECT_EQ(otherSeatWrites(), SQLITE_OK);
    Dm1->db_local->CommitTrans();
    EXPECT_EQ(otherSeatWrites(), SQLITE_OK);
  }
}

}  // namespace

namespace {

// The other seat of AnotherSeatsPaymentIsNotHeldByAStatistic: a second process paying a bill on
// the office's file (or, with GROUPED_READING_WRITE "complaint", writing a complaint), waiting for
// the first seat's reading as long as the program's writes do (longer than any statistic of the
// fixture takes). It leaves the mark "paid" once committed and what SQLite answered in
// "result-payer".
TEST(GroupedReadingSeat, PaysABill) {
  const QString file = EnvText("GROUPED_READING_OFFICE");
  if (file.isEmpty()) GTEST_SKIP() << "started by GroupedReadingTest";
  const QString folder = EnvText("GROUPED_READING_FOLDER");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  WaitForLocksAsTheLoadGoes(db, 20000);
  const bool complaint = EnvText("GROUPED_READING_WRITE") == u8("complaint");
  const int rc = sqlite3_exec(db,
                              complaint ? "insert into 业主投诉表 (投诉单号, 投诉日期, 小区代码, 房屋代码, 投诉内容) "
                                          "values ('T-1', '2008-02-20 10:00:00', '0001', 'B-201', '楼道灯坏了')"
                                        : "update 收费明细表 set 缴费状态='现金', 缴费时间='2008-02-20 10:00:00' "
                                          "where 房屋代码='B-201' and 小区代码='0001' and 缴费状态='未缴费'",
                              nullptr, nullptr, nullptr);
  const int paid = sqlite3_changes(db);
  sqlite3_close(db);
  if (rc == SQLITE_OK) LeaveMark(folder, u8("paid"));
  WriteSeatResult(folder, u8("payer"), {QString::number(rc), QString::number(paid)});
}

// Whether a grouped reading of the bill table is being stepped now on the main connection: one
// of its parts, or its look-up of the rowids its parts run between (run only before parts).
bool GroupedReadingRunning() {
  auto* db = static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle());
  for (sqlite3_stmt* st = sqlite3_next_stmt(db, nullptr); st; st = sqlite3_next_stmt(db, st))
    if (sqlite3_stmt_busy(st) && (std::strstr(sqlite3_sql(st), "grouped_sums(") || std::strstr(sqlite3_sql(st), "min(_rowid_)")))
      return true;
  return false;
}

// Another seat pays a bill while a statistic reads the bill table through (the building totals:
// every row of all time; read in parts of 1,000 rows here): its payment commits while the
// statistic still reads, between two parts (before, the one statement held the office to its
// end and the payment waited). The statistic, whose parts then read two states of the office,
// says so, naming the bills, and offers to run again; run again it shows the office as it is
// now. A complaint written meanwhile changes nothing the statistic read: nothing is asked.
TEST_F(GroupedReadingTest, AnotherSeatsPaymentIsNotHeldByAStatistic) {
  const struct {
    const char* write;
    bool asked;
  } cases[] = {{"payment", true}, {"complaint", false}};
  for (const auto& c : cases) {
  SCOPED_TRACE(c.write);
  // Rows enough for the statistic to take several parts and its progress to tick.
  QFile::remove(work_->path() + u8("/paid"));
  exec("delete from 收费明细表 where 房屋代码 like 'X-%'");
  exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
       "insert into 收费明细表 (小区代码, 房屋代码, 楼宇代码, 楼宇名称, 收费名称, 收费金额, 开始日期, 结束日期, 年度, 月份, 缴费状态) "
       "select '0001', 'X-' || i, '02', '二栋', '水费', 1, '2008-07-01 00:00:00', '2008-07-31 00:00:00', '2008', '7', "
       "'未缴费' from n");
  const QString file =
      QString::fromUtf8(sqlite3_db_filename(static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle()), "main"));
  const int savedRows = TGroupedSums::RowsPerPart;
  TGroupedSums::RowsPerPart = 1000;
  ScriptedUi ui;
  std::unique_ptr<QProcess> seat;
  bool paid = false, readAfterPayment = false;
  // The other seat starts at the statistic's first tick (inside its reading); at a later tick
  // outside any statement this seat waits for the payment (nothing of this seat holds the
  // office then); a tick inside a statement after that shows the reading went on after it.
  TStatisticsProgress::OnTick = [&](TStatisticsProgress&) {
    const bool reading = GroupedReadingRunning();
    if (!seat) {
      seat = StartSeat(u8("GroupedReadingSeat.*"), {{u8("GROUPED_READING_OFFICE"), file},
                                                    {u8("GROUPED_READING_FOLDER"), work_->path()},
                                                    {u8("GROUPED_READING_WRITE"), u8(c.write)}});
      return;
    }
    if (paid && reading) readAfterPayment = true;
    if (!paid && !reading) paid = WaitForMark(work_->path(), u8("paid"), 20000);
  };
  auto w = open<TForm_statistics_storey>();
  period(w.get(), 2008, 1, 2008, 12);
  if (c.asked) ui.answerMessage(mrYes);
  w->SpeedButton1->click();
  TStatisticsProgress::OnTick = nullptr;
  TGroupedSums::RowsPerPart = savedRows;
  ASSERT_TRUE(seat) << "the statistic never ticked";
  const QStringList said = SeatResult(*seat, work_->path(), u8("payer"));
  EXPECT_EQ(said, (QStringList{u8("0"), u8("1")}));
  EXPECT_TRUE(paid);
  EXPECT_TRUE(readAfterPayment) << "the other seat's payment waited for the end of the statistic's reading";
  QCoreApplication::processEvents();
  if (!c.asked) {
    EXPECT_EQ(ui.messages().size(), 0) << "asked after a commit that changed nothing the statistic read: "
                                       << ui.lastMessage().text.toStdString();
    continue;
  }
  // Told, naming the bills, and run again on the answer: the paid sums of all time now hold the payment.
  ASSERT_EQ(ui.messages().size(), 1) << "the statistic did not say the office changed while it was read";
  EXPECT_EQ(ui.lastMessage().text, u8("读取本列表期间，其他电脑保存了收费数据：列表中的行不是同一时刻的数据，合计、打印和导出"
                                      "可能与现在的数据不符。\n是否重新统计？"));
  Money paidSum;
  for (const QString& line : scratch({"moneye"})) paidSum += M(line);
  EXPECT_EQ(paidSum, M(linesOf(u8("select coalesce(sum(收费金额),0) from 收费明细表 where 缴费状态<>'未缴费' and 收费名称 in "
                              "('物管费','水费')"),
                           1, 0)
                        .value(0)));
  }
}

}  // namespace

namespace {

// Another connection to the office commits between two parts of a statistic's reading, and
// the run goes on for a while after the reading (its progress window shown, the message loop
// run by its ticks): the clerk is asked whether to run again only once the run has ended, not
// in the middle of it (where a yes ran the statistic again inside the run still writing its
// lines). Answered yes, the run again shows the office as it is now.
TEST_F(GroupedReadingTest, AChangeFoundByAStatisticIsAskedAfterTheRun) {
  exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 200) "
       "insert into 收费明细表 (小区代码, 房屋代码, 楼宇代码, 楼宇名称, 收费名称, 收费金额, 开始日期, 结束日期, 年度, 月份, 缴费状态) "
       "select '0001', 'X-' || i, '02', '二栋', '水费', 1, '2008-07-01 00:00:00', '2008-07-31 00:00:00', '2008', '7', "
       "'未缴费' from n");
  sqlite3* seat = nullptr;
  ASSERT_EQ(sqlite3_open(sqlite3_db_filename(static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle()), "main"), &seat), SQLITE_OK);
  sqlite3_busy_timeout(seat, 100);
  const int savedRows = TGroupedSums::RowsPerPart;
  TGroupedSums::RowsPerPart = 20;
  ScriptedUi ui;
  int ticks = 0, paid = -1, askedInRun = 0;
  qsizetype messagesSeen = 0;
  TStatisticsProgress::OnTick = [&](TStatisticsProgress&) {
    // The progress window shows after a second; then every tick runs the message loop.
    if (ticks++ == 0) QThread::msleep(1100);
    else QThread::msleep(45);
    if (ui.messages().size() > messagesSeen) ++askedInRun, messagesSeen = ui.messages().size();
    if (paid < 0 && ticks > 2 && !GroupedReadingRunning())
      paid = sqlite3_exec(seat, "update 收费明细表 set 缴费状态='现金' where 房屋代码='B-201' and 小区代码='0001' and 缴费状态='未缴费'",
                          nullptr, nullptr, nullptr);
  };
  auto w = open<TForm_statistics_storey>();
  period(w.get(), 2008, 1, 2008, 12);
  ui.answerMessage(mrYes);
  w->SpeedButton1->click();
  const size_t inRun = ui.messages().size();
  TStatisticsProgress::OnTick = nullptr;
  TGroupedSums::RowsPerPart = savedRows;
  EXPECT_EQ(paid, SQLITE_OK);
  EXPECT_EQ(askedInRun + int(inRun), 0) << "asked in the middle of the run";
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  ASSERT_EQ(ui.messages().size(), 1) << "the statistic did not say the office changed while it was read";
  Money paidSum;
  for (const QString& line : scratch({"moneye"})) paidSum += M(line);
  EXPECT_EQ(paidSum, M(linesOf(u8("select coalesce(sum(收费金额),0) from 收费明细表 where 缴费状态<>'未缴费' and 收费名称 in "
                              "('物管费','水费')"),
                           1, 0)
                        .value(0)));
  sqlite3_close(seat);
}

}  // namespace

namespace {

// The statistics that add up the bill rows of a period, each as its window runs it, and the
// dataset over the main database it goes through while it writes its lines (none: the lines
// come from the sums alone).
struct StatisticRun {
  const char* what;
  std::function<std::unique_ptr<TStatisticsWindow>()> window;
  TADOQuery* lines;
};

class SeatDuringStatisticsTest : public GroupedReadingTest {
 protected:
  void SetUp() override {
    GroupedReadingTest::SetUp();
    // Rows enough for a reading through the table to take several parts of 1,000, and for a
    // reading of a year's unpaid rows to tick: 2008 and 2009.
    for (const char* year : {"2008", "2009"})
      exec(u8("with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
              "insert into 收费明细表 (小区代码, 房屋代码, 楼宇代码, 楼宇名称, 收费名称, 收费金额, 开始日期, 结束日期, 年度, 月份, 缴费状态) "
              "select '0001', 'X-' || i, '02', '二栋', '水费', 1, '%1-07-01 00:00:00', '%1-07-31 00:00:00', '%1', '7', "
              "'未缴费' from n")
               .arg(u8(year)));
    exec("insert into 业主投诉表 (小区代码, 投诉单号, 投诉日期, 房屋代码, 处理结果, 投诉内容) "
         "values ('0001', 'T1', '2008-02-10 08:00:00', 'A-101', '完成', '漏水')");
    file_ = QString::fromUtf8(sqlite3_db_filename(static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle()), "main"));
    savedRows_ = TGroupedSums::RowsPerPart;
    savedFirstRows_ = TDataSet::FirstRows;
  }
  void TearDown() override {
    TStatisticsProgress::OnTick = nullptr;
    TGroupedSums::RowsPerPart = savedRows_;
    TDataSet::FirstRows = savedFirstRows_;
    GroupedReadingTest::TearDown();
  }
  // After a statistic ran beside the other seat: the seat's write committed while the reading
  // waited for it (`written`, not held by the reading), the reading went on after it
  // (`readAfter`), and the window said its figures are not of one moment.
  void expectWrittenMeanwhileAndTold(QProcess* seat, bool written, bool readAfter, ScriptedUi& ui) {
    ASSERT_TRUE(seat) << "the statistic never ticked";
    EXPECT_EQ(SeatResult(*seat, work_->path(), u8("payer")), (QStringList{u8("0"), u8("1")}));
    EXPECT_TRUE(written) << "the other seat's write waited for the statistic's reading";
    EXPECT_TRUE(readAfter) << "the statistic's reading ended before the other seat's write";
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.messages().size(), 1) << "the statistic did not say the office changed while it was read";
    if (!ui.messages().empty())
      EXPECT_TRUE(ui.lastMessage().text.contains(u8("不是同一时刻的数据"))) << ui.lastMessage().text.toStdString();
  }
  // The other seat, paying B-201's unpaid bill (or, `write` "complaint", writing a complaint).
  std::unique_ptr<QProcess> startPayer(const QString& write = QString()) {
    return StartSeat(u8("GroupedReadingSeat.*"), {{u8("GROUPED_READING_OFFICE"), file_},
                                                  {u8("GROUPED_READING_FOLDER"), work_->path()},
                                                  {u8("GROUPED_READING_WRITE"), write}});
  }
  // The bill unpaid again and the mark gone, for the next statistic.
  void unpay() {
    exec("update 收费明细表 set 缴费状态='未缴费', 缴费时间=null where 房屋代码='B-201' and 小区代码='0001'");
    QFile::remove(QDir(work_->path()).filePath(u8("paid")));
  }

  std::vector<StatisticRun> runs() {
    const auto year = [](QComboBox* box, const char* text) { setText(box, u8(text)); };
    return {
        {"业主欠费总表",
         [&] {
           auto w = open<TForm_statistics_arrear>();
           period(w.get(), 2007, 1, 2009, 12);
           return std::unique_ptr<TStatisticsWindow>(w.release());
         },
         Dm1->q_houseinfo},
        {"按月份统计",
         [&] {
           auto w = open<TForm_statistics_money>();
           period(w.get(), 2008, 1, 2009, 12);
           return std::unique_ptr<TStatisticsWindow>(w.release());
         },
         nullptr},
        {"按收费项目统计",
         [&] {
           auto w = open<TForm_statistics_item>();
           period(w.get(), 2008, 1, 2009, 12);
           return std::unique_ptr<TStatisticsWindow>(w.release());
         },
         nullptr},
        {"按月份+楼宇",
         [&] {
           auto w = open<TForm_statistics_month_storey>();
           year(w->ComboBox1, "2008");
           return std::unique_ptr<TStatisticsWindow>(w.release());
         },
         nullptr},
        {"业主缴费综合报表一",
         [&] {
           auto w = open<TForm_statistics_mafan1>();
           year(w->ComboBox4, "2009年");
           return std::unique_ptr<TStatisticsWindow>(w.release());
         },
         Dm1->q_change},
        {"业主缴费综合报表二",
         [&] {
           auto w = open<TForm_statistics_mafan2>();
           year(w->ComboBox4, "2008年");
           return std::unique_ptr<TStatisticsWindow>(w.release());
         },
         Dm1->q_change},
    };
  }

  QString file_;
  int savedRows_ = 0, savedFirstRows_ = 0;
};

// Another seat pays a bill while each statistic reads the bill rows of a long period through
// (in parts of 1,000 rows here): its payment commits between two parts, the reading goes on
// after it, and the statistic says its sums are not of one moment. (Before, 业主欠费总表 and
// 业主缴费综合报表一 grouped the rows in one statement that held the office to its end.)
TEST_F(SeatDuringStatisticsTest, APaymentIsNotHeldByAStatisticsReading) {
  TGroupedSums::RowsPerPart = 1000;
  for (const StatisticRun& run : runs()) {
    SCOPED_TRACE(run.what);
    unpay();
    ScriptedUi ui;
    ui.answerMessage(mrNo);
    std::unique_ptr<QProcess> seat;
    bool waited = false, paid = false, readAfterPayment = false;
    // Waited for once: a payment held by the reading is not waited for at every tick.
    TStatisticsProgress::OnTick = [&](TStatisticsProgress&) {
      const bool reading = GroupedReadingRunning();
      if (!seat) {
        seat = startPayer();
        return;
      }
      if (paid && reading) readAfterPayment = true;
      if (!waited && !reading) {
        waited = true;
        paid = WaitForMark(work_->path(), u8("paid"), 8000);
      }
    };
    auto w = run.window();
    w->SpeedButton1->click();
    TStatisticsProgress::OnTick = nullptr;
    expectWrittenMeanwhileAndTold(seat.get(), paid, readAfterPayment, ui);
  }
}

// Another seat writes a complaint while 投诉统计(按业主) counts a year of complaints: the count goes
// a month at a time, each month a statement of its own, so the complaint commits between two
// months, the count goes on after it, and the window says its counts are not of one moment
// (before, one statement grouped the whole period and held the office to its end).
TEST_F(SeatDuringStatisticsTest, AComplaintIsNotHeldByTheComplaintsCountOfAPeriod) {
  exec("with recursive n(i) as (select 0 union all select i + 1 from n where i < 1199) "
       "insert into 业主投诉表 (小区代码, 投诉单号, 投诉日期, 房屋代码, 处理结果, 投诉内容) "
       "select '0001', 'TP' || i, printf('2008-%02d-%02d 09:00:00', i % 12 + 1, i % 28 + 1), 'A-101', "
       "case when i % 2 = 0 then '完成' else '未完成' end, '漏水' from n");
  const auto countRunning = [] {
    auto* db = static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle());
    for (sqlite3_stmt* st = sqlite3_next_stmt(db, nullptr); st; st = sqlite3_next_stmt(db, st))
      if (sqlite3_stmt_busy(st)) return true;
    return false;
  };
  ScriptedUi ui;
  ui.answerMessage(mrNo);
  std::unique_ptr<QProcess> seat;
  bool waited = false, paid = false, readAfter = false;
  TStatisticsProgress::OnTick = [&](TStatisticsProgress&) {
    const bool reading = countRunning();
    if (!seat) {
      seat = startPayer(u8("complaint"));
      return;
    }
    if (waited && paid && !reading) readAfter = true;
    if (!waited && !reading) {
      waited = true;
      paid = WaitForMark(work_->path(), u8("paid"), 8000);
    }
  };
  auto w = open<TForm_z_tousuinfo_house>();
  w->DateTimePicker1->SetDate(QDate(2008, 1, 1));
  w->DateTimePicker2->SetDate(QDate(2008, 12, 31));
  w->SpeedButton1->click();
  TStatisticsProgress::OnTick = nullptr;
  expectWrittenMeanwhileAndTold(seat.get(), paid, readAfter, ui);
  // The counts of the year as the office holds them now, the other seat's complaint included or
  // not: A-101's 1,201 complaints of 2008, half of the generated ones open.
  const QStringList lines = scratch({"textc", "numbera", "numberb", "numberc"});
  EXPECT_TRUE(lines.contains(u8("A-101|1201|600|601"))) << lines.join(u8("; ")).toStdString();
}

// Another seat pays a bill while a statistic writes its lines house by house: the houses were
// read whole before, so the payment commits at once (before, the list of houses kept its
// statement open, and the payment waited, until the statistic had gone through every house).
TEST_F(SeatDuringStatisticsTest, APaymentIsNotHeldWhileAStatisticWritesItsLines) {
  // The houses' list would read two rows at a time, keeping its statement open between.
  TDataSet::FirstRows = 2;
  std::vector<StatisticRun> cases = runs();
  cases.push_back({"业主缴费综合报表三",
                   [&] {
                     auto w = open<TForm_statistics_mafan3>();
                     setText(w->ComboBox4, u8("2008年"));
                     w->ComboBox3->setCurrentIndex(6);
                     return std::unique_ptr<TStatisticsWindow>(w.release());
                   },
                   Dm1->q_change});
  cases.push_back({"投诉统计(按业主)",
                   [&] {
                     auto w = open<TForm_z_tousuinfo_house>();
                     w->DateTimePicker1->SetDate(QDate(2008, 1, 1));
                     w->DateTimePicker2->SetDate(QDate(2008, 12, 31));
                     return std::unique_ptr<TStatisticsWindow>(w.release());
                   },
                   Dm1->q_houseinfo});
  for (const StatisticRun& run : cases) {
    if (!run.lines) continue;
    SCOPED_TRACE(run.what);
    unpay();
    ScriptedUi ui;
    run.lines->Close();
    std::unique_ptr<QProcess> seat;
    bool paid = false;
    TStatisticsProgress::OnTick = [&](TStatisticsProgress&) {
      if (seat || !run.lines->Active() || GroupedReadingRunning()) return;
      seat = startPayer();
      paid = WaitForMark(work_->path(), u8("paid"), 8000);
    };
    auto w = run.window();
    w->SpeedButton1->click();
    TStatisticsProgress::OnTick = nullptr;
    ASSERT_TRUE(seat) << "no line was written while the houses were open";
    EXPECT_EQ(SeatResult(*seat, work_->path(), u8("payer")), (QStringList{u8("0"), u8("1")}));
    EXPECT_TRUE(paid) << "the other seat's payment waited for the statistic's lines";
    QCoreApplication::processEvents();
  }
}

}  // namespace

namespace {

// Statistics whose lines come from several readings of the office, each of one moment:
// another seat's payment committed between two of them makes the lines of two states of the
// office, and the clerk is asked whether to run again (before, no reading saw it, and nothing
// was said). The building statistics read the rows by building, then those no building line
// takes per house; 综合报表一 the deposits, then the bills; the settlement a sum per item.
TEST_F(GroupedReadingTest, APaymentBetweenTwoReadingsOfAStatisticIsTold) {
  sqlite3* seat = nullptr;
  ASSERT_EQ(sqlite3_open(sqlite3_db_filename(static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle()), "main"), &seat), SQLITE_OK);
  sqlite3_busy_timeout(seat, 100);
  sqlite3* db = static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle());
  const struct {
    const char* what;
    std::function<std::unique_ptr<TStatisticsWindow>()> window;
    // The texts of the later reading's statement, before which the other seat pays.
    QStringList later;
  } cases[] = {
      {"按收费项目+楼宇",
       [&] {
         auto w = open<TForm_statistics_storey>();
         period(w.get(), 2008, 1, 2008, 12);
         return std::unique_ptr<TStatisticsWindow>(w.release());
       },
       {u8("grouped_sums("), u8("coalesce(楼宇名称,''), 房屋代码")}},
      {"按月份+楼宇",
       [&] {
         auto w = open<TForm_statistics_month_storey>();
         setText(w->ComboBox1, u8("2008"));
         return std::unique_ptr<TStatisticsWindow>(w.release());
       },
       {u8("grouped_sums("), u8("coalesce(楼宇名称,''), 房屋代码")}},
      {"业主缴费综合报表一",
       [&] {
         auto w = open<TForm_statistics_mafan1>();
         setText(w->ComboBox4, u8("2009年"));
         return std::unique_ptr<TStatisticsWindow>(w.release());
       },
       {u8("grouped_sums(")}},
      {"退铺单",
       [&] {
         auto w = open<TForm_tj_tuipudan>();
         w->Edit1->setText(u8("C-301"));
         w->DateTimePicker1->SetDate(QDate(2008, 1, 1));
         w->DateTimePicker2->SetDate(QDate(2008, 12, 31));
         return std::unique_ptr<TStatisticsWindow>(w.release());
       },
       {u8(") as zje from 收费明细表"), u8("收费名称")}},
  };
  // Each reading in one statement, as a short period's rows sought by the index are read.
  struct OneStatement {
    int saved = TGroupedSums::RowsPerPart;
    OneStatement() { TGroupedSums::RowsPerPart = 0; }
    ~OneStatement() { TGroupedSums::RowsPerPart = saved; }
  } oneStatement;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    exec("update 收费明细表 set 缴费状态='未缴费', 缴费时间=null where 房屋代码='B-201' and 小区代码='0001'");
    // The window is open before the other seat waits for the run's reading (opening, a building
    // window reads the bill rows' buildings for its name box).
    auto w = c.window();
    // The other seat pays as the per-house reading begins (before it reads anything).
    int paid = -1;
    ScriptedUi ui;
    ui.answerMessage(mrNo);
    {
      const SqliteStatementWatch watch(db, [&](sqlite3_stmt* statement, const char*) {
        const QString sql = QString::fromUtf8(sqlite3_sql(statement));
        bool later = true;
        for (const QString& text : c.later) later = later && sql.contains(text);
        if (paid < 0 && later)
          paid = sqlite3_exec(seat,
                              "update 收费明细表 set 缴费状态='现金', 缴费时间='2008-02-20 10:00:00' "
                              "where 房屋代码='B-201' and 小区代码='0001'",
                              nullptr, nullptr, nullptr);
      });
      w->SpeedButton1->click();
    }
    ASSERT_EQ(paid, SQLITE_OK) << "no per-house reading, or the payment failed";
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.messages().size(), 1) << "the statistic did not say the office changed while it was read";
    if (!ui.messages().empty())
      EXPECT_TRUE(ui.lastMessage().text.contains(u8("不是同一时刻的数据"))) << ui.lastMessage().text.toStdString();
  }
  sqlite3_close(seat);
}

}  // namespace

namespace {

// A bill-row list over the whole span writes its lines part by part, each part reading the main
// database: when a part's lines are committed to the scratch table (its pages written out to
// the disk, slow on a busy one), another seat's payment commits at once (before, the part's
// transaction still held its reading of the main database through that commit, and the
// payment waited for the disk).
TEST_F(GroupedReadingTest, APaymentDoesNotWaitForAListsLinesBeingCommitted) {
  ScriptedUi ui;
  sqlite3* seat = nullptr;
  ASSERT_EQ(sqlite3_open(sqlite3_db_filename(static_cast<sqlite3*>(Dm1->ADO_system->sqliteHandle()), "main"), &seat), SQLITE_OK);
  sqlite3_busy_timeout(seat, 0);
  sqlite3* local = static_cast<sqlite3*>(Dm1->db_local->sqliteHandle());
  struct Commits {
    sqlite3* local;
    sqlite3* seat;
    int lines = 0;    // commits of lines to the scratch table
    int refused = 0;  // payments refused during them
    bool paid = false;
  } commits{local, seat};
  const struct {
    const char* what;
    std::function<std::unique_ptr<TStatisticsWindow>()> window;
  } cases[] = {
      {"全部", [this] { return std::unique_ptr<TStatisticsWindow>(open<TForm_statistics_quankuang>().release()); }},
      {"已缴", [this] { return std::unique_ptr<TStatisticsWindow>(open<TForm_statistics_yijiao>().release()); }},
      {"未缴", [this] { return std::unique_ptr<TStatisticsWindow>(open<TForm_statistics_weijiao>().release()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    commits.lines = commits.refused = 0;
    auto w = c.window();
    period(w.get(), 2007, 1, 2009, 12);
    sqlite3_commit_hook(
        local,
        [](void* context) {
          auto* c = static_cast<Commits*>(context);
          if (sqlite3_txn_state(c->local, "temp") != SQLITE_TXN_WRITE || !sqlite3_db_filename(c->local, "kelo")) return 0;
          ++c->lines;
          c->paid = !c->paid;
          const int rc = sqlite3_exec(c->seat,
                                      c->paid ? "update 收费明细表 set 缴费状态='现金' where 房屋代码='B-201' and 小区代码='0001'"
                                              : "update 收费明细表 set 缴费状态='未缴费' where 房屋代码='B-201' and 小区代码='0001'",
                                      nullptr, nullptr, nullptr);
          if (rc != SQLITE_OK) ++c->refused, c->paid = !c->paid;
          return 0;
        },
        &commits);
    ui.answerMessage(mrNo);
    w->SpeedButton1->click();
    Dm1->q_tongyong->ReadRest();
    sqlite3_commit_hook(local, nullptr, nullptr);
    QCoreApplication::processEvents();
    EXPECT_GT(commits.lines, 1) << "the list was not written in parts";
    EXPECT_EQ(commits.refused, 0) << "of " << commits.lines << " commits of lines, payments refused during them";
  }
  sqlite3_close(seat);
}

}  // namespace
