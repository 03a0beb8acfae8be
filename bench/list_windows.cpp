// Long lists read on screen on the benches' office (bench/support/office.*: about 1.2 million
// bill rows, 2009 to 2013): each list is opened from the main window's menu, shown over the main
// window (whose own timers run as on the desk), with the event loop
// running as the clerk's desk runs it, and timed from 统计 (or the window's opening) to its first
// rows drawn, to its last row read (`end`) and to its footers showing the totals (`footer`).
// Its baseline, timed in the same run just before (the best of two runs), is the same window's
// run read whole at once (the rest read straight after 统计, as a print or an export reads it:
// what bench_statistics times as "all in"). A bill-row list is also timed `again`: 统计 given a
// second time in the same window once its footers showed (as after the question of another
// seat's save), the list before emptied first. The lists: 全部缴费情况 (业主缴费全况表), 已缴费情况 and 未缴费情况 over the
// office's whole span, and 业主押金管理's ledger of every deposit movement.
//
// Each list is timed twice on screen: once quiet, and once while a second process (this program
// started again with --committer) commits every 25 ms on its own connection to the office's
// file, as another seat does: BEGIN IMMEDIATE, a bill row paid or un-paid and a deposit row
// rewritten as it stands, COMMIT, waiting for this seat's locks as the program's writes do (up
// to 30 s). Every payment is undone by the next, so the office is the same after the bench.
// Beside the committing seat the list is also read whole, the baseline of the reading on screen
// beside it. A bill-row list has a second baseline, timed in the same run beside the same seat (or
// none): the whole read of the same SQL, the very statement the window read its lines by
// (TBillRowList::LinesSelect) as one statement stepped to its end through the SQLite API on a
// connection of its own, every cell read, no window, list, scratch table or parts, printed as its
// own line `bare`; each reading of that list then ends with `bare× R`, its footer over that read
// (target kMostFooterOverBare). Printed per reading: first rows, end and footer in seconds, the processor time this
// program spent to the footer (`cpu`: a reading that took longer only because the machine's
// load kept it waiting spent no more), the footer over the baseline of the same conditions
// (`footer×`, target kMostFooterOverWhole; `cpu×` the same of the processor time), whether the window told the clerk that another seat
// saved meanwhile, and with the committer the commits begun meanwhile and the longest time one
// waited for this seat's locks (`seat wait`, target kMostSeatWait), with when it began after the
// menu command. A commit begun before the reading (one that waited for the bare read beside the
// seat, a single statement holding the office to its end) is not the reading's: the reading on
// screen starts once the seat writes again after it. The machine's load is printed
// beside each line. BENCH_ONLY=<text>|<text> runs the lists whose names hold one of the texts.
// Offscreen unless QT_QPA_PLATFORM names another platform: QT_QPA_PLATFORM=xcb DISPLAY=:N runs
// it on a real display, painting as the desk does. Ends with status 1 when a target was missed.
#include <sqlite3.h>
#include <time.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMenuBar>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <functional>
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
#include "grid/DBGridEh.h"
#include "grid/DBSumLst.h"
#include "platform/data/ado.h"
#include "platform/data/jet.h"
#include "shell/dm.h"
#include "shell/enter.h"
#include "shell/mainform.h"
#include "stats/paymentstats.h"

// The footers of a list read on screen within this many times the same list read whole.
constexpr double kMostFooterOverWhole = 1.5;
// The footers of a bill-row list read on screen within this many times its floor (the same rows
// read whole in one bare statement).
constexpr double kMostFooterOverBare = 2.0;
// No commit of another seat waits longer than this for the list's reading.
constexpr double kMostSeatWait = 0.5;
// The other seat's commits: one every this many milliseconds.
constexpr int kCommitEveryMs = 25;
// A reading that takes longer than this is given up (and printed as such).
constexpr double kMostSeconds = 900;

namespace {

// The other seat, started for one reading and stopped after it.
class Committer {
 public:
  Committer(const QString& file, const QString& log) : log_(log) {
    QFile::remove(log);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--committer"), file, log});
    if (!process_.waitForStarted(30000)) {
      std::fprintf(stderr, "the committer did not start\n");
      std::exit(1);
    }
    // Its first commit made: it runs.
    const double until = Monotonic() + 30;
    while (SeatWrites(log).empty() && Monotonic() < until) QThread::msleep(10);
  }
  ~Committer() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(60000)) process_.kill();
    process_.waitForFinished(5000);
  }
  const QString& log() const { return log_; }

 private:
  QString log_;
  QProcess process_;
};

