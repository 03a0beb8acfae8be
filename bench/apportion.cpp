// Apportionment benchmark: one building month of 200 houses (two estates sharing the house and
// building codes, a year of ten items' bill rows around it) apportioned by the meter window's
// routine (ApportionBuildingMeter) against a bare loop writing the same rows: the building's
// houses read once, then one prepared statement per house inside one write transaction,
// through the SQLite API on the same connection. Two cases: the month's rows are new (the loop
// inserts), and the month's rows exist (the loop updates them by rowid after one read that finds
// them). The bench checks that both wrote the same rows. Each is run BENCH_RUNS times (default
// 20); the best run counts. Printed per case: seconds, bare seconds and a line ending
// `apportion× R` (the routine's seconds over the bare loop's).
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/support/raw_sqlite.h"
#include "bench/support/target.h"
#include "billing/meter.h"
#include "platform/data/ado.h"
#include "platform/datafolder.h"
#include "platform/datetime.h"
#include "platform/exception.h"

namespace {

constexpr int kHouses = 200;
constexpr int kYear = 2025;
constexpr int kMonth = 6;
const char* const kItem = "公摊电费";
const char* const kEstate = "0001";
const char* const kBuilding = "01";
constexpr int kCommon = 1234;

void bindText(sqlite3_stmt* st, int i, const QByteArray& b) { sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT); }
QByteArray columnText(sqlite3_stmt* st, int i) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
  return t ? QByteArray(t) : QByteArray();
}

// The month's rows of the item in the building, as text, in the order of the houses.
QStringList rowsOf(sqlite3* db) {
  sqlite3_stmt* st = prepare(db, "select 房屋代码, 小区代码, 楼宇代码, 楼宇名称, 楼宇单元, 业主名称, 面积或数量, 收费金额, 单价, "
                                 "开始日期, 结束日期, 缴费状态, 计算公式 from 收费明细表 where 收费名称='公摊电费' and 年度='2025' "
                                 "and 月份='6' and 小区代码='0001' order by 房屋代码");
  QStringList out;
  while (sqlite3_step(st) == SQLITE_ROW) {
    QStringList cells;
    for (int i = 0; i < sqlite3_column_count(st); ++i) cells << QString::fromUtf8(columnText(st, i));
    out << cells.join(QLatin1Char('|'));
  }
  sqlite3_finalize(st);
  return out;
}

