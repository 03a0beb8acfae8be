// The opening of the statistics windows whose building box offers the bill rows' building names
// (按月份统计, 按收费项目统计, 全部缴费情况, 已缴费情况, 未缴费情况) on the benches' office
// (bench/support/office.*: two estates of 1,000 houses, about 1.2 million bill rows, 2009 to 2013).
// An opening is what the menu command does before the window shows: the window made, its filter
// boxes filled, the scratch table emptied (OpenStatisticsWindow without the modal display).
// Its baseline, timed in the same run, is the opening of 业主欠费总表, whose building box reads the
// register and the houses only (the same boxes otherwise). Printed per window: seconds (best of
// kRuns), the baseline's, the difference, and whether its building box offers exactly what a bare
// reading gives: the register's and the houses' names and every bill row's building name read
// through the table in the order stored (each name as its first row writes it; that bare reading
// is timed too, as what a box reading every bill row would wait for). The machine's load before
// and after. Ends with status 1 when a target was missed or a box differed.
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include "bench/support/load.h"
#include "bench/support/office.h"
#include "bench/support/raw_sqlite.h"
#include "bench/support/target.h"
#include "platform/data/ado.h"
#include "platform/utf8.h"
#include "shell/dm.h"
#include "stats/paymentstats.h"

namespace {

// A window's opening waits at most this much longer than the baseline's.
constexpr double kMostOverBaseline = 0.1;
constexpr int kRuns = 5;

struct Opened {
  double seconds = 1e9;
  QStringList box;
};

// The best of kRuns openings of the window `make` gives, and its building box.
Opened open(const std::function<TStatisticsWindow*()>& make) {
  Opened best;
  for (int i = 0; i < kRuns; ++i) {
    QElapsedTimer t;
    t.start();
    std::unique_ptr<TStatisticsWindow> w(make());
    w->FillFilterLists();
    EmptyScratchForOpening();
    best.seconds = std::min(best.seconds, t.nsecsElapsed() / 1e9);
    best.box.clear();
    for (int n = 0; n < w->ComboBox2->count(); ++n) best.box << w->ComboBox2->itemText(n);
  }
  return best;
}

// The names a box reading every bill row offers, read by bare SQLite on a connection of its own,
// and the seconds the reading of the bill rows took.
QStringList bareNames(const QString& file, double* seconds) {
  sqlite3* db = nullptr;
  check(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), db);
  QStringList names;
  auto readInto = [&](const char* sql) {
    sqlite3_stmt* st = prepare(db, sql);
    while (sqlite3_step(st) == SQLITE_ROW)
      names << QString::fromUtf8(static_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
    sqlite3_finalize(st);
  };
  readInto("select 楼宇名称 from 楼宇资料 union select 楼宇名称 from 房屋资料");
  QElapsedTimer t;
  t.start();
  readInto("select ifnull(楼宇名称, '') from 收费明细表 not indexed");
  *seconds = t.nsecsElapsed() / 1e9;
  sqlite3_close(db);
  return OrderedNames(names);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString folder = OpenSharedBenchOffice();
  std::printf("load before: %s\n", LoadAverage().constData());
  double bareSeconds = 1e9;
  QStringList bare;
  for (int i = 0; i < 3; ++i) {
    double s = 0;
    bare = bareNames(folder + u("/kelo.db"), &s);
    bareSeconds = std::min(bareSeconds, s);
  }
  const Opened baseline = open([] { return new TForm_statistics_arrear(); });
  const struct {
    const char* name;
    std::function<TStatisticsWindow*()> make;
  } windows[] = {
      {"按月份统计 (month totals)", [] { return new TForm_statistics_money(); }},
      {"按收费项目统计 (item totals)", [] { return new TForm_statistics_item(); }},
      {"全部缴费情况 (bill rows)", [] { return new TForm_statistics_quankuang(); }},
      {"已缴费情况 (paid rows)", [] { return new TForm_statistics_yijiao(); }},
      {"未缴费情况 (unpaid rows)", [] { return new TForm_statistics_weijiao(); }},
  };
  std::printf("opening of a statistics window, seconds (best of %d)\n", kRuns);
  std::printf("%-32s %8s %9s %8s %6s  %s\n", "window", "open", "baseline", "over", "box", "target");
  bool missed = false;
  for (const auto& w : windows) {
    const Opened o = open(w.make);
    const bool same = o.box == bare;
    const double over = o.seconds - baseline.seconds;
    missed = missed || !same || over > kMostOverBaseline;
    std::printf("%-32s %8.3f %9.3f %8.3f %6s  %s\n", w.name, o.seconds, baseline.seconds, over, same ? "equal" : "DIFFERENT",
                AtMost(over, kMostOverBaseline, " s over the baseline").c_str());
    if (!same)
      std::printf("  box:  %s\n  bare: %s\n", o.box.join(u(",")).toUtf8().constData(), bare.join(u(",")).toUtf8().constData());
  }
  std::printf("baseline: 业主欠费总表's opening (its building box reads the register and the houses): %.3f s\n", baseline.seconds);
  std::printf("bare SQLite reading every bill row's building name through the table: %.3f s (%lld names offered)\n", bareSeconds,
              static_cast<long long>(bare.size()));
  std::printf("load after: %s\n", LoadAverage().constData());
  return missed ? 1 : 0;
}
