// Search benchmark on the benches' office (bench/support/office.*, the statistics bench's
// shape: about 677,000 payments, 1,200,000 bill rows, 229,000 deposit movements). Each search
// is run as its window runs it and beside it, in the same run, as the bare LIKE statement of
// the same search through the SQLite API on a connection of its own (every column of every
// matching row stepped through). The bench checks that both give the same rows.
//   The journal: JournalQueryCondition and RunJournalQuery on the window's query (the text
// index for patterns of three characters or more); both must give the same payments in the
// same order.
//   The other windows that search a large table by a typed text: the bill lists' search and
// the 查询 dialog of the multi-month and fast payment windows, the single-month window's
// search (one month's rows, taken by the months' index, then its LIKE), the deposit ledger's
// search and the takings by item's building, each statement
// built by the window's own condition routine and opened through the data layer as the window
// opens it.
//   A window's search is timed as the clerk waits for it: until its list is open, which reads
// the rows its grid shows first (a long list reads the rest while it is shown, see TDataSet);
// the rest is then read, untimed, to compare every row with the bare statement's.
// The bare LIKE is timed twice: as written (SQLite may walk an index for its ORDER BY) and
// reading the table through ("not indexed"); the faster counts. Each is run BENCH_RUNS times
// (default 6); the best run counts. Printed: the bare statements' plans once, then per search:
// seconds, bare seconds, the rows, and a line ending `like× R` (the window's seconds over the
// bare LIKE's; at most 0.1 is the goal for patterns of three characters or more), and the load
// before and after.
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <functional>

#include "bench/support/load.h"
#include "bench/support/office.h"
#include "bench/support/raw_sqlite.h"
#include "bench/support/target.h"
#include "billing/billingwindow.h"
#include "billing/jiaofeiguanli.h"
#include "billing/jiaofeiguanli_duoyue.h"
#include "billing/yajin.h"
#include "platform/data/ado.h"
#include "platform/data/jet.h"
#include "platform/data/sqlquote.h"
#include "platform/datafolder.h"
#include "shell/dm.h"
#include "shell/loginstate.h"

