// Bill generation benchmark: 2,000 houses (two estates of 1,000 sharing house codes) x 10
// charge items x 12 months = 240,000 bill rows (target: generation <= 1.7 x the bare loop).
//   (a) through the bill window's generation (GenerateBills: standards and existing months
//       read per house, the missing rows inserted by statements of kBillRowsPerStatement rows,
//       one transaction), with every trigger of the bill rows (the count for the other seats,
//       the checks of the stored forms);
//   (b) a bare prepared INSERT loop of the same rows in one transaction (sqlite3 API), the
//       table's triggers taken off for it;
// run in rounds (BENCH_RUNS, 5 by default), (a) and (b) one right after the other, in turn
// first, so that other work on the machine meets both alike. Each round prints both, on the
// clock and in CPU seconds of this thread (the clock counts the waits of a busy machine too,
// the CPU time only the work itself), their ratios and the load; the figures are the medians of
// the rounds' ratios, each with the target. In each round too, beside (a):
//   (c) the generation with the trigger counting the bill rows for the other seats taken off,
//       and (d) with the checks of the stored forms taken off, to show what they cost;
//   (e) the generation as the bill window runs it, with its progress window (shown after its
//       second, its bar told at most every BillProgressEveryMs), to show that telling the
//       window costs the work nothing.
// Then (a) and (b) once without the search indexes, and a second run that finds every month.
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "billing/billprogress.h"
#include "billing/houseitem.h"
#include "billing/iteminfo.h"
#include "billing/jiaofeidan.h"
#include "bench/support/load.h"
#include "bench/support/raw_sqlite.h"
#include "bench/support/rounds.h"
#include "bench/support/target.h"
#include "platform/data/ado.h"
#include "platform/data/sqlquote.h"
#include "platform/datafolder.h"
#include "platform/datetime.h"
#include "platform/exception.h"
#include "shell/loginstate.h"

