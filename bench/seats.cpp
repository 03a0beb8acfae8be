// Two seats on the benches' office (bench/support/office.*: about 1.2 million bill rows, 2009 to
// 2013): while this seat reads, a second process (this program started again with --payer) pays
// a bill every 100 ms on its own connection to the office's file, as another cashier's seat
// does: BEGIN IMMEDIATE, the bill row written, COMMIT, waiting for other seats' locks as the
// program's writes do (up to 30 s). Every payment is written back to unpaid by the next one, so
// the office is the same after the bench (the payer ends on a pair).
//
// Each reading is run once through its window as the clerk runs it: the three bill-row lists
// (全部缴费情况, 已缴费情况, 未缴费情况) over the office's whole span read to their end (what a
// print, an export and the footers read), the statistics over the whole span or a year, the
// bill rows of a building through the lists' search, and the lists the windows read straight
// from the office's file, opened from the main window's menu and read to their end in the event
// loop as the clerk's window reads them: 业主缴费管理's unpaid bill rows, 业主押金管理's ledger,
// the journal's 查找 of a two-character house code, and the ledger exported. Printed per reading: its seconds, its
// seconds over one plain scan of the bill table (timed in the same run, `scan× R`), the
// payments that ran meanwhile, whether the list told the clerk that the office changed while
// it was read, and at the end `seat wait S s`: the longest time a payment running meanwhile
// waited for this seat's locks, from its begin to its commit (the longest payment's whole time,
// its writing to the disk included, stands in brackets). A first line gives the payer alone
// (no reading), timed from its first payment. The machine's load is printed before and after.
#include <sqlite3.h>
#include <time.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QProcess>
#include <QThread>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/app.h"
#include "bench/support/gui.h"
#include "bench/support/load.h"
#include "bench/support/menu_windows.h"
#include "bench/support/office.h"
#include "bench/support/other_seat.h"
#include "bench/support/raw_sqlite.h"
#include "bench/support/target.h"
#include "billing/jiaofeiguanli.h"
#include "grid/DBGridEh.h"
#include "grid/DBGridEhImpExp.h"
#include "platform/data/ado.h"
#include "shell/dm.h"
#include "shell/enter.h"
#include "shell/mainform.h"
#include "stats/combined.h"
#include "stats/complaintstats.h"
#include "stats/paymentstats.h"

// The second seat pays (or un-pays) a bill every this many milliseconds.
constexpr int kPayEveryMs = 100;
// No payment waits longer than this for another seat's reading.
constexpr double kMostSeatWait = 0.5;

