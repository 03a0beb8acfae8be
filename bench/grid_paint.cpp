// Times the list grid over a bill table of 1,200,000 rows:
//  - from the dataset being open to the first painted frame;
//  - from the open to the footer sums of every row: the dataset reads its first rows at the
//    open and the rest in idle time, and the sums are counted once every row is in (as in the
//    journal and the bill windows); the event loop runs until the sum footer shows;
//  - painting one page after PgDn;
//  - cutting a text of 40,000 characters (a complaint) to a cell of one line and of three wrapped
//    lines, as each paint of its cell does, against one measuring of the whole text (its
//    baseline, in the same run).
// The baseline is opening the same query without a grid, measured in the same run: both opens
// run several times in turn after a warm-up, and the grid's part is taken run by run.
// Targets: first frame <= 1.5 s after the open dataset; one page after PgDn <= 15 ms; a cut of
// the long text <= 50 measurings of it whole.
#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/support/gui.h"
#include "bench/support/target.h"
#include "grid/DBGridEh.h"
#include "platform/data/ado.h"
#include "platform/fonts.h"

namespace {
constexpr int kRows = 1200000;

double Ms(QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }
}  // namespace

int main(int argc, char** argv) {
  const auto app = NewBenchApplication(argc, argv);
  QTemporaryDir dir;
  TADOConnection conn;
  conn.ConnectionString = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1/bills.db").arg(dir.path());
  conn.Open();
  QElapsedTimer t;
  t.start();
  conn.Execute(QStringLiteral(
      "CREATE TABLE bill (id INTEGER PRIMARY KEY, house VARCHAR(20), item VARCHAR(20), month VARCHAR(7), "
      "amount MONEY, paid MONEY, state VARCHAR(6))"));
  conn.Execute(QStringLiteral(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
      "INSERT INTO bill (house, item, month, amount, paid, state) "
      "SELECT '1-' || (i % 4000) || '-' || (i % 7), CASE i % 3 WHEN 0 THEN '物业费' WHEN 1 THEN '水费' ELSE '电费' END, "
      "'20' || (10 + i % 15) || '-' || substr('0' || (1 + i % 12), -2), (i % 977) * 1.25, (i % 331) * 0.5, "
      "CASE i % 2 WHEN 0 THEN '已交' ELSE '未交' END FROM n").arg(kRows));
  std::printf("generated %d bills in %.0f ms\n", kRows, Ms(t));

  // The bare open (the same query without any grid) and the grid's open, each run several
  // times in turn after one warm-up run, so neither is measured cold; the medians are compared.
  TADOQuery bare;
  bare.SetConnection(&conn);
  bare.SQL.Add(QStringLiteral("SELECT * FROM bill ORDER BY id"));

  TADOQuery q;
  q.SetConnection(&conn);
  q.SQL.Add(QStringLiteral("SELECT * FROM bill ORDER BY id"));
  TDataSource src;
  src.SetDataSet(&q);
  TDBGridEh grid;
  grid.resize(1000, 600);
  grid.SetFlat(true);
  grid.SetUseMultiTitle(true);
  grid.SetFooterRowCount(1);
  grid.SetOptions(grid.Options() | dgRowSelect);
  const char* fields[][2] = {{"house", "房号"}, {"item", "收费项目"}, {"month", "月份"},
                             {"amount", "金额|应收"}, {"paid", "金额|实收"}, {"state", "状态"}};
  for (auto& f : fields) {
    TColumnEh* c = grid.Columns()->AppendColumn();
    c->SetFieldName(QString::fromUtf8(f[0]));
    c->Title()->SetCaption(QString::fromUtf8(f[1]));
    c->SetWidth(120);
  }
  grid.Columns()->Items(0)->Footer()->SetValueType(fvtCount);
  grid.Columns()->Items(3)->Footer()->SetValueType(fvtSum);
  grid.Columns()->Items(4)->Footer()->SetValueType(fvtSum);
  grid.SumList()->SetActive(true);
  grid.OnGetCellParams = [&](QObject*, TColumnEh*, TFontEh&, TColor& bg, TGridDrawState) {
    bg = grid.SumList()->RecordNumber() % 2 == 1 ? 16382444 : clWhite;
  };
  grid.SetDataSource(&src);
  grid.show();

  constexpr int kRuns = 5;
  std::vector<double> bareMs, openMs, paintMs, sumsMs;
  QElapsedTimer frame;
  for (int run = 0; run <= kRuns; ++run) {
    t.restart();
    bare.Open();
    const double b = Ms(t);
    bare.Close();
    // The open dataset's first frame: the grid is laid out and the sums recalculated by Open;
    // the frame itself is painted here.
    t.restart();
    q.Open();
    const double o = Ms(t);
    frame.restart();
    grid.RenderClient();
    const double p = Ms(frame);
    // The footers of every row, read in idle time as the clerk waits for them.
    while (grid.FooterCellText(0, grid.Columns()->Items(3)).isEmpty() && t.elapsed() < 120000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const double s = Ms(t);
    if (run == 0) {
      std::printf("warm-up: bare open %.1f ms, open with grid %.1f ms, first frame %.1f ms, footer sums %.1f ms\n", b, o,
                  p, s);
    } else {
      bareMs.push_back(b);
      openMs.push_back(o);
      paintMs.push_back(p);
      sumsMs.push_back(s);
      std::printf("run %d: bare open %8.1f ms | open with grid %8.1f ms, first frame %6.1f ms, footer sums %8.1f ms\n",
                  run, b, o, p, s);
    }
    if (run < kRuns) q.Close();
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  const double baselineMs = median(bareMs);
  std::printf("baseline: open without grid (median of %d)    %8.1f ms (%d records)\n", kRuns, baselineMs,
              q.RecordCount());
  std::printf("open with grid (query + layout + footer sums) %8.1f ms (median)\n", median(openMs));
  std::printf("first painted frame after open               %8.1f ms (median)\n", median(paintMs));
  // The sums' baseline: one statement summing the same columns of every row.
  std::vector<double> bareSumMs;
  for (int run = 0; run <= kRuns; ++run) {
    TADOQuery sums;
    sums.SetConnection(&conn);
    sums.SQL.Add(QStringLiteral("SELECT count(*), sum(amount), sum(paid) FROM bill"));
    t.restart();
    sums.Open();
    if (run > 0) bareSumMs.push_back(Ms(t));
  }
  std::printf("open to the footer sums of every row          %8.1f ms (median; %.2f x the bare sum statement, %.1f ms)\n",
              median(sumsMs), median(sumsMs) / median(bareSumMs), median(bareSumMs));
  std::printf("sum footer: %s, count: %s\n",
              grid.FooterCellText(0, grid.Columns()->Items(3)).toUtf8().constData(),
              grid.FooterCellText(0, grid.Columns()->Items(0)).toUtf8().constData());
  // The grid's part of each run against the bare open of the same run.
  std::vector<double> gridPart;
  for (size_t i = 0; i < openMs.size(); ++i) gridPart.push_back(openMs[i] - bareMs[i] + paintMs[i]);

  // Paint time of one page after PgDn, averaged over 50 pages.
  const int pages = 50;
  double total = 0, worst = 0;
  for (int i = 0; i < pages; ++i) {
    QKeyEvent pgdn(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(&grid, &pgdn);
    frame.restart();
    grid.RenderClient();
    const double ms = Ms(frame);
    total += ms;
    worst = std::max(worst, ms);
  }
  std::printf("one page after PgDn: mean %6.2f ms, worst %6.2f ms (record %d)\n", total / pages, worst,
              grid.SumList()->RecordNumber());
  const double gridMs = median(gridPart);
  std::printf("open dataset -> first frame (grid's part: layout, sums, paint) %8.1f ms median, %.1f..%.1f ms "
              "(%.2f x the bare open)\n",
              gridMs, *std::min_element(gridPart.begin(), gridPart.end()),
              *std::max_element(gridPart.begin(), gridPart.end()), gridMs / baselineMs);
  std::printf("first frame %.1f ms %s; page after PgDn, worst %.2f ms %s\n", gridMs, AtMost(gridMs, 1500, " ms").c_str(), worst,
              AtMost(worst, 15, " ms").c_str());

  // A complaint of 40,000 characters cut to its cell, best of three runs of each.
  QString complaint;
  const QString pool = QStringLiteral("楼道电梯噪音漏水墙面开裂停车位绿化保洁门禁");
  for (int i = 0; i < 40000; ++i) complaint += pool[(i * 5 + i / 11) % pool.size()];
  const QFont font = grid.GridFont().Font;
  const QFontMetrics fm(font);
  auto best = [](const std::function<void()>& run) {
    double most = 1e300;
    for (int i = 0; i < 3; ++i) {
      QElapsedTimer one;
      one.start();
      run();
      most = std::min(most, Ms(one));
    }
    return most;
  };
  int sink = 0;
  const double whole = best([&] { sink += fm.horizontalAdvance(complaint); });
  for (const bool wrap : {false, true}) {
    const QRect cell(0, 0, 180, (wrap ? 3 : 1) * fm.height() + 4);
    const double cut = best([&] {
      sink += int(FitCellText(font, cell, 2, 2, wrap, taLeftJustify, complaint, 2, 2).Shown.size());
    });
    std::printf("40,000-character text cut to a cell of %s: %8.2f ms, one measuring of it whole %6.2f ms; cut× %.2f %s\n",
                wrap ? "three wrapped lines" : "one line", cut, whole, cut / whole, AtMost(cut / whole, 50).c_str());
  }
  return sink == 0;
}