// A search by a typed text never takes much longer than the bare LIKE over the whole table.
constexpr double kMostLike = 1.5;

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString folder = OpenSharedBenchOffice();
  const int runs = qEnvironmentVariableIntValue("BENCH_RUNS") > 1 ? qEnvironmentVariableIntValue("BENCH_RUNS") : 6;
  std::printf("load before: %s\n", LoadAverage().constData());

  sqlite3* raw = nullptr;
  check(sqlite3_open_v2(qPrintable(QDir(folder).filePath(QStringLiteral("kelo.db"))), &raw, SQLITE_OPEN_READONLY, nullptr), raw);
  RegisterJetFunctions(raw);
  {
    sqlite3_stmt* st = prepare(raw, "select count(*) from 收费汇总表");
    sqlite3_step(st);
    std::printf("%d payments\n", sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
  }

  struct Search {
    const char* name;
    const char* field;
    QString JournalQuery::*text;
    const char* pattern;
  };
  const Search searches[] = {
      {"house code 03-1202", "房屋代码", &JournalQuery::house, "03-1202"},
      {"house code part 5-30", "房屋代码", &JournalQuery::house, "5-30"},
      {"owner 业主123", "业主名称", &JournalQuery::owner, "业主123"},
      {"owner 住户77", "业主名称", &JournalQuery::owner, "住户77"},
      {"short house code 03 (scan)", "房屋代码", &JournalQuery::house, "03"},
  };
  TForm_shoufeimingxibiao journal;
  std::printf("%-30s %9s %9s %7s %s\n", "search", "seconds", "bare", "rows", "ratio");
  int failures = 0;
  for (const Search& s : searches) {
    JournalQuery query;
    query.*s.text = u(s.pattern);
    double best = 1e9, bestBare = 1e9;
    QStringList ours, bare;
    for (int run = 0; run < runs; ++run) {
      QElapsedTimer t;
      t.start();
      RunJournalQuery(journal.q_sfhzb, JournalQueryCondition(query));
      best = std::min(best, t.nsecsElapsed() / 1e9);
      ours.clear();
      for (journal.q_sfhzb->First(); !journal.q_sfhzb->Eof(); journal.q_sfhzb->Next())
        ours << journal.q_sfhzb->FieldByName(u("房屋代码"))->AsString() + u("|") +
                    journal.q_sfhzb->FieldByName(u("缴费时间"))->AsString() + u("|") +
                    journal.q_sfhzb->FieldByName(u("收费项目"))->AsString();
      // The bare statement: the search's LIKE over the payments, every column stepped through.
      const QString where = u(" where ") + u(s.field) + u(" like ") + SqlQuote::Like(u(s.pattern), true, true) +
                            SqlQuote::LikeEscape() + u(" order by 缴费时间,房屋代码,收费项目");
      const QByteArray sql = (u("select * from 收费汇总表") + (run % 2 ? u(" not indexed") : QString()) + where).toUtf8();
      if (run < 2 && &s == &searches[0]) {
        std::printf("  plan of the bare LIKE%s:\n", run % 2 ? " read through" : "");
        printPlan(raw, sql.constData());
      }
      t.restart();
      sqlite3_stmt* st = prepare(raw, sql.constData());
      const int columns = sqlite3_column_count(st);
      QList<QByteArray> keys;
      int house = -1, time = -1, item = -1;
      for (int i = 0; i < columns; ++i) {
        const QByteArray name = sqlite3_column_name(st, i);
        if (name == "房屋代码") house = i;
        if (name == "缴费时间") time = i;
        if (name == "收费项目") item = i;
      }
      qint64 bytes = 0;
      int rc;
      while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) bytes += sqlite3_column_bytes(st, i);
        keys << QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, house))) + "|" +
                    QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, time))) + "|" +
                    QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, item)));
      }
      check(rc, raw);
      sqlite3_finalize(st);
      bestBare = std::min(bestBare, t.nsecsElapsed() / 1e9);
      bare.clear();
      for (const QByteArray& k : keys) bare << QString::fromUtf8(k);
    }
    // The window shows dates in the short form; compare the order by house and item only,
    // and the count.
    auto shape = [](const QStringList& rows) {
      QStringList out;
      for (const QString& r : rows) out << r.section(QLatin1Char('|'), 0, 0) + u("|") + r.section(QLatin1Char('|'), 2, 2);
      return out;
    };
    const bool same = shape(ours) == shape(bare);
    if (!same) ++failures;
    std::printf("%-30s %9.4f %9.4f %7lld %s; like× %.3f %s\n", s.name, best, bestBare, static_cast<long long>(ours.size()),
                same ? "same" : "DIFFERENT", best / bestBare, AtMost(best / bestBare, kMostLike).c_str());
    std::fflush(stdout);
  }
  journal.q_sfhzb->Close();

  // The other searches: the window's statement through the data layer beside the bare LIKE.
  struct Other {
    const char* name;
    const char* table;
    QString condition;  // the window's
    const char* select;  // the window's statement before its condition
    const char* order;   // and after it
    QString bareCondition;
    std::vector<const char*> keys;  // text columns compared, as a sorted list of rows
  };
  auto bareLike = [](const char* field, const char* pattern) {
    return u(field) + u(" like ") + SqlQuote::Like(u(pattern), true, true) + SqlQuote::LikeEscape();
  };
  auto billQuery = [](QString BillRowQuery::*f, const char* pattern) {
    BillRowQuery q;
    q.*f = u(pattern);
    return BillRowQueryCondition(q);
  };
  auto depositQuery = [](QString DepositQuery::*f, const char* pattern) {
    DepositQuery q;
    q.*f = u(pattern);
    return DepositQueryCondition(q);
  };
  const std::vector<const char*> billKeys{"小区代码", "房屋代码", "年度", "月份", "收费名称"};
  const std::vector<const char*> depositKeys{"小区代码", "房屋代码", "操作类型", "备注", "单据号码"};
  const char* billSelect = "select * from 收费明细表 where ";
  const char* billOrder = " order by 房屋代码,收费名称,开始日期";
  const char* monthSelect =
      "select DISTINCT 小区代码,房屋代码,业主名称,楼宇名称 from 收费明细表 a where (年度='2013')and(月份='9')and(缴费状态='未缴费')and";
  const char* monthBare =
      "select DISTINCT 小区代码,房屋代码,业主名称,楼宇名称 from 收费明细表 %1 where (年度='2013')and(月份='9')and(缴费状态='未缴费')and ";
  const char* takingsSelect =
      "select coalesce(小区代码,'') as ec, 收费项目 as item, sum(实收金额) as zje, count(*) as cs from 收费汇总表 where ";
  const Other others[] = {
      {"bills 查询 house 05-1104", "收费明细表", billQuery(&BillRowQuery::house, "05-1104"), billSelect, billOrder,
       bareLike("房屋代码", "05-1104"), billKeys},
      {"bills 查询 house part 05-110", "收费明细表", billQuery(&BillRowQuery::house, "05-110"), billSelect, billOrder,
       bareLike("房屋代码", "05-110"), billKeys},
      {"bills 查询 owner 业主123", "收费明细表", billQuery(&BillRowQuery::owner, "业主123"), billSelect, billOrder,
       bareLike("业主名称", "业主123"), billKeys},
      {"bills 查询 building 10栋 (scan)", "收费明细表", billQuery(&BillRowQuery::building, "10栋"), billSelect, billOrder,
       bareLike("楼宇名称", "10栋"), billKeys},
      {"bills 查询 unit 物业公司", "收费明细表", billQuery(&BillRowQuery::company, "物业公司"), billSelect, billOrder,
       bareLike("关联单位", "物业公司"), billKeys},
      {"bills 查询 building 1栋 (scan)", "收费明细表", billQuery(&BillRowQuery::building, "1栋"), billSelect, billOrder,
       bareLike("楼宇名称", "1栋"), billKeys},
      {"bill list house 03-1202", "收费明细表", HouseSearchConditions(u("03-1202"), QString(), QString(), u("收费明细表")).Text(),
       billSelect, billOrder, bareLike("房屋代码", "03-1202"), billKeys},
      {"bill list owner 住户77", "收费明细表", HouseSearchConditions(QString(), u("住户77"), QString(), u("收费明细表")).Text(),
       billSelect, billOrder, bareLike("业主名称", "住户77"), billKeys},
      {"month list 01-1204 (month index)", "收费明细表",
       u("(房屋代码 like ") + SqlQuote::Like(u("01-1204"), true, true) + SqlQuote::LikeEscape() + u(")"), monthSelect, " order by 房屋代码",
       bareLike("房屋代码", "01-1204"), {"小区代码", "房屋代码"}},
      {"deposits house 05-1104", "押金明细表", depositQuery(&DepositQuery::house, "05-1104"), "select * from 押金明细表 where ",
       " order by 房屋代码,日期 desc", bareLike("房屋代码", "05-1104"), depositKeys},
      {"deposits owner 业主444", "押金明细表", depositQuery(&DepositQuery::owner, "业主444"), "select * from 押金明细表 where ",
       " order by 房屋代码,日期 desc", bareLike("业主名称", "业主444"), depositKeys},
      {"deposits remark 2011年1月", "押金明细表", depositQuery(&DepositQuery::remark, "2011年1月"),
       "select * from 押金明细表 where ", " order by 房屋代码,日期 desc", bareLike("备注", "2011年1月"), depositKeys},
      {"deposits building 5栋 (scan)", "押金明细表", depositQuery(&DepositQuery::building, "5栋"),
       "select * from 押金明细表 where ", " order by 房屋代码,日期 desc", bareLike("楼宇名称", "5栋"), depositKeys},
      {"takings building 10栋", "收费汇总表", SqlQuote::ContainsByValues(u("楼宇名称"), u("10栋"), u("收费汇总表")), takingsSelect,
       " group by coalesce(小区代码,''), 收费项目", bareLike("楼宇名称", "10栋"), {"ec", "item", "cs"}},
  };
  TADOQuery ours;
  ours.SetConnection(Dm1->ADO_system);
  for (const Other& o : others) {
    double best = 1e9, bestBare = 1e9;
    QStringList ourRows, bareRows;
    const bool month = QByteArray(o.select).startsWith("select DISTINCT");
    for (int run = 0; run < runs; ++run) {
      QElapsedTimer t;
      t.start();
      ours.Close();
      ours.SQL.Clear();
      ours.SQL.Add(u(o.select) + o.condition);
      ours.SQL.Add(u(o.order));
      ours.Open();
      best = std::min(best, t.nsecsElapsed() / 1e9);
      ourRows.clear();
      for (ours.First(); !ours.Eof(); ours.Next()) {
        QStringList cells;
        for (const char* k : o.keys) cells << ours.FieldByName(u(k))->AsString();
        ourRows << cells.join(u("|"));
      }
      // The bare statement: the same select with the LIKE alone, every column stepped through.
      QString from = u(o.select);
      const QString readThrough = run % 2 ? u(" not indexed") : QString();
      if (month) from = u(monthBare).arg(u("a") + readThrough);
      else from.replace(u(o.table) + u(" where"), u(o.table) + readThrough + u(" where"));
      // Its sums the program's own (jet_sum), as the search's statement calls them.
      const QByteArray sql = RewriteJetSql(from + o.bareCondition + u(o.order)).toUtf8();
      if (run < 2) {
        std::printf("  plan of the bare LIKE%s of %s:\n", run % 2 ? " read through" : "", o.name);
        printPlan(raw, sql.constData());
      }
      t.restart();
      sqlite3_stmt* st = prepare(raw, sql.constData());
      const int columns = sqlite3_column_count(st);
      std::vector<int> keyAt;
      for (const char* k : o.keys)
        for (int i = 0; i < columns; ++i)
          if (QByteArray(sqlite3_column_name(st, i)) == k) keyAt.push_back(i);
      QList<QByteArray> rows;
      qint64 bytes = 0;
      int rc;
      while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QByteArray row;
        for (int i = 0; i < columns; ++i) bytes += sqlite3_column_bytes(st, i);
        for (size_t i = 0; i < keyAt.size(); ++i) {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, keyAt[i]));
          row += (i ? "|" : "") + QByteArray(text ? text : "");
        }
        rows << row;
      }
      check(rc, raw);
      sqlite3_finalize(st);
      bestBare = std::min(bestBare, t.nsecsElapsed() / 1e9);
      bareRows.clear();
      for (const QByteArray& r : rows) bareRows << QString::fromUtf8(r);
    }
    ourRows.sort();
    bareRows.sort();
    const bool same = ourRows == bareRows;
    if (!same) ++failures;
    std::printf("%-30s %9.4f %9.4f %7lld %s; like× %.3f %s\n", o.name, best, bestBare, static_cast<long long>(ourRows.size()),
                same ? "same" : "DIFFERENT", best / bestBare, AtMost(best / bestBare, kMostLike).c_str());
    std::fflush(stdout);
  }
  ours.Close();
  std::printf("load after: %s\n", LoadAverage().constData());
  sqlite3_close(raw);
  return failures == 0 ? 0 : 1;
}