namespace {

// Opens a window by its menu command of the main window (made at the first), does the clerk's
// choice if any, and reads its main list to its end in the event loop (or exports it whole).
void RunMenuWindow(MenuWindowsUi& ui, const char* menu, const std::function<void(QDialog*)>& choose, bool exportIt) {
  QAction* action = BenchMenuCommand(menu);
  ui.onShown = [&](QDialog* window) {
    window->setWindowState(Qt::WindowNoState);
    window->resize(1280, 1000);
    window->show();
    QApplication::processEvents();
    if (choose) choose(window);
    TDBGridEh* grid = MainGrid(window);
    TDataSet* ds = grid && grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
    if (!ds || !ds->Active()) {
      std::fprintf(stderr, "the window %s shows no list\n", menu);
      return;
    }
    if (exportIt) {
      QTemporaryDir dir;
      ExportGridToFile(ExportClassOf<TDBGridEhExportAsText>(), grid, dir.filePath(u("list.txt")), true);
    } else {
      while (ds->Active() && !ds->AllRead()) QApplication::processEvents();
    }
    // The questions asked from the event loop.
    QApplication::processEvents();
    std::fprintf(stderr, "%s: %d rows\n", menu, ds->Active() ? ds->RecordCount() : 0);
  };
  action->trigger();
  ui.onShown = nullptr;
}

// Runs a statistics window's 统计 with its filters set, and reads its list to its end.
template <class Window>
void RunWindow(const std::function<void(Window*)>& setFilters) {
  auto* w = new Window();
  w->FillFilterLists();
  EmptyScratchForOpening();
  setFilters(w);
  w->SpeedButton1->click();
  if (Dm1->q_tongyong->Active()) Dm1->q_tongyong->ReadRest();
  // The questions asked from the event loop.
  QCoreApplication::processEvents();
  delete w;
  Dm1->q_tongyong->Close();
}

template <class Window>
void Span(Window* w, int fromYear, int toYear) {
  w->DateTimePicker1->SetDate(QDate(fromYear, 1, 1));
  w->DateTimePicker2->SetDate(QDate(toYear, 12, 31));
}

void ChooseYear(QComboBox* box, const QString& year) {
  const int i = box->findText(year);
  if (i < 0) {
    std::fprintf(stderr, "the year %s is not in the window's list\n", qPrintable(year));
    std::exit(1);
  }
  box->setCurrentIndex(i);
}

struct Reading {
  const char* name;
  std::function<void()> run;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--payer") return RunOtherSeat(argv[2], argv[3], kPayEveryMs, false);
  auto app = NewMenuBenchApplication(argc, argv);
  MenuWindowsUi ui;
  const QString folder = OpenSharedBenchOffice();
  app::registerCommands();
  TForm_main::setProgramFolder(folder);
  const QString file = QDir(folder).filePath(u("kelo.db"));
  sqlite3* raw = nullptr;
  check(sqlite3_open_v2(qPrintable(file), &raw, SQLITE_OPEN_READWRITE, nullptr), raw);
  std::printf("load before: %s\n", LoadAverage().constData());
  const double scan = PlainBillScan(raw);
  std::printf("plain scan of the bill table (%s): %.3f s\n", kPlainBillScan, scan);
  sqlite3_close(raw);

  const Reading readings[] = {
      {"全部缴费情况 2009-2013 to its end", [] { RunWindow<TForm_statistics_quankuang>([](auto* w) { Span(w, 2009, 2013); }); }},
      {"已缴费情况 2009-2013 to its end", [] { RunWindow<TForm_statistics_yijiao>([](auto* w) { Span(w, 2009, 2013); }); }},
      {"未缴费情况 2009-2013 to its end", [] { RunWindow<TForm_statistics_weijiao>([](auto* w) { Span(w, 2009, 2013); }); }},
      {"业主欠费总表 2009-2013", [] { RunWindow<TForm_statistics_arrear>([](auto* w) { Span(w, 2009, 2013); }); }},
      {"按月份统计 2009-2013", [] { RunWindow<TForm_statistics_money>([](auto* w) { Span(w, 2009, 2013); }); }},
      {"按收费项目统计 2009-2013", [] { RunWindow<TForm_statistics_item>([](auto* w) { Span(w, 2009, 2013); }); }},
      {"按收费项目+楼宇 2009-2013", [] { RunWindow<TForm_statistics_storey>([](auto* w) { Span(w, 2009, 2013); }); }},
      {"业主欠费总表 2013", [] { RunWindow<TForm_statistics_arrear>([](auto* w) { Span(w, 2013, 2013); }); }},
      {"按月份+楼宇 2013", [] { RunWindow<TForm_statistics_month_storey>([](auto* w) { ChooseYear(w->ComboBox1, u("2013")); }); }},
      {"业主缴费综合报表一 2013",
       [] { RunWindow<TForm_statistics_mafan1>([](auto* w) { ChooseYear(w->ComboBox4, u("2013年")); }); }},
      {"业主缴费综合报表二 2013",
       [] { RunWindow<TForm_statistics_mafan2>([](auto* w) { ChooseYear(w->ComboBox4, u("2013年")); }); }},
      {"业主缴费综合报表三 2013 June",
       [] {
         RunWindow<TForm_statistics_mafan3>([](auto* w) {
           ChooseYear(w->ComboBox4, u("2013年"));
           w->ComboBox3->setCurrentIndex(5);
         });
       }},
      {"投诉统计(按业主) 2009-2013", [] { RunWindow<TForm_z_tousuinfo_house>([](auto* w) { Span(w, 2009, 2013); }); }},
      {"投诉统计(按月份+业主) 2013",
       [] { RunWindow<TForm_z_tousuinfo_yuehouse>([](auto* w) { ChooseYear(w->ComboBox1, u("2013")); }); }},
      {"全部缴费情况 of building 10栋 2009-2013",
       [] {
         RunWindow<TForm_statistics_quankuang>([](auto* w) {
           Span(w, 2009, 2013);
           w->ComboBox2->setEditText(u("10栋"));
         });
       }},
      {"业主缴费管理 to its end", [&] { RunMenuWindow(ui, "N76", nullptr, false); }},
      {"业主押金管理 to its end", [&] { RunMenuWindow(ui, "N43", nullptr, false); }},
      {"实收费用明细表 查找 01 to its end",
       [&] {
         RunMenuWindow(ui, "N53",
                       [](QDialog* window) {
                         auto* journal = qobject_cast<TForm_shoufeimingxibiao*>(window);
                         journal->Edit1->setText(u("01"));
                         journal->SpeedButton2Click();
                       },
                       false);
       }},
      {"业主押金管理 exported", [&] { RunMenuWindow(ui, "N43", nullptr, true); }},
  };