namespace {

constexpr int kHouses = 2000;

constexpr int kItems = 10;

// The same rows, written with the raw API: read the standards once, then one prepared insert
// per row inside one transaction.
double bareLoop(TADOConnection* c, const QVector<BillHouse>& houses, const QVector<BillMonth>& months) {
  auto* db = static_cast<sqlite3*>(c->sqliteHandle());
  QElapsedTimer t;
  t.start();
  sqlite3_stmt* read = prepare(db, "select 收费名称, 单价, 计算公式, 收费面积, 金额, 预付金额 from 房屋收费项目 where "
                                   "coalesce(小区代码,'')=? and 房屋代码=?");
  sqlite3_stmt* ins = prepare(db, "insert or fail into 收费明细表 (收费名称, 单价, 计算公式, 收费面积, 收费金额, 面积或数量, 本月表数, 上月表数, "
                                  "开始日期, 结束日期, 年度, 月份, 关联单位, 房屋代码, 小区代码, 小区名称, 楼宇代码, 业主名称, 楼宇名称, "
                                  "楼宇单元, 缴费状态, 操作人员, 操作日期) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
  exec(db, "begin");
  const QByteArray now = ToIsoText(Now()).toUtf8();
  auto text = [](sqlite3_stmt* st, int i, const QByteArray& b) {
    sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
  };
  struct M {
    QByteArray y, m, first, last;
  };
  QVector<M> ms;
  for (const BillMonth& m : months) {
    const MonthSpan s = MonthWindow(m.year, m.month);
    ms.append({QByteArray::number(m.year), QByteArray::number(m.month), ToIsoText(s.first).toUtf8(),
               ToIsoText(s.last).toUtf8()});
  }
  for (const BillHouse& h : houses) {
    const QByteArray code = h.code.toUtf8();
    sqlite3_reset(read);
    text(read, 1, h.gardenCode.toUtf8());
    text(read, 2, code);
    while (sqlite3_step(read) == SQLITE_ROW) {
      const QByteArray item(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)));
      const double price = sqlite3_column_double(read, 1);
      const QByteArray formula(reinterpret_cast<const char*>(sqlite3_column_text(read, 2)));
      const QByteArray area(reinterpret_cast<const char*>(sqlite3_column_text(read, 3)));
      const double amount = sqlite3_column_double(read, 4);
      const double basis = sqlite3_column_double(read, 5);
      for (const M& m : ms) {
        sqlite3_reset(ins);
        text(ins, 1, item);
        sqlite3_bind_double(ins, 2, price);
        text(ins, 3, formula);
        text(ins, 4, area);
        sqlite3_bind_double(ins, 5, amount);
        sqlite3_bind_double(ins, 6, basis);
        sqlite3_bind_double(ins, 7, 0);
        sqlite3_bind_double(ins, 8, 0);
        text(ins, 9, m.first);
        text(ins, 10, m.last);
        text(ins, 11, m.y);
        text(ins, 12, m.m);
        text(ins, 13, h.company.toUtf8());
        text(ins, 14, code);
        text(ins, 15, h.gardenCode.toUtf8());
        text(ins, 16, h.gardenName.toUtf8());
        text(ins, 17, h.buildingCode.toUtf8());
        text(ins, 18, h.owner.toUtf8());
        text(ins, 19, h.buildingName.toUtf8());
        text(ins, 20, h.unit.toUtf8());
        text(ins, 21, QByteArray("未缴费"));
        text(ins, 22, QByteArray("bench"));
        text(ins, 23, now);
        check(sqlite3_step(ins), db);
      }
    }
  }
  exec(db, "commit");
  sqlite3_finalize(read);
  sqlite3_finalize(ins);
  return t.elapsed() / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
  // The progress window needs a screen: without one, the windows go to an offscreen one.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  QDir::setCurrent(dir.path());
  SetDataFolder(dir.path());  // the benchmark's database never goes into the user's data folder
  try {
    TADOConnection c;
    c.ConnectionString = u("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=.\\kelo.mdb");
    c.Open();
    // The estate: houses, ten items of the five formulas, every item assigned to every house.
    // Two estates of 1,000 houses share house codes, building codes and names and item names.
    c.BeginTrans();
    c.Execute(u("insert into 小区资料 (小区代码, 小区名称) values ('0002', '东湖花园')"));
    QVector<BillHouse> houses;
    QList<EstateHouseKey> keys;
    for (int i = 0; i < kHouses; ++i) {
      const int n = i % (kHouses / 2);
      const bool second = i >= kHouses / 2;
      BillHouse h{QStringLiteral("%1-%2").arg(n / 100 + 1, 2, 10, QLatin1Char('0')).arg(n % 100 + 101),
                  second ? u("0002") : u("0001"), second ? u("东湖花园") : u("默认小区"), QString::number(n / 100 + 1),
                  u("%1栋").arg(n / 100 + 1), u("1单元"), u("业主%1").arg(i), QString()};
      c.Execute(u("insert into 房屋资料 (小区代码, 小区名称, 楼宇代码, 楼宇名称, 楼宇单元, 房屋代码, 业主名称, 房屋面积, "
                  "使用面积) values (?,?,?,?,?,?,?,?,?)"),
                {Variant(h.gardenCode), Variant(h.gardenName), Variant(h.buildingCode), Variant(h.buildingName),
                 Variant(h.unit), Variant(h.code), Variant(h.owner), Variant(60.0 + i % 90 + 0.25),
                 Variant(50.0 + i % 80 + 0.5)});
      houses.append(h);
      keys.append({h.gardenCode, h.code});
    }
    const QStringList formulas = ChargeFormula::All();
    for (const char* estate : {"0001", "0002"})
      for (int k = 0; k < kItems; ++k)
        c.Execute(u("insert into 收费项目 (小区代码, 收费名称, 单价, 计算公式, 收费面积, 停止收费, 收费类别) "
                    "values (?,?,?,?,?,?,?)"),
                  {Variant(u(estate)), Variant(u("收费项目%1").arg(k)), Variant(Money::fromUnits(12345 + k * 1111)),
                   Variant(formulas[k % formulas.size()]), Variant(u("使用面积")), Variant(u("否")),
                   Variant(u("业主收费金额不同"))});
    c.CommitTrans();
    // Each estate's standards from its own items, as an estate's operator assigns them.
    GardenScoped = true;
    for (const char* estate : {"0001", "0002"}) {
      CurrentGardenCode = u(estate);
      QList<EstateHouseKey> ofEstate;
      for (const EstateHouseKey& k : keys)
        if (k.estate == CurrentGardenCode) ofEstate.append(k);
      AssignChargeItems(&c, ofEstate, kAllChargeItems, u("bench"));
    }
    GardenScoped = false;
    CurrentGardenCode.clear();
    const QVector<BillMonth> months = BillMonthsBetween(2025, 1, 2025, 12);

    // The indexes the bill searches walk (owner, associated unit): the rounds run
    // with them and, to show what they cost, without them, one after the other.
    QStringList searchIndexes;
    {
      TADOQuery q;
      q.SetConnection(&c);
      q.SQL.Add(u("select sql from sqlite_master where type='index' and name in "
                  "('收费明细表_业主名称', '收费明细表_关联单位')"));
      q.Open();
      for (q.First(); !q.Eof(); q.Next()) searchIndexes << q.Fields()[0]->AsString();
    }
    // What the trigger counting the bill rows written for the other seats costs: in each round
    // with the search indexes, the generation again with that trigger taken off (and put back).
    QString counting;
    {
      TADOQuery q;
      q.SetConnection(&c);
      q.SQL.Add(u("select sql from sqlite_master where type='trigger' and name='收费明细表_变动_增'"));
      q.Open();
      if (!q.Eof()) counting = q.Fields()[0]->AsString();
    }
    if (counting.isEmpty()) throw Exception(u("no counting trigger on the bill rows"));
    // Every trigger of the bill rows (the bare loop runs without them), and the checks of the
    // stored forms among them.
    QStringList triggers, formChecks;
    {
      TADOQuery q;
      q.SetConnection(&c);
      q.SQL.Add(u("select name, sql from sqlite_master where type='trigger' and tbl_name='收费明细表'"));
      q.Open();
      for (q.First(); !q.Eof(); q.Next()) {
        triggers << q.Fields()[1]->AsString();
        if (q.Fields()[0]->AsString().contains(u("_形式_"))) formChecks << q.Fields()[1]->AsString();
      }
    }
    const auto without = [&c](const QStringList& sqls, const auto& work) {
      for (const QString& sql : sqls) c.Execute(u("drop trigger ") + sql.section(QLatin1Char(' '), 2, 2));
      const auto measured = work();
      for (const QString& sql : sqls) c.Execute(sql);
      return measured;
    };
    // Both write the same rows: the rows of the bare loop, counted after each of its runs.
    int bareRows = -1;
    const auto billRows = [&c] {
      TADOQuery q;
      q.SetConnection(&c);
      q.SQL.Add(u("select count(*) from 收费明细表"));
      q.Open();
      return q.Fields()[0]->AsInteger();
    };
    const auto searchIndexesOn = [&](bool on) {
      for (const QString& sql : searchIndexes) {
        const QString name = sql.section(QLatin1Char(' '), 2, 2);
        c.Execute(on ? u("create index if not exists ") + sql.section(QLatin1Char(' '), 2) : u("drop index if exists ") + name);
      }
    };
    // `work` on an emptied table: its seconds on the clock and of this thread's CPU.
    const auto timed = [&](const auto& work) {
      c.Execute(u("delete from 收费明细表"));
      return TimeRun(work);
    };
    int rows = 0;
    const auto bare = [&] {
      return without(triggers, [&] {
        const TimedRun t = timed([&] { bareLoop(&c, houses, months); });
        const int written = billRows();
        if (bareRows >= 0 && written != bareRows) throw Exception(u("the bare loop wrote %1 rows, then %2").arg(bareRows).arg(written));
        bareRows = written;
        return t;
      });
    };
    const auto ours = [&] {
      return timed([&] {
        rows = GenerateBills(&c, houses, QString(), months, u("bench"), Now()).appended;
        if (bareRows >= 0 && (rows != bareRows || billRows() != bareRows))
          throw Exception(u("the generation wrote %1 rows, the bare loop %2").arg(rows).arg(bareRows));
      });
    };
    // The rounds: the bare loop and the generation one right after the other, the one first in
    // one round and the other in the next, so that what else the machine runs meets both alike;
    // each round's ratio is printed, and the median of the rounds' ratios is the figure. Then
    // the generation with its progress window, without the counting trigger and without the
    // checks of the forms, each beside the round's generation.
    const int kRounds = BenchRounds();
    std::vector<double> clockRatios, cpuRatios, shownRatios, shownCpuRatios, uncountedRatios, uncheckedRatios, uncheckedCpuRatios;
    std::printf("bill generation: %d houses x %d items x %zu months, %d rounds (load at the start: %s)\n", kHouses, kItems,
                size_t(months.size()), kRounds, LoadAverage().constData());
    for (int round = 0; round < kRounds; ++round) {
      const auto [g, b] = AlternatingRound(round, ours, bare);
      clockRatios.push_back(g.seconds / b.seconds);
      cpuRatios.push_back(g.cpu / b.cpu);
      const TimedRun shown = timed([&] {
        const BillGeneration run = WithBillProgress(BillWork::Generating, TStartWait::MayCancel, [&](const BillProgress& progress) {
          return GenerateBills(&c, houses, QString(), months, u("bench"), Now(), progress);
        });
        if (run.appended != bareRows) throw Exception(u("the generation with its window wrote %1 rows").arg(run.appended));
      });
      shownRatios.push_back(shown.seconds / g.seconds);
      shownCpuRatios.push_back(shown.cpu / g.cpu);
      const TimedRun uncounted = without({counting}, ours);
      uncountedRatios.push_back(g.seconds / uncounted.seconds);
      const TimedRun unchecked = without(formChecks, ours);
      uncheckedRatios.push_back(g.seconds / unchecked.seconds);
      uncheckedCpuRatios.push_back(g.cpu / unchecked.cpu);
      std::printf("  round %d: generation %.3f s (CPU %.3f s), bare loop %.3f s (CPU %.3f s): ratio %.2f, CPU %.2f; "
                  "without the counting trigger %.3f s, without the checks %.3f s (CPU %.3f s); load %s\n",
                  round + 1, g.seconds, g.cpu, b.seconds, b.cpu, g.seconds / b.seconds, g.cpu / b.cpu, uncounted.seconds,
                  unchecked.seconds, unchecked.cpu, LoadAverage().constData());
      std::fflush(stdout);
    }
    // Without the search indexes, once: the generation and the bare loop, to show what they cost.
    searchIndexesOn(false);
    const TimedRun barePlain = bare(), oursPlain = ours();
    searchIndexesOn(true);
    // A second run over the full table finds every month and appends nothing.
    QElapsedTimer t;
    t.start();
    const int again = GenerateBills(&c, houses, QString(), months, u("bench"), Now()).appended;
    const double rerun = t.elapsed() / 1000.0;

    std::printf("  rows written by each: %d (the bare loop without any trigger, in one transaction)\n", rows);
    std::printf("  median ratio generation / bare:   clock %.2f %s, CPU %.2f %s\n", Median(clockRatios),
                AtMost(Median(clockRatios), 1.7).c_str(), Median(cpuRatios), AtMost(Median(cpuRatios), 1.7).c_str());
    std::printf("  with its progress window:          the window costs ×%.2f on the clock, CPU ×%.2f %s (medians)\n", Median(shownRatios),
                Median(shownCpuRatios), AtMost(Median(shownCpuRatios), 1.05).c_str());
    std::printf("  the counting trigger costs ×%.2f, the checks of the forms ×%.2f (CPU ×%.2f) (medians)\n", Median(uncountedRatios),
                Median(uncheckedRatios), Median(uncheckedCpuRatios));
    std::printf("  second run (all months present):   %.3f s, %d rows appended\n", rerun, again);
    std::printf("  without the %lld search indexes:      generation %.3f s, bare %.3f s\n", static_cast<long long>(searchIndexes.size()),
                oursPlain.seconds, barePlain.seconds);
    std::printf("  load at the end: %s\n", LoadAverage().constData());
  } catch (const Exception& e) {
    std::fprintf(stderr, "failed: %s\n", e.message().toUtf8().constData());
    return 1;
  }
  return 0;
}
