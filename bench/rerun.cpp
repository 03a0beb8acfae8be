// Another run of a bill-row list while the list of the run before is still writing its lines,
// on the benches' office (bench/support/office.*: two estates of 1,000 houses, five years of
// monthly bills, about 1.2 million rows, 2009 to 2013). Each of the three lists is run over the
// whole span (its first page shown, most of its lines still to be written), then again over
// 2013: the figure is the seconds from that second 统计 to its first page. Its baseline, timed in
// the same run, is the same 2013 run with no list still writing (the list before read to its
// end first). Printed per list: the figure, the baseline, their ratio, the lines of the 2013
// run in each case and whether they are equal, and the seconds the whole span's list takes to
// write and read its rest (what another run waited for when it finished the earlier list
// first). The machine's load before and after.

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QToolButton>
#include <cstdio>
#include <functional>

#include "bench/support/load.h"
#include "bench/support/office.h"
#include "platform/data/ado.h"
#include "shell/dm.h"
#include "stats/paymentstats.h"

namespace {

// The rerun's first page within twice the time of the same run with nothing to drop.
constexpr double kMostOverFresh = 2.0;

void setPeriod(TStatisticsWindow* w, QDate from, QDate to) {
  w->DateTimePicker1->SetDate(from);
  w->DateTimePicker2->SetDate(to);
}

// Seconds from 统计 to the window's first page.
double click(TStatisticsWindow* w) {
  QElapsedTimer t;
  t.start();
  w->SpeedButton1->click();
  return t.elapsed() / 1000.0;
}

int linesRead() {
  Dm1->q_tongyong->ReadRest();
  return Dm1->q_tongyong->RecordCount();
}

struct Case {
  const char* name;
  std::function<TStatisticsWindow*()> open;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  OpenSharedBenchOffice();
  const QDate spanFrom(2009, 1, 1), spanTo(2013, 12, 31), yearFrom(2013, 1, 1), yearTo(2013, 12, 31);
  const Case cases[] = {
      {"全部缴费情况 (bill rows)", [] { return new TForm_statistics_quankuang(); }},
      {"已缴费情况 (paid rows)", [] { return new TForm_statistics_yijiao(); }},
      {"未缴费情况 (unpaid rows)", [] { return new TForm_statistics_weijiao(); }},
  };
  std::printf("load before: %s\n", LoadAverage().constData());
  std::printf("%-28s %9s %9s %7s %9s %9s %6s %12s\n", "list", "rerun", "fresh", "ratio", "lines", "fresh", "equal",
              "span's rest");
  bool missed = false;
  for (const Case& c : cases) {
    TStatisticsWindow* w = c.open();
    w->FillFilterLists();
    EmptyScratchForOpening();
    // The figure: 2013 run while the whole span's list still writes its lines.
    setPeriod(w, spanFrom, spanTo);
    click(w);
    const bool unfinished = Dm1->q_tongyong->StillWritten();
    setPeriod(w, yearFrom, yearTo);
    const double rerun = click(w);
    const int rerunLines = linesRead();
    // The baseline: the same run, the list before read to its end.
    const double fresh = click(w);
    const int freshLines = linesRead();
    // What the run before waited for: the whole span's rest written and read.
    setPeriod(w, spanFrom, spanTo);
    click(w);
    QElapsedTimer t;
    t.start();
    linesRead();
    const double rest = t.elapsed() / 1000.0;
    delete w;
    CloseStatisticsList();
    const double ratio = fresh > 0 ? rerun / fresh : 0;
    const bool equal = rerunLines == freshLines;
    std::printf("%-28s %8.3fs %8.3fs %7.2f %9d %9d %6s %11.3fs%s\n", c.name, rerun, fresh, ratio, rerunLines, freshLines,
                equal ? "yes" : "NO", rest, unfinished ? "" : "  (the span's list was not unfinished)");
    if (!equal || !unfinished || ratio > kMostOverFresh) missed = true;
  }
  std::printf("load after: %s\n", LoadAverage().constData());
  std::printf("target: rerun within %.1f× fresh, the same lines%s\n", kMostOverFresh, missed ? ": MISSED" : "");
  return 0;
}