  // The second seat.
  const QString log = QDir(folder).filePath(u("seats-payer.log"));
  QFile::remove(log);
  QProcess payer;
  payer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  payer.start(QCoreApplication::applicationFilePath(), {u("--payer"), file, log});
  if (!payer.waitForStarted()) {
    std::fprintf(stderr, "the payer did not start\n");
    return 1;
  }
  const auto line = [&](const char* name, double from, double to, int told) {
    double wait = 0, longest = 0;
    int during = 0, failed = 0;
    for (const SeatWrite& p : SeatWritesBegunWithin(log, from, to)) {
      ++during;
      wait = std::max(wait, p.wait);
      longest = std::max(longest, p.end - p.begin);
      if (p.rc != SQLITE_OK) ++failed;
    }
    std::printf("%s %8.3f s  scan× %6.2f  payments %3d (longest %.3f s)%s%s  seat wait %.3f s %s\n",
                qPrintable(u(name).leftJustified(36)), to - from, (to - from) / scan, during, longest,
                failed ? qPrintable(u(" (%1 refused)").arg(failed)) : "", told ? "  (told: changed)" : "", wait,
                AtMost(wait, kMostSeatWait, " s").c_str());
    std::fflush(stdout);
  };
  // The payer alone, from its first payment on: before it, the second program is still starting
  // and choosing its rows, and a window of two seconds would hold few of its payments or none.
  {
    const double started = Monotonic();
    while (SeatWrites(log).empty() && Monotonic() - started < 60 && payer.state() == QProcess::Running) QThread::msleep(20);
    if (SeatWrites(log).empty()) {
      std::fprintf(stderr, "the payer made no payment within %.0f s\n", Monotonic() - started);
      return 1;
    }
    const double from = Monotonic();
    QThread::msleep(2000);
    line("no reading (the payer alone)", from, Monotonic(), 0);
  }
  const QString only = qEnvironmentVariable("BENCH_ONLY");
  for (const Reading& r : readings) {
    // BENCH_ONLY: the readings whose names hold one of its |-separated texts.
    const QStringList parts = only.split(u("|"), Qt::SkipEmptyParts);
    if (!parts.isEmpty() && std::none_of(parts.begin(), parts.end(), [&](const QString& part) { return u(r.name).contains(part); }))
      continue;
    const int toldBefore = ui.told;
    const double from = Monotonic();
    r.run();
    const double to = Monotonic();
    // The payment running at the end finishes first.
    QThread::msleep(300);
    line(r.name, from, to, ui.told - toldBefore);
  }
  payer.closeWriteChannel();
  if (!payer.waitForFinished(60000)) payer.kill();
  std::printf("load after: %s\n", LoadAverage().constData());
  QApplication::closeAllWindows();
  delete Dm1;
  Dm1 = nullptr;
  return 0;
}
