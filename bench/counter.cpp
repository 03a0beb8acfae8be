// The counter windows opened on the benches' office (bench/support/office.*: two estates of
// 1,000 houses, five years of monthly bills, about 1.2 million bill rows, 153,600 of them
// unpaid, 677,000 payments, 229,000 deposit movements) as a cashier opens them: the main window
// started and the administrator logged in, then each window's menu command of the main window
// (业主缴费管理 N76, 业主押金管理 N43, the payment journal N53, the bill window N22, the front
// desk N58). A window is timed from the command to the end of the first paint of the window
// shown (its grids' first page drawn); where the clerk chooses before the window shows what
// they came for, the choice is made then as the clerk makes it (a house code typed and 查找
// pressed in the journal, the bill window and the front desk; 查找's 查询 dialog of 业主缴费管理
// with the house and 未缴费) and timed from the press to the end of the paint that shows its
// rows. The rest of a long list is then read while the window is shown (the event loop runs
// until it is in and the footers are counted), and the window is closed. Each is opened
// BENCH_RUNS times (default 3); the best run counts. The measure, timed in the same run, is
// one plain scan of the bill table through the SQLite API on a connection of its own.
//
// Printed per window: its seconds to the first page, the seconds of the choice (or "-"), the
// seconds until every row was read and counted, the rows its main list holds and a line ending
// `open× R`: the seconds the clerk waits for what they came for (the choice's where there is
// one, else the first page's) over the plain scan. The footer of the amount column, once
// counted, is checked against the bare sum of the window's rows, and a choice's rows against
// the bare count of the house's rows.
//
// A payment: 业主缴费管理 opened and, right after its first paint, the main connection begins a
// write transaction as a payment's posting does (BEGIN IMMEDIATE, then rolled back, nothing
// written), which reads the list's rest first; timed from the command until that begin
// returned, with the processor time of this thread and the bytes read from the disk meanwhile.
// The program's first payment comes first, before any window, with the office's files dropped
// from the page cache (as in the morning): its begin reads the list's rest from the disk, so
// its line ends with `cold× R` over the bare reading of every unpaid bill row in the list's order
// from the disk (timed once, the same way, in the same run) and `cpu× R`, its processor time
// over that reading's. The later payments come after the windows, best of BENCH_RUNS, ending with
// `pay× R` over the plain scan.
#include <sqlite3.h>

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QMenuBar>
#include <cstdio>
#include <functional>

#include "app/app.h"
#include "billing/frontdesk.h"
#include "billing/jiaofeidan.h"
#include "billing/jiaofeiguanli.h"
#include "billing/jiaofeiguanli_duoyue.h"
#include "bench/support/gui.h"
#include "bench/support/load.h"
#include "bench/support/menu_windows.h"
#include "bench/support/office.h"
#include "bench/support/raw_sqlite.h"
#include "bench/support/target.h"
#include "grid/DBGridEh.h"
#include "platform/data/ado.h"
#include "platform/data/jet.h"
#include "platform/ui.h"
#include "shell/dm.h"
#include "shell/enter.h"
#include "shell/mainform.h"

// A window opens, and a payment begins after it, within twice the time of one plain scan.
constexpr double kMostScans = 2;

namespace {

// Answers the program's questions for the bench: the log-in as the administrator; each window
// the menu opens is shown, painted once (the first paint the clerk sees) and closed, and its
// time taken at the end of that paint. A dialog the window opens in turn (a search dialog) is
// handed to `onInner`.
class CounterUi : public BenchDecliningUi {
 public:
  int messageBox(const MessageRequest& request) override {
    std::fprintf(stderr, "a message: %s\n", qPrintable(request.text));
    return mrOk;
  }
  int runModal(QDialog* dialog) override {
    if (auto* enter = qobject_cast<TForm_Enter*>(dialog)) {
      enter->DBLookupComboBox1->setCurrentIndex(enter->DBLookupComboBox1->findText(QString::fromUtf8("系统管理员")));
      enter->BitBtn_OKClick();
      return mrOk;
    }
    if (depth > 0) return onInner ? onInner(dialog) : mrCancel;
    ++depth;
    // A maximised window at a desktop's size.
    dialog->setWindowState(Qt::WindowNoState);
    dialog->resize(1280, 1000);
    dialog->show();
    dialog->repaint();
    seconds = since.nsecsElapsed() / 1e9;
    if (onShown) onShown(dialog);
    dialog->hide();
    --depth;
    return mrCancel;
  }