// The processor time this program (not the other seat) spent so far, in seconds: beside the
// wall time it tells a reading that does more work from one the machine's load kept waiting.
double ProcessorSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// The times of one reading, in seconds from its start; `cpu` the processor time it took to its
// footers.
struct Times {
  double first = -1, end = -1, footer = -1, cpu = -1;
  int rows = 0;
};

// Runs the event loop until the list of `grid` is read to its end and its footers show their
// totals (or kMostSeconds passed), noting when each happened. `start` is the reading's start,
// `cpuStart` the processor time then.
void ReadOnScreen(TDBGridEh* grid, double start, double cpuStart, Times& t) {
  TDataSet* ds = grid->DataSource()->DataSet();
  QEventLoop loop;
  QTimer look;
  look.setInterval(5);
  const auto see = [&] {
    const double now = Monotonic() - start;
    if (!ds->Active()) {
      loop.quit();
      return;
    }
    if (t.end < 0 && ds->AllRead()) t.end = now;
    if (t.end >= 0 && !grid->SumList()->Waiting()) {
      t.footer = now;
      t.cpu = ProcessorSeconds() - cpuStart;
      loop.quit();
    }
    if (now > kMostSeconds) loop.quit();
  };
  QObject::connect(&look, &QTimer::timeout, &loop, see);
  look.start();
  see();
  if (t.footer < 0 && ds->Active()) loop.exec();
  t.rows = ds->Active() ? ds->RecordCount() : 0;
}

// The first rows drawn: the events the opening left (its paint) handled.
void FirstRowsDrawn(QWidget* window, double start, Times& t) {
  window->repaint();
  QApplication::processEvents();
  t.first = Monotonic() - start;
}

// Opens the window of the menu command `command` and hands it, not shown yet, to `onOpened`
// with the time the command was given; the window closes after it.
void OpenFromMenu(MenuWindowsUi& ui, const char* command, const std::function<void(QDialog*, double, double)>& onOpened) {
  QAction* action = BenchMenuCommand(command);
  double start = 0, cpuStart = 0;
  ui.onShown = [&](QDialog* window) {
    window->setWindowState(Qt::WindowNoState);
    window->resize(1280, 1000);
    onOpened(window, start, cpuStart);
  };
  start = Monotonic();
  cpuStart = ProcessorSeconds();
  action->trigger();
  ui.onShown = nullptr;
}

// Reads the list of `window` on screen (the event loop running until its footers show) or at
// once after `ready` (the baseline), timed from `start` (and `cpuStart`, the processor time then).
void ReadList(QDialog* window, bool onScreen, double start, double cpuStart, Times& t) {
  TDBGridEh* grid = MainGrid(window);
  TDataSet* ds = grid && grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
  if (!ds || !ds->Active()) {
    std::fprintf(stderr, "%s shows no list\n", qPrintable(window->windowTitle()));
    return;
  }
  if (onScreen) {
    FirstRowsDrawn(window, start, t);
    ReadOnScreen(grid, start, cpuStart, t);
    return;
  }
  t.first = Monotonic() - start;
  ds->ReadRest();
  t.end = Monotonic() - start;
  // The footers count the rows read.
  QApplication::processEvents();
  t.footer = Monotonic() - start;
  t.cpu = ProcessorSeconds() - cpuStart;
  t.rows = ds->RecordCount();
}

// The statement the last bill-row list opened read its lines by (TBillRowList::LinesSelect).
QString lastLinesSelect;

// A bill-row list over 2009 to 2013 opened from the main window's menu (`command`), shown when
// `onScreen`, and timed from 统计: read on screen, or its rest read at once after 统计. `again`:
// read on screen to its footers, then 统计 given again in the same window (as the clerk does
// after the question of another seat's save), the list before shown whole, and timed from
// that second 统计.
Times RunBillRows(MenuWindowsUi& ui, const char* command, bool onScreen, bool again = false) {
  Times t;
  OpenFromMenu(ui, command, [&](QDialog* window, double, double) {
    auto* w = qobject_cast<TBillRowList*>(window);
    if (!w) {
      std::fprintf(stderr, "menu command %s opened no bill-row list\n", command);
      return;
    }
    w->DateTimePicker1->SetDate(QDate(2009, 1, 1));
    w->DateTimePicker2->SetDate(QDate(2013, 12, 31));
    if (onScreen) {
      w->show();
      QApplication::processEvents();
    }
    const double start = Monotonic(), cpuStart = ProcessorSeconds();
    w->SpeedButton1->click();
    lastLinesSelect = w->LinesSelect();
    ReadList(window, onScreen, start, cpuStart, t);
    if (again && onScreen) {
      t = Times();
      const double start = Monotonic(), cpuStart = ProcessorSeconds();
      w->SpeedButton1->click();
      ReadList(window, onScreen, start, cpuStart, t);
    }
  });
  return t;
}

