// 计算 of the owners' charge standards (both windows of the standards, RecalcStandardAmounts) over
// every standard of the benches' office (two estates of 1,000 houses, ten items each: 20,000
// standards), as the standards list shows them with no item chosen: every standard's 金额 :=
// 单价 × 预付金额 in one write transaction, under the window of billing work with 取消 (shown after
// its second, its bar told at most every BillProgressEveryMs), the other seats' writes waiting
// for its end. Beside it in each round, the baseline:
//   a bare loop writing the same amounts (read the row numbers and figures, then one prepared
//   UPDATE by row number per standard, in one transaction, sqlite3 API, the table's triggers on).
// Rounds (BENCH_RUNS, 5 by default) run the two one right after the other, in turn first; each
// prints both on the clock and in CPU seconds of this thread, their ratio and the load; the
// medians end. Every standard's 金额 is set to 0 before each run (both write every row) and put
// back as the office held it at the end.
// Usage: bench_standard_amounts [HOUSES_PER_ESTATE [YEARS]] (default: the benches' shared office).
#include <sqlite3.h>

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/support/gui.h"
#include "bench/support/load.h"
#include "bench/support/office.h"
#include "bench/support/raw_sqlite.h"
#include "bench/support/rounds.h"
#include "billing/billprogress.h"
#include "billing/houseitem.h"
#include "platform/data/ado.h"
#include "platform/exception.h"
#include "platform/money.h"
#include "shell/dm.h"
#include "shell/loginstate.h"

namespace {

// Answers the notices (计算完毕！) with OK and says any other message.
class NoticesUi : public BenchDecliningUi {
 public:
  QString last;
  int messageBox(const MessageRequest& request) override {
    last = request.text;
    return mrOk;
  }
  int runModal(QDialog*) override { return mrCancel; }
};

// The same amounts by a bare loop: the figures read once, then one prepared update per row.
void bareLoop(sqlite3* db) {
  struct Row {
    sqlite3_int64 id;
    double amount;
  };
  std::vector<Row> rows;
  sqlite3_stmt* read = prepare(db, "select rowid, 单价, 预付金额 from 房屋收费项目");
  while (sqlite3_step(read) == SQLITE_ROW) {
    const qint64 price = qRound64(sqlite3_column_double(read, 1) * 10000);
    const qint64 basis = qRound64(sqlite3_column_double(read, 2) * 10000);
    rows.push_back({sqlite3_column_int64(read, 0), double((Money::fromUnits(price) * Money::fromUnits(basis)).units()) / 10000.0});
  }
  sqlite3_finalize(read);
  sqlite3_stmt* write = prepare(db, "update 房屋收费项目 set 金额=? where rowid=?");
  exec(db, "begin immediate");
  for (const Row& r : rows) {
    sqlite3_reset(write);
    sqlite3_bind_double(write, 1, r.amount);
    sqlite3_bind_int64(write, 2, r.id);
    check(sqlite3_step(write), db);
  }
  exec(db, "commit");
  sqlite3_finalize(write);
}

}  // namespace

int main(int argc, char** argv) {
  auto app = NewBenchApplication(argc, argv);
  NoticesUi ui;
  UiBackend* const before = SetUiBackend(&ui);
  try {
    if (argc > 1) {
      OfficeShape shape;
      shape.housesPerEstate = std::max(1, std::atoi(argv[1]));
      shape.buildingsPerEstate = std::max(2, shape.housesPerEstate / 100);
      if (argc > 2) shape.years = std::max(1, std::atoi(argv[2]));
      OpenBenchOffice(shape);
    } else {
      OpenSharedBenchOffice();
    }
    // The administrator's right to edit, as the log-in gives it.
    RightFlags.set(QString::fromUtf8("编辑权"), true);
    TADOConnection* c = Dm1->ADO_system;
    auto* db = static_cast<sqlite3*>(c->sqliteHandle());
    exec(db, "create temp table 计算前金额 as select rowid as id, 金额 from 房屋收费项目");
    const auto count = [db](const char* sql) {
      sqlite3_stmt* st = prepare(db, sql);
      const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
      sqlite3_finalize(st);
      return n;
    };
    const int standards = count("select count(*) from 房屋收费项目");
    // `work` after every 金额 was set to 0; then every standard must hold 单价 × 预付金额.
    const auto timed = [&](const char* what, const auto& work) {
      exec(db, "update 房屋收费项目 set 金额=0");
      const TimedRun t = TimeRun(work);
      const int wrong = count("select count(*) from 房屋收费项目 where abs(金额 - 单价 * 预付金额) > 0.0001");
      if (wrong != 0) throw Exception(QString::fromUtf8("%1 left %2 standards without their amount").arg(QString::fromUtf8(what)).arg(wrong));
      return t;
    };
    const auto ours = [&] {
      return timed("计算", [&] {
        TADOQuery list;
        list.SetConnection(c);
        list.SQL.Add(QString::fromUtf8("select * from 房屋收费项目"));
        list.Open();
        RecalcStandardAmounts(&list, nullptr);
        if (ui.last != QString::fromUtf8("计算完毕！")) throw Exception(QString::fromUtf8("计算 told: ") + ui.last);
      });
    };
    const auto bare = [&] { return timed("the bare loop", [&] { bareLoop(db); }); };
    const int rounds = BenchRounds();
    std::printf("计算 of the charge standards: %d standards, %d rounds (load at the start: %s)\n", standards, rounds,
                LoadAverage().constData());
    std::vector<double> seconds, bareSeconds, ratios, cpuRatios;
    for (int round = 0; round < rounds; ++round) {
      const auto [g, b] = AlternatingRound(round, ours, bare);
      seconds.push_back(g.seconds);
      bareSeconds.push_back(b.seconds);
      ratios.push_back(g.seconds / b.seconds);
      cpuRatios.push_back(g.cpu / b.cpu);
      std::printf("  round %d: 计算 %.3f s (CPU %.3f s), bare loop %.3f s (CPU %.3f s): ratio %.2f, CPU %.2f; load %s\n",
                  round + 1, g.seconds, g.cpu, b.seconds, b.cpu, g.seconds / b.seconds, g.cpu / b.cpu,
                  LoadAverage().constData());
      std::fflush(stdout);
    }
    exec(db, "update 房屋收费项目 set 金额=(select 金额 from 计算前金额 where id=房屋收费项目.rowid)");
    exec(db, "drop table 计算前金额");
    std::printf("  median: 计算 %.3f s (the write lock held about as long), bare loop %.3f s; ratio %.2f, CPU %.2f\n",
                Median(seconds), Median(bareSeconds), Median(ratios), Median(cpuRatios));
    std::printf("  load at the end: %s\n", LoadAverage().constData());
  } catch (const Exception& e) {
    std::fprintf(stderr, "failed: %s\n", e.what());
    return 1;
  }
  SetUiBackend(before);
  return 0;
}