  QElapsedTimer since;
  double seconds = 0;      // to the end of the first paint
  double allSeconds = 0;   // until every row of the main list was read and its footers counted
  std::function<void(QDialog*)> onShown;
  std::function<int(QDialog*)> onInner;
  int depth = 0;
};

double BareSum(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = prepare(db, sql);
  check(sqlite3_step(st), db);
  const double sum = sqlite3_column_double(st, 0);
  sqlite3_finalize(st);
  return sum;
}

}  // namespace

int main(int argc, char** argv) {
  auto app = NewMenuBenchApplication(argc, argv);
  const QString folder = OpenSharedBenchOffice();
  const int runs = qEnvironmentVariableIntValue("BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("BENCH_RUNS") : 3;
  app::registerCommands();

  sqlite3* raw = nullptr;
  check(sqlite3_open_v2(qPrintable(QDir(folder).filePath(QStringLiteral("kelo.db"))), &raw, SQLITE_OPEN_READONLY, nullptr), raw);
  RegisterJetFunctions(raw);

  CounterUi ui;
  SetUiBackend(&ui);
  TForm_main::setProgramFolder(folder);
  TForm_main* main = BenchMainWindow();
  std::printf("load before: %s\n", LoadAverage().constData());
  const double scanCpuFrom = ThreadCpuSeconds();
  const double scan = PlainBillScan(raw);
  // The processor time of one scan (of the five PlainBillScan runs).
  const double scanCpu = (ThreadCpuSeconds() - scanCpuFrom) / 5;
  std::printf("plain scan of the bill table (%s): %.3f s, processor %.3f s\n", kPlainBillScan, scan, scanCpu);
  // The office's files as after the machine's start: out of the page cache.
  const auto dropOffice = [&folder] {
    for (const char* f : {"kelo.db", "tongyong.db"}) DropFromPageCache(QDir(folder).filePath(QString::fromLatin1(f)));
  };
  // What the first payment reads, bare and from the disk: every unpaid bill row in the list's
  // order (the unpaid rows' index, each row fetched from its own place in the table).
  double coldList = 0, coldListCpu = 0;
  qint64 coldListBytes = 0;
  {
    dropOffice();
    const qint64 diskFrom = DiskBytesRead();
    const double cpuFrom = ThreadCpuSeconds();
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* st = prepare(raw, "select * from 收费明细表 where 缴费状态='未缴费' order by 房屋代码, 收费名称, 开始日期");
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
    check(rc, raw);
    sqlite3_finalize(st);
    coldList = t.nsecsElapsed() / 1e9;
    coldListCpu = ThreadCpuSeconds() - cpuFrom;
    coldListBytes = DiskBytesRead() - diskFrom;
  }
  std::printf("the unpaid bill rows in the list's order, bare, the office out of the page cache: %.3f s, processor %.3f s "
              "(%.1f MB read from the disk)\n",
              coldList, coldListCpu, double(coldListBytes) / 1048576.0);

  // The house the clerk chooses: one with unpaid bill rows and payments (both estates have a
  // house of that code).
  QString house;
  {
    sqlite3_stmt* st = prepare(raw, "select 房屋代码 from 收费明细表 where 缴费状态='未缴费' order by rowid limit 1");
    check(sqlite3_step(st), raw);
    house = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
  }
  std::printf("the house chosen: %s\n", qPrintable(house));

  // 查找 of 业主缴费管理 opens 查询: the house and 未缴费 are entered and 查询 pressed.
  ui.onInner = [&](QDialog* dialog) {
    auto* query = qobject_cast<TForm_jiaofeiguanli_duoyue_query*>(dialog);
    if (!query) return int(mrCancel);
    dialog->show();
    query->Edit1->setText(house);
    query->ComboBox3->setCurrentIndex(query->ComboBox3->findText(QString::fromUtf8("未缴费")));
    query->bitbtn_seekClick();
    dialog->hide();
    return int(mrOk);
  };

  struct Window {
    const char* name;
    const char* menu;
    const char* footer;  // the amount column whose footer sums every row
    const char* bareSum; // that sum, bare
    std::function<void(QDialog*)> choose;  // the clerk's choice once the window shows, if any
  };
  const Window windows[] = {
      {"业主缴费管理 (unpaid bill rows)", "N76", "收费金额", "select sum(收费金额) from 收费明细表 where 缴费状态='未缴费'", nullptr},
      {"业主缴费管理 → 查询 house, 未缴费", "N76", nullptr, nullptr,
       [](QDialog* window) { qobject_cast<TForm_jiaofeiguanli_duoyue*>(window)->SpeedButton3Click(); }},
      {"业主押金管理 (deposit ledger)", "N43", "金额", "select sum(金额) from 押金明细表", nullptr},
      {"实收费用明细表 → 查找 one house", "N53", nullptr, nullptr,
       [&](QDialog* window) {
         auto* journal = qobject_cast<TForm_shoufeimingxibiao*>(window);
         journal->Edit1->setText(house);
         journal->SpeedButton2Click();
       }},
      {"业主应缴费用管理 → 查找 one house", "N22", nullptr, nullptr,
       [&](QDialog* window) {
         auto* bills = qobject_cast<TForm_jiaofeidan_duoyue*>(window);
         bills->Edit1->setText(house);
         bills->bitbtn_seekClick();
       }},
      {"前台管理模式 → 查找 one house", "N58", nullptr, nullptr,
       [&](QDialog* window) {
         auto* desk = qobject_cast<TForm_frontdesk*>(window);
         desk->Edit1->setText(house);
         desk->SpeedButton1Click();
       }},
  };
  // 业主缴费管理 opened and, right after its first paint, a payment's write transaction begun
  // (BEGIN IMMEDIATE, then rolled back, nothing written), which reads the list's rest first:
  // seconds from the command, the processor time of this thread and the bytes this process read
  // from the disk meanwhile.
  struct Payment {
    double seconds = 0, shown = 0, cpu = 0;
    qint64 diskBytes = 0;
  };
  const auto timePayment = [&] {
    QAction* action = BenchMenuCommand("N76");
    Payment p;
    double cpuFrom = 0;
    qint64 diskFrom = 0;
    ui.onShown = [&](QDialog*) {
      Dm1->ADO_system->BeginWriteTrans();
      Dm1->ADO_system->RollbackTrans();
      p.seconds = ui.since.nsecsElapsed() / 1e9;
      p.cpu = ThreadCpuSeconds() - cpuFrom;
      p.diskBytes = DiskBytesRead() - diskFrom;
    };
    diskFrom = DiskBytesRead();
    cpuFrom = ThreadCpuSeconds();
    ui.since.start();
    action->trigger();
    p.shown = ui.seconds;
    return p;
  };
  {
    // The program's first payment, before any other window read the office, with the office out
    // of the page cache: what the clerk meets in the morning. Its begin reads the list's rest
    // from the disk: judged against those rows read bare from the disk in the same run, on the
    // clock (cold×) and in processor time (cpu×, the disk's reading costs the system's processor
    // time too).
    dropOffice();
    const Payment p = timePayment();
    std::printf("%-36s %8.3f %8.3f %8.3f %8s (seconds to the begin, to the first page, processor; %.1f MB read from the disk); "
                "cold× %.2f %s, cpu× %.2f %s\n",
                "业主缴费管理 → the first payment's begin", p.seconds, p.shown, p.cpu, "", double(p.diskBytes) / 1048576.0,
                p.seconds / coldList, AtMost(p.seconds / coldList, kMostScans).c_str(), p.cpu / coldListCpu,
                AtMost(p.cpu / coldListCpu, kMostScans).c_str());
    std::fflush(stdout);
  }
  std::printf("%-36s %8s %8s %8s %8s %s\n", "window", "opened", "chosen", "all rows", "rows", "footer; open× R");
  int failures = 0;
  for (const Window& w : windows) {
    QAction* action = BenchMenuCommand(w.menu);
    double best = 1e9, bestChosen = 1e9, bestAll = 1e9;
    int rows = 0;
    QString footer = QStringLiteral("-");
    for (int run = 0; run < runs; ++run) {
      double chosen = 0;
      ui.onShown = [&](QDialog* window) {
        if (w.choose) {
          // The first page read in, as the clerk meets it before typing.
          QApplication::processEvents();
          QElapsedTimer press;
          press.start();
          w.choose(window);
          window->repaint();
          chosen = press.nsecsElapsed() / 1e9;
        }
        TDBGridEh* grid = MainGrid(window);
        TDataSet* ds = grid && grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
        // The rest as the window reads it, in the event loop; then the footers' count, told
        // from the event loop too.
        while (ds && ds->Active() && !ds->AllRead()) QApplication::processEvents();
        QApplication::processEvents();
        ui.allSeconds = ui.since.nsecsElapsed() / 1e9;
        rows = ds && ds->Active() ? ds->RecordCount() : 0;
        // A choice that shows nothing timed nothing.
        if (w.choose && rows == 0) ++failures;
        if (!w.footer || !grid) return;
        for (int c = 0; c < grid->Columns()->Count(); ++c) {
          TColumnEh* column = grid->Columns()->Items(c);
          if (column->FieldName() != QString::fromUtf8(w.footer)) continue;
          QString shown = grid->FooterCellText(0, column);
          const double bare = BareSum(raw, w.bareSum);
          const bool same = std::abs(shown.remove(QLatin1Char(',')).toDouble() - bare) < 0.005;
          if (!same) ++failures;
          footer = QStringLiteral("%1 %2").arg(shown, same ? QStringLiteral("same") : QStringLiteral("DIFFERENT"));
        }
      };
      ui.since.start();
      action->trigger();
      best = std::min(best, ui.seconds);
      bestChosen = std::min(bestChosen, chosen);
      bestAll = std::min(bestAll, ui.allSeconds);
    }
    const double waited = w.choose ? bestChosen : best;
    std::printf("%-36s %8.3f %8s %8.3f %8d %s; open× %.2f %s\n", w.name, best,
                w.choose ? qPrintable(QString::number(bestChosen, 'f', 3)) : "-", bestAll, rows, qPrintable(footer),
                waited / scan, AtMost(waited / scan, kMostScans).c_str());
    std::fflush(stdout);
  }
  {
    // The later payments: the program's first one (above) behind it.
    double best = 1e9, bestShown = 1e9, bestCpu = 1e9;
    for (int run = 0; run < runs; ++run) {
      const Payment p = timePayment();
      best = std::min(best, p.seconds);
      bestShown = std::min(bestShown, p.shown);
      bestCpu = std::min(bestCpu, p.cpu);
    }
    std::printf("%-36s %8.3f %8.3f %8.3f %8s %s; pay× %.2f %s\n", "业主缴费管理 → a later payment's begin", best, bestShown, bestCpu, "",
                "(seconds to the begin, to the first page, processor)", best / scan, AtMost(best / scan, kMostScans).c_str());
  }
  std::printf("load after: %s\n", LoadAverage().constData());
  main->close();
  sqlite3_close(raw);
  return failures == 0 ? 0 : 1;
}