// 业主押金管理 opened from the main window's menu, its ledger read on screen or at once, timed
// from the command.
Times RunDepositLedger(MenuWindowsUi& ui, bool onScreen) {
  Times t;
  OpenFromMenu(ui, "N43", [&](QDialog* window, double start, double cpuStart) {
    if (onScreen) window->show();
    ReadList(window, onScreen, start, cpuStart, t);
  });
  return t;
}

struct List {
  const char* name;
  std::function<Times(bool)> run;
  std::function<Times()> again;  // 统计 given again in the window (none for a list without it)
  bool bare = false;  // a bill-row list: read whole by its statement too
};

// The whole read of `sql` on `raw` (the office's file, attached as the program's local connection
// attaches it), every cell read as the list reads it.
Times BareRead(sqlite3* raw, const QString& sql) {
  Times t;
  const double start = Monotonic(), cpuStart = ProcessorSeconds();
  sqlite3_stmt* st = prepare(raw, sql.toUtf8().constData());
  const int n = sqlite3_column_count(st);
  size_t bytes = 0;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    ++t.rows;
    for (int i = 0; i < n; ++i) {
      if (sqlite3_column_type(st, i) == SQLITE_TEXT) bytes += size_t(sqlite3_column_bytes(st, i));
      else bytes += size_t(sqlite3_column_double(st, i) != 0);
    }
  }
  check(rc, raw);
  sqlite3_finalize(st);
  t.first = 0;
  t.footer = t.end = Monotonic() - start;
  t.cpu = ProcessorSeconds() - cpuStart;
  if (bytes == 0) t.rows = 0;
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--committer") return RunOtherSeat(argv[2], argv[3], kCommitEveryMs, true);
  auto app = NewMenuBenchApplication(argc, argv);
  MenuWindowsUi ui;
  OfficeShape shape;
  shape.firstYear = 2009;
  const QString folder = OpenBenchOffice(shape);
  app::registerCommands();
  TForm_main::setProgramFolder(folder);
  const QString file = QDir(folder).filePath(QStringLiteral("kelo.db"));
  const QString log = QDir(folder).filePath(QStringLiteral("list-windows-committer.log"));
  std::printf("load before: %s\n", LoadAverage().constData());
  // The whole reads' connection, with the program's SQL functions and collations.
  sqlite3* raw = nullptr;
  check(sqlite3_open_v2(qPrintable(file), &raw, SQLITE_OPEN_READWRITE, nullptr), raw);
  RegisterJetFunctions(raw);
  check(sqlite3_exec(raw, ("attach database '" + file.toUtf8() + "' as kelo").constData(), nullptr, nullptr, nullptr), raw);
  // Beside the committing seat the whole read waits for its commits as the program's readings do.
  sqlite3_busy_handler(raw, WaitForLock, nullptr);
  std::printf("plain scan of the bill table (%s): %.3f s\n", kPlainBillScan, PlainBillScan(raw));

  const List lists[] = {
      {"全部缴费情况 2009-2013", [&](bool s) { return RunBillRows(ui, "N23", s); }, [&] { return RunBillRows(ui, "N23", true, true); },
       true},
      {"已缴费情况 2009-2013", [&](bool s) { return RunBillRows(ui, "N34", s); }, [&] { return RunBillRows(ui, "N34", true, true); },
       true},
      {"未缴费情况 2009-2013", [&](bool s) { return RunBillRows(ui, "N35", s); }, [&] { return RunBillRows(ui, "N35", true, true); },
       true},
      {"业主押金管理 ledger", [&](bool s) { return RunDepositLedger(ui, s); }, nullptr},
  };
  const QStringList only = qEnvironmentVariable("BENCH_ONLY").split(QStringLiteral("|"), Qt::SkipEmptyParts);
  std::printf("%-24s %-10s %8s %8s %8s %8s %8s  %s\n", "list", "reading", "first", "end", "footer", "cpu", "rows",
              "footer× whole (cpu× whole); bare× floor; load");
  bool missed = false;
  for (const List& l : lists) {
    if (!only.isEmpty() && std::none_of(only.begin(), only.end(), [&](const QString& o) { return QString::fromUtf8(l.name).contains(o); }))
      continue;
    // The baseline: the best of two (the first also brings the list's rows into the machine's
    // file cache, as the readings on screen then find them).
    Times whole = l.run(false);
    if (const Times again = l.run(false); again.footer < whole.footer) whole = again;
    // The baseline of a reading: the whole read of the same list beside the same other seat.
    const Times* baseline = &whole;
    // The floor of a bill-row list (none for another), quiet; beside the seat once it commits.
    Times bare;
    if (l.bare) bare = BareRead(raw, lastLinesSelect);
    const auto print = [&](const char* reading, const Times& t, const QString& more) {
      const bool measure = reading != std::string("whole") && reading != std::string("bare");
      const double ratio = baseline->footer > 0 && t.footer > 0 ? t.footer / baseline->footer : 0;
      std::printf("%s %-10s %8.3f %8.3f %8.3f %8.3f %8d  ", qPrintable(QString::fromUtf8(l.name).leftJustified(22)), reading,
                  t.first, t.end, t.footer, t.cpu, t.rows);
      if (t.footer < 0) std::printf("no footer within %.0f s (MISSED)", kMostSeconds);
      else if (measure)
        std::printf("footer× %.2f %s (cpu× %.2f)", ratio, AtMost(ratio, kMostFooterOverWhole).c_str(),
                    baseline->cpu > 0 ? t.cpu / baseline->cpu : 0.0);
      missed = missed || t.footer < 0 || (measure && ratio > kMostFooterOverWhole);
      if (measure && l.bare && bare.footer > 0 && t.footer > 0) {
        const double overBare = t.footer / bare.footer;
        std::printf("; bare× %.2f %s", overBare, AtMost(overBare, kMostFooterOverBare).c_str());
        missed = missed || overBare > kMostFooterOverBare;
      }
      std::printf("%s; load %s\n", qPrintable(more), LoadAverage().constData());
      std::fflush(stdout);
    };
    if (l.bare) print("bare", bare, QString());
    print("whole", whole, QString());
    const int toldBefore = ui.told;
    const Times quiet = l.run(true);
    print("on screen", quiet, ui.told > toldBefore ? QStringLiteral("  (told: changed)") : QString());
    if (l.again) print("again", l.again(), QString());
    // With the other seat committing: the list read whole beside it (the baseline of the
    // reading on screen beside it), then on screen.
    Committer committer(file, log);
    const Times wholeBusy = l.run(false);
    print("whole", wholeBusy, QStringLiteral("  (committing)"));
    if (l.bare) {
      bare = BareRead(raw, lastLinesSelect);
      print("bare", bare, QStringLiteral("  (committing)"));
    }
    const int toldBusy = ui.told;
    // The seat's write that waited for the read beside it (one statement holding the office to
    // its end) ends first: the reading on screen starts with the seat writing again.
    if (!SeatWritesAgainAfter(committer.log(), Monotonic())) std::fprintf(stderr, "the committer stopped writing\n");
    const double from = Monotonic();
    const Times busy = l.run(true);
    const double to = Monotonic();
    // The commit under way at the end finishes first.
    QThread::msleep(300);
    double wait = 0, waitAt = 0;
    int during = 0, failed = 0;
    for (const SeatWrite& c : SeatWritesBegunWithin(committer.log(), from, to)) {
      ++during;
      if (c.wait > wait) wait = c.wait, waitAt = c.begin - from;
      if (c.rc != SQLITE_OK) ++failed;
    }
    // Where the longest wait began, from the menu command: in the window's opening, at 统计, or
    // in the reading.
    QString more = QStringLiteral("%1  commits %2%3, seat wait %4 s %5 (%6 s after the command)")
                       .arg(ui.told > toldBusy ? QStringLiteral("  (told: changed)") : QString())
                       .arg(during)
                       .arg(failed ? QStringLiteral(" (%1 refused: MISSED)").arg(failed) : QString())
                       .arg(wait, 0, 'f', 3)
                       .arg(QString::fromStdString(AtMost(wait, kMostSeatWait, " s")))
                       .arg(waitAt, 0, 'f', 2);
    missed = missed || wait > kMostSeatWait || failed > 0;
    baseline = &wholeBusy;
    if (whole.footer > 0 && busy.footer > 0) more += QStringLiteral("; %1× the whole read alone").arg(busy.footer / whole.footer, 0, 'f', 2);
    print("committing", busy, more);
  }
  std::printf("load after: %s\n", LoadAverage().constData());
  sqlite3_close(raw);
  QApplication::closeAllWindows();
  delete Dm1;
  Dm1 = nullptr;
  // A target missed ends the bench with status 1, as scripts/bench does.
  return missed ? 1 : 0;
}