// The bare loop: the houses and, when `rewrite`, their existing rows in one read, then one
// prepared INSERT (or UPDATE by rowid) per house in one write transaction.
double bareLoop(sqlite3* db, bool rewrite) {
  QElapsedTimer t;
  t.start();
  exec(db, "begin immediate");
  sqlite3_stmt* price = prepare(db, "select 单价 from 收费项目 where 收费名称='公摊电费' and 小区代码='0001'");
  check(sqlite3_step(price), db);
  const double unitPrice = sqlite3_column_double(price, 0);
  sqlite3_finalize(price);
  sqlite3_stmt* read = prepare(db, rewrite ? "select h.房屋代码, h.小区代码, h.小区名称, h.楼宇代码, h.楼宇名称, h.楼宇单元, h.业主名称, "
                                             "b.rowid from 房屋资料 h join 收费明细表 b on b.房屋代码=h.房屋代码 and "
                                             "b.年度='2025' and b.月份='6' and b.收费名称='公摊电费' and b.小区代码='0001' "
                                             "where h.小区代码='0001' and h.楼宇代码='01' order by h.房屋代码"
                                           : "select 房屋代码, 小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 业主名称 from 房屋资料 "
                                             "where 小区代码='0001' and 楼宇代码='01' order by 房屋代码");
  struct House {
    QByteArray cells[7];
    sqlite3_int64 bill = 0;
  };
  std::vector<House> houses;
  while (sqlite3_step(read) == SQLITE_ROW) {
    House h;
    for (int i = 0; i < 7; ++i) h.cells[i] = columnText(read, i);
    if (rewrite) h.bill = sqlite3_column_int64(read, 7);
    houses.push_back(h);
  }
  sqlite3_finalize(read);
  const QVector<int> parts = SplitConsumption(kCommon, int(houses.size()));
  sqlite3_stmt* write = prepare(
      db, rewrite ? "update 收费明细表 set 收费名称=?, 单价=?, 收费金额=?, 计算公式=?, 本月表数=?, 上月表数=?, 面积或数量=?, "
                    "开始日期=?, 结束日期=?, 年度=?, 月份=?, 缴费状态=?, 房屋代码=?, 小区代码=?, 小区名称=?, 楼宇代码=?, "
                    "楼宇名称=?, 楼宇单元=?, 业主名称=? where rowid=?"
                  : "insert into 收费明细表 (收费名称, 单价, 收费金额, 计算公式, 本月表数, 上月表数, 面积或数量, 开始日期, "
                    "结束日期, 年度, 月份, 缴费状态, 房屋代码, 小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 业主名称) "
                    "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
  const QByteArray first = ToIsoText(FirstDayOfMonth(kYear, kMonth)).toUtf8();
  const QByteArray last = ToIsoText(LastDayOfMonth(kYear, kMonth)).toUtf8();
  for (size_t i = 0; i < houses.size(); ++i) {
    const House& h = houses[i];
    sqlite3_reset(write);
    bindText(write, 1, QByteArray(kItem));
    sqlite3_bind_double(write, 2, unitPrice);
    sqlite3_bind_double(write, 3, (Money::fromDouble(unitPrice) * Money::fromInt(parts[int(i)])).toDouble());
    bindText(write, 4, QByteArray("单价*数量"));
    sqlite3_bind_double(write, 5, 0);
    sqlite3_bind_double(write, 6, 0);
    sqlite3_bind_double(write, 7, parts[int(i)]);
    bindText(write, 8, first);
    bindText(write, 9, last);
    bindText(write, 10, QByteArray::number(kYear));
    bindText(write, 11, QByteArray::number(kMonth));
    bindText(write, 12, QByteArray("未缴费"));
    for (int k = 0; k < 7; ++k) bindText(write, 13 + k, h.cells[k]);
    if (rewrite) sqlite3_bind_int64(write, 20, h.bill);
    check(sqlite3_step(write), db);
  }
  sqlite3_finalize(write);
  exec(db, "commit");
  return t.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  QDir::setCurrent(dir.path());
  SetDataFolder(dir.path());
  const int runs = qEnvironmentVariableIntValue("BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("BENCH_RUNS") : 20;
  try {
    TADOConnection c;
    c.ConnectionString = u("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=.\\kelo.mdb");
    c.Open();
    auto* db = static_cast<sqlite3*>(c.sqliteHandle());
    // Two estates with a building "01" of 200 houses each (same codes), ten items each and a
    // year of every item's bill rows of every house.
    exec(db, "begin");
    exec(db, "insert into 小区资料 (小区代码, 小区名称) values ('0002', '东湖花园')");
    sqlite3_stmt* house = prepare(db, "insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称) "
                                      "values (?, ?, '01', '1栋', ?, ?, ?)");
    sqlite3_stmt* item = prepare(db, "insert into 收费项目 (小区代码, 收费名称, 单价, 计算公式, 停止收费) values (?, ?, ?, '单价*数量', '否')");
    sqlite3_stmt* bill = prepare(db, "insert into 收费明细表 (小区代码, 房屋代码, 楼宇代码, 收费名称, 年度, 月份, 开始日期, 结束日期, "
                                     "收费金额, 缴费状态) values (?, ?, '01', ?, '2025', ?, ?, ?, 10, '未缴费')");
    for (const char* estate : {"0001", "0002"}) {
      for (int k = 0; k < 10; ++k) {
        sqlite3_reset(item);
        bindText(item, 1, QByteArray(estate));
        bindText(item, 2, k == 0 ? QByteArray(kItem) : QByteArray("收费项目") + QByteArray::number(k));
        sqlite3_bind_double(item, 3, 0.62);
        check(sqlite3_step(item), db);
      }
      for (int i = 0; i < kHouses; ++i) {
        const QByteArray code = QByteArray("01-") + QByteArray::number(1000 + i);
        sqlite3_reset(house);
        bindText(house, 1, QByteArray(estate));
        bindText(house, 2, QByteArray(estate) == "0001" ? QByteArray("默认小区") : QByteArray("东湖花园"));
        bindText(house, 3, QByteArray::number(i % 2 + 1) + "单元");
        bindText(house, 4, code);
        bindText(house, 5, QByteArray("业主") + QByteArray::number(i));
        check(sqlite3_step(house), db);
        for (int k = 1; k < 10; ++k)
          for (int m = 1; m <= 12; ++m) {
            sqlite3_reset(bill);
            bindText(bill, 1, QByteArray(estate));
            bindText(bill, 2, code);
            bindText(bill, 3, QByteArray("收费项目") + QByteArray::number(k));
            bindText(bill, 4, QByteArray::number(m));
            bindText(bill, 5, ToIsoText(FirstDayOfMonth(kYear, m)).toUtf8());
            bindText(bill, 6, ToIsoText(LastDayOfMonth(kYear, m)).toUtf8());
            check(sqlite3_step(bill), db);
          }
      }
    }
    for (sqlite3_stmt* st : {house, item, bill}) sqlite3_finalize(st);
    exec(db, "commit");

    const char* const removeMonth = "delete from 收费明细表 where 收费名称='公摊电费' and 年度='2025' and 月份='6'";
    const MeterApportionment a{u(kEstate), u(kBuilding), u(kItem), kYear, kMonth, kCommon};
    std::printf("apportionment of one building month: %d houses (two estates sharing the codes, %d bill rows)\n", kHouses,
                [&] {
                  sqlite3_stmt* st = prepare(db, "select count(*) from 收费明细表");
                  sqlite3_step(st);
                  const int n = sqlite3_column_int(st, 0);
                  sqlite3_finalize(st);
                  return n;
                }());
    for (const bool rewrite : {false, true}) {
      double ours = 1e9, bare = 1e9;
      QStringList ourRows, bareRows;
      for (int run = 0; run < runs; ++run) {
        if (!rewrite) exec(db, removeMonth);
        QElapsedTimer t;
        t.start();
        const ApportionOutcome out = ApportionBuildingMeter(&c, ElectricityMeter(), a);
        ours = std::min(ours, t.nsecsElapsed() / 1e9);
        if (out.houses != kHouses) {
          std::fprintf(stderr, "the routine wrote %d houses, not %d\n", out.houses, kHouses);
          return 1;
        }
        ourRows = rowsOf(db);
        if (!rewrite) exec(db, removeMonth);
        bare = std::min(bare, bareLoop(db, rewrite));
        bareRows = rowsOf(db);
      }
      const bool same = ourRows == bareRows && ourRows.size() == kHouses;
      std::printf("  %-22s routine %.4f s, bare loop %.4f s, rows %s; apportion× %.2f %s\n",
                  rewrite ? "rows rewritten:" : "rows appended:", ours, bare, same ? "same" : "DIFFERENT", ours / bare,
                  AtMost(ours / bare, 2).c_str());
      if (!same) return 1;
    }
  } catch (const Exception& e) {
    std::fprintf(stderr, "failed: %s\n", e.message().toUtf8().constData());
    return 1;
  }
  return 0;
}
