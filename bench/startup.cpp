// Start to the log-in dialog on a large office, beside what the start cost when it checked the
// whole main database every time, and beside bare SQLite reading what a start reads. A start
// after another program's commit (a plain SQLite connection, not the program's, rewrote one row
// just before) reads every stored value once into its form: it is set beside the start without
// one (the ratio) and beside bare SQLite reading every value of the file's tables, and gives when
// its window showed. Then the
// start after a crash: another program's change in place of some 350 MB of bills killed, its
// journal (without page 1) beside the file; the start proves it on a copy apart, keeps the file
// as found beside it and plays the journal (each of those two steps also timed alone).
//
//   bench_startup [FOLDER [crash|foreign]]  (default /tmp/bench_startup_office; the office is made
//                                     there once; "crash": only the start after a crash;
//                                     "foreign": only the starts with and without another
//                                     program's commit before)
//
// Each start is a fresh process (the program's own start: fonts, application, data folder
// check, data modules, main window) timed from its first instruction until the log-in dialog
// is about to show. "cold" drops the database files from the page cache before each start.
// After the crash each start also gives the moment its first window showed and its peak memory
// (beside a start without a journal, the program's own), and one start is given up with 取消.
#include <sqlite3.h>

#include "bench/support/gui.h"
#include "bench/support/load.h"
#include "bench/support/target.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/app.h"
#include "platform/data/ado.h"
#include "platform/data/sqlitebackend.h"
#include "platform/datafolder.h"
#include "platform/fonts.h"
#include "platform/translations.h"
#include "platform/ui.h"
#include "shell/dm.h"
#include "shell/enter.h"
#include "shell/seats.h"

namespace {

// This process's peak resident memory, in bytes.
qint64 peakMemory() {
  QFile status(u("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
  return 0;
}

// Seconds of processor this process spent so far, all its threads.
double processorSeconds() {
  rusage r{};
  ::getrusage(RUSAGE_SELF, &r);
  return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// When the start's window first showed (seconds since the process began, -1 while it has not),
// and, when `giveUpAfterMs` >= 0, 取消 clicked that long after it showed.
class FirstWindow : public QObject {
 public:
  FirstWindow(const QElapsedTimer& since, int giveUpAfterMs) : since_(since), giveUpAfterMs_(giveUpAfterMs) {
    qApp->installEventFilter(this);
  }
  double shown = -1, clicked = -1;
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* d = qobject_cast<QProgressDialog*>(watched);
    if (!d || event->type() != QEvent::Show || d->objectName() != u("StartWait") || shown >= 0) return false;
    shown = double(since_.nsecsElapsed()) / 1e9;
    if (giveUpAfterMs_ >= 0)
      QTimer::singleShot(giveUpAfterMs_, d, [this, d] {
        if (QPushButton* cancel = d->findChild<QPushButton*>()) {
          clicked = double(since_.nsecsElapsed()) / 1e9;
          cancel->click();
        }
      });
    return false;
  }

 private:
  const QElapsedTimer& since_;
  int giveUpAfterMs_;
};

// Answers every box with OK and stops the process when the log-in dialog is about to show,
// printing the time since the process began, when the first window showed, and the peak memory.
class StopAtLogIn : public BenchDecliningUi {
 public:
  StopAtLogIn(const QElapsedTimer& since, const FirstWindow& window) : since_(since), window_(window) {}
  int messageBox(const MessageRequest&) override { return mrOk; }
  int runModal(QDialog* dialog) override {
    if (qobject_cast<TForm_Enter*>(dialog)) {
      std::printf("%.6f %.6f %lld %.6f\n", double(since_.nsecsElapsed()) / 1e9, window_.shown, peakMemory(), processorSeconds());
      std::fflush(stdout);
      LeaveSeats();
      ::_exit(0);
    }
    return mrCancel;
  }

 private:
  const QElapsedTimer& since_;
  const FirstWindow& window_;
};

int child(int argc, char** argv, QElapsedTimer& since) {
  const QString folder = QString::fromLocal8Bit(argv[2]);
  const QString mode = QString::fromLatin1(argv[3]);
  InstallProgramFonts();
  UseChineseLocaleEnvironment();
  QApplication application(argc, argv);
  app::prepareApplication(application);
  SetDataFolder(folder);
  // The previous release checked the whole main database at every start.
  if (mode == QLatin1String("previous")) SqliteIntegrityProblem(folder + u("/kelo.db"), true);
  const bool giveUp = mode == QLatin1String("giveup");
  FirstWindow window(since, giveUp ? 1500 : -1);
  StopAtLogIn ui(since, window);
  SetUiBackend(&ui);
  app::runProgram(application);
  if (giveUp && window.clicked >= 0) {
    // Seconds from the click to the start's end, and when the window showed.
    std::printf("%.6f %.6f %lld %.6f\n", double(since.nsecsElapsed()) / 1e9 - window.clicked, window.shown, peakMemory(), processorSeconds());
    return 0;
  }
  std::fprintf(stderr, "the log-in dialog was not reached\n");
  return 1;
}

void exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::fprintf(stderr, "%s\n", err ? err : "?");
    std::exit(1);
  }
}

// An office of 2,000 houses in two estates with 4.5 years of bills of 12 items: about
// 1.08 million bill rows, some 300 MB.
void makeOffice(const QString& folder) {
  const QString main = folder + u("/kelo.db");
  if (QFileInfo(main).size() > 100 * 1024 * 1024) return;
  std::printf("making the office in %s (once)...\n", qPrintable(folder));
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  SetDataFolder(folder);
  if (const TDm1::StartCheck check = TDm1::PrepareDatabases(); !check.problem.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(check.problem));
    std::exit(1);
  }
  sqlite3* db = nullptr;
  sqlite3_open(main.toUtf8().constData(), &db);
  exec(db, "BEGIN");
  exec(db,
       "WITH RECURSIVE h(n) AS (SELECT 0 UNION ALL SELECT n+1 FROM h WHERE n<1999) "
       "INSERT INTO 房屋资料 (小区代码, 小区名称, 房屋代码, 楼宇代码, 楼宇名称, 业主名称, 房屋面积, 押金, 零头) "
       "SELECT CASE WHEN n<1000 THEN '0001' ELSE '0002' END, CASE WHEN n<1000 THEN '东区' ELSE '西区' END, "
       "'H'||(n%1000), 'B'||(n%1000/50), (n%1000/50)||'栋', '业主'||n, 80+n%40, 0, 0 FROM h");
  exec(db,
       "WITH RECURSIVE h(n) AS (SELECT 0 UNION ALL SELECT n+1 FROM h WHERE n<1999), "
       "m(k) AS (SELECT 0 UNION ALL SELECT k+1 FROM m WHERE k<44), "
       "i(j) AS (SELECT 0 UNION ALL SELECT j+1 FROM i WHERE j<11) "
       "INSERT INTO 收费明细表 (小区代码, 小区名称, 房屋代码, 楼宇代码, 楼宇名称, 业主名称, 收费名称, 年度, 月份, 开始日期, "
       "单价, 面积或数量, 收费金额, 缴费状态, 备注) "
       "SELECT CASE WHEN n<1000 THEN '0001' ELSE '0002' END, CASE WHEN n<1000 THEN '东区' ELSE '西区' END, "
       "'H'||(n%1000), 'B'||(n%1000/50), (n%1000/50)||'栋', '业主'||n, '收费项目'||j, "
       "CAST(2020 + k/12 AS TEXT), CAST(k%12 + 1 AS TEXT), printf('%04d-%02d-01 00:00:00', 2020 + k/12, k%12 + 1), "
       "1.5, 80+n%40, (80+n%40)*1.5, CASE WHEN k<40 THEN '已缴费' ELSE '未缴费' END, "
       "'自动生成的收费记录，备注留作查看' FROM h, m, i");
  exec(db, "COMMIT");
  sqlite3_close(db);
}

// A start after another program's commit reads every stored value once: at most this many times
// what bare SQLite takes to read every value of the file's tables.
constexpr double kMostOverRows = 3;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// What one start gave: seconds to the log-in dialog (or, given up, from 取消 to its end), to its
// first window (-1: none showed), its peak memory in bytes, the processor seconds of all its
// threads.
struct Started {
  double seconds = 0, window = -1;
  qint64 peak = 0;
  double processor = 0;
};

// One start in a fresh process.
Started startOnceFully(const QString& folder, const char* mode, bool cold) {
  if (cold)
    for (const char* f : {"/kelo.db", "/tongyong.db", "/data/data.db"}) DropFromPageCache(folder + u(f));
  if (QLatin1String(mode) == QLatin1String("foreign")) {
    // Another program's commit: a plain connection of SQLite's own, one row rewritten as it stands.
    sqlite3* other = nullptr;
    if (sqlite3_open_v2((folder + u("/kelo.db")).toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) std::exit(1);
    exec(other, "update 公司信息 set 公司名称 = 公司名称 where rowid = (select min(rowid) from 公司信息)");
    sqlite3_close(other);
  }
  if (QLatin1String(mode) == QLatin1String("unclean")) {
    // A seat's mark that nobody holds: a run that ended without its clean end.
    QFile seats(SeatsFileFor(folder + u("/kelo.db")));
    seats.open(QIODevice::ReadWrite);
    seats.seek(200);
    seats.write("1");
  }
  QProcess p;
  QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
  if (!e.contains(u("QT_QPA_PLATFORM"))) e.insert(u("QT_QPA_PLATFORM"), u("offscreen"));
  p.setProcessEnvironment(e);
  p.start(QCoreApplication::applicationFilePath(), {u("--child"), folder, QString::fromLatin1(mode)});
  p.waitForFinished(900000);
  const QStringList figures = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(u(" "));
  Started s;
  bool ok = figures.size() == 4;
  if (ok) {
    s.seconds = figures[0].toDouble(&ok);
    s.window = figures[1].toDouble();
    s.peak = figures[2].toLongLong();
    s.processor = figures[3].toDouble();
  }
  if (!ok || p.exitCode() != 0) {
    std::fprintf(stderr, "start failed: %s\n", p.readAllStandardError().constData());
    std::exit(1);
  }
  return s;
}

double startOnce(const QString& folder, const char* mode, bool cold) { return startOnceFully(folder, mode, cold).seconds; }

QByteArray digestOf(const QString& path) {
  QFile f(path);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (f.open(QIODevice::ReadOnly)) hash.addData(&f);
  return hash.result();
}

bool copyOver(const QString& from, const QString& to) {
  QFile::remove(to);
  return QFile::copy(from, to);
}

// The office of `folder` copied into `crashed` once, with another program's change in place of
// the bills killed once its journal holds `journalBytes` (or, on a smaller office, once all its
// rows were changed, before its commit); the two files kept aside (".crashed").
void makeCrash(const QString& folder, const QString& crashed, qint64 journalBytes) {
  const QString main = crashed + u("/kelo.db");
  if (QFileInfo::exists(main + u("-journal.crashed"))) return;
  std::printf("making the crash in %s (once)...\n", qPrintable(crashed));
  QDir(crashed).removeRecursively();
  QDir().mkpath(crashed + u("/data"));
  for (const char* f : {"/kelo.db", "/tongyong.db", "/data/data.db"})
    if (!QFile::copy(folder + u(f), crashed + u(f))) std::exit(1);
  // A change of `journalBytes` needs a file half as large again: the bench office's bills fill
  // less. Its copy takes its bills again for later years (committed), as many times as needed,
  // before the change is killed.
  for (int later = 5; QFileInfo(main).size() < journalBytes * 3 / 2; later += 5) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(main.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray grow =
        "BEGIN; INSERT INTO 收费明细表 (小区代码, 小区名称, 房屋代码, 楼宇代码, 楼宇名称, 业主名称, 收费名称, 年度, 月份, 开始日期, "
        "单价, 面积或数量, 收费金额, 缴费状态, 备注) "
        "SELECT 小区代码, 小区名称, 房屋代码, 楼宇代码, 楼宇名称, 业主名称, 收费名称, CAST(年度 + " + QByteArray::number(later) +
        " AS TEXT), 月份, printf('%04d', 年度 + " + QByteArray::number(later) + ") || substr(开始日期, 5), 单价, 面积或数量, 收费金额, "
        "缴费状态, 备注 FROM 收费明细表 WHERE 年度 < '2025'; COMMIT";
    exec(db, grow.constData());
    sqlite3_close(db);
  }
  int done[2];
  if (::pipe(done) != 0) std::exit(1);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(main.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // The bills' texts (their owners' names, an index too) and then the payments' changed in
    // place, each to one of the same length; pages spill into the file before the commit, which
    // never comes.
    sqlite3_exec(db,
                 "PRAGMA cache_size=2; PRAGMA synchronous=OFF; BEGIN; "
                 "update 收费明细表 set 备注=replace(备注, '查看', '察看'), 业主名称=replace(业主名称, '业主', '业户'), "
                 "操作人员=replace(操作人员, '管理员', '管理者'), 收款人=replace(收款人, '管理员', '管理者'); "
                 "update 收费汇总表 set 收款人=replace(收款人, '管理员', '管理者')",
                 nullptr, nullptr, nullptr);
    (void)::write(done[1], "d", 1);
    ::pause();
    ::_exit(0);
  }
  ::close(done[1]);
  ::fcntl(done[0], F_SETFL, O_NONBLOCK);
  char d = 0;
  while (QFileInfo(main + u("-journal")).size() < journalBytes && ::read(done[0], &d, 1) != 1) ::usleep(2000);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  if (!copyOver(main, main + u(".crashed")) || !copyOver(main + u("-journal"), main + u("-journal.crashed"))) std::exit(1);
}

// Puts the crash back: the file and its journal as the kill left them. What a start kept of the
// file as found, before it played the journal, goes, and so do the seats' marks of earlier
// starts (a start of an earlier run that did not end would have the next check the whole file).
void putBackCrash(const QString& crashed) {
  for (const QString& kept : QDir(crashed).entryList({u("kelo-日志前-*.db")}, QDir::Files)) QFile::remove(crashed + u("/") + kept);
  const QString main = crashed + u("/kelo.db");
  QFile::remove(SeatsFileFor(main));
  if (!copyOver(main + u(".crashed"), main) || !copyOver(main + u("-journal.crashed"), main + u("-journal"))) std::exit(1);
}

// Bare SQLite: what the old check read (the whole file) and what a start must read (the
// schema, the company row, the operators), in seconds.
// `processor`, when given, gets the processor seconds of this thread.
double bare(const QString& file, const char* sql, bool cold, double* processor = nullptr) {
  if (cold) DropFromPageCache(file);
  QElapsedTimer t;
  t.start();
  const double from = ThreadCpuSeconds();
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
  if (processor) *processor = ThreadCpuSeconds() - from;
  return double(t.nsecsElapsed()) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer since;
  since.start();
  if (argc >= 4 && QLatin1String(argv[1]) == QLatin1String("--child")) return child(argc, argv, since);
  QCoreApplication application(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u("/tmp/bench_startup_office");
  makeOffice(folder);
  const QString main = folder + u("/kelo.db");
  sqlite3* db = nullptr;
  sqlite3_open_v2(main.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "select count(*) from 收费明细表", -1, &st, nullptr);
  sqlite3_step(st);
  const long long bills = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(db);
  std::printf("office: %s, kelo.db %.0f MB, %lld bill rows\n", qPrintable(folder), double(QFileInfo(main).size()) / 1048576.0,
              bills);

  const bool crashOnly = argc > 2 && QLatin1String(argv[2]) == QLatin1String("crash");
  const bool foreignOnly = argc > 2 && QLatin1String(argv[2]) == QLatin1String("foreign");
  constexpr int kRuns = 5;
  struct Row {
    const char* name;
    const char* mode;
    double warm = 0, cold = 0;
    double window = -1;  // when the start's window showed (median of the warm starts; -1: none)
    double processor = 0;  // processor seconds of the start's threads (median of the warm starts)
  };
  Row rows[] = {{"this release", "start"},
                {"after another program's commit (one row)", "foreign"},
                {"after a run that did not end cleanly", "unclean"},
                {"previous release (whole quick_check at every start)", "previous"}};
  startOnce(folder, "start", false);  // the cache filled once
  for (Row& r : rows) {
    if (crashOnly) break;
    if (foreignOnly && QLatin1String(r.mode) != QLatin1String("start") && QLatin1String(r.mode) != QLatin1String("foreign")) continue;
    std::vector<double> warm, cold, window, processor;
    for (int i = 0; i < kRuns; ++i) {
      const Started s = startOnceFully(folder, r.mode, false);
      warm.push_back(s.seconds);
      window.push_back(s.window);
      processor.push_back(s.processor);
    }
    for (int i = 0; i < kRuns; ++i) cold.push_back(startOnce(folder, r.mode, true));
    r.warm = median(warm);
    r.cold = median(cold);
    r.window = median(window);
    r.processor = median(processor);
  }
  std::vector<double> wholeWarm, wholeCold, readsWarm, readsCold, rowsWarm, rowsCold, rowsProcessor;
  if (!crashOnly) {
    const char* whole = "PRAGMA quick_check";
    const char* reads = "select * from sqlite_master; select * from 公司信息; select * from 权限表 order by 姓名";
    // Every row of every table read once, each column's value counted (what reading every
    // stored value costs SQLite alone).
    QByteArray everyRow;
    {
      sqlite3* db = nullptr;
      sqlite3_open_v2(main.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db,
                         "select m.name, group_concat('count(\"' || replace(c.name, '\"', '\"\"') || '\")', ', ') from sqlite_master m, "
                         "pragma_table_info(m.name) c where m.type = 'table' and m.sql not like 'CREATE VIRTUAL%' and m.name not like 'sqlite%' "
                         "group by m.name",
                         -1, &st, nullptr);
      while (sqlite3_step(st) == SQLITE_ROW)
        everyRow += "select " + QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) + " from \"" +
                    QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).replace("\"", "\"\"") + "\";";
      sqlite3_finalize(st);
      sqlite3_close(db);
    }
    for (int i = 0; i < kRuns; ++i) {
      if (!foreignOnly) {
        wholeCold.push_back(bare(main, whole, true));
        wholeWarm.push_back(bare(main, whole, false));
      }
      readsCold.push_back(bare(main, reads, true));
      readsWarm.push_back(bare(main, reads, false));
      rowsCold.push_back(bare(main, everyRow.constData(), true));
      double processor = 0;
      rowsWarm.push_back(bare(main, everyRow.constData(), false, &processor));
      rowsProcessor.push_back(processor);
  }
  std::printf("start to the log-in dialog, seconds (median of %d starts; load %s)      warm    cold\n", kRuns, LoadAverage().constData());
  for (const Row& r : rows)
    if (r.warm > 0) std::printf("  %-58s %6.3f  %6.3f\n", r.name, r.warm, r.cold);
  std::printf("baseline, bare SQLite in the same run:\n");
  if (!foreignOnly)
    std::printf("  %-58s %6.3f  %6.3f\n", "whole-file PRAGMA quick_check (what every start did)", median(wholeWarm), median(wholeCold));
  std::printf("  %-58s %6.3f  %6.3f\n", "open + schema + company row + operators", median(readsWarm), median(readsCold));
  std::printf("  %-58s %6.3f  %6.3f\n", "every value of every table read (count of each column)", median(rowsWarm), median(rowsCold));
  if (!foreignOnly) {
    std::printf("this release / previous: warm %.2f, cold %.2f\n", rows[0].warm / rows[3].warm, rows[0].cold / rows[3].cold);
    std::printf("this release to the log-in dialog: warm %.3f s %s, cold %.3f s %s\n", rows[0].warm,
                AtMost(rows[0].warm, 0.5, " s").c_str(), rows[0].cold, AtMost(rows[0].cold, 0.5, " s").c_str());
  }
  // After another program's commit: the values read once more, at most kMostOverRows times what
  // bare SQLite takes to read every row, beyond a start without that commit; a start of over a
  // second shows its window within one.
  const Row& foreign = rows[1];
  const double reading = foreign.warm - rows[0].warm;
  std::printf("after another program's commit / this release: warm %.2f, cold %.2f\n", foreign.warm / rows[0].warm,
              foreign.cold / rows[0].cold);
  std::printf("after another program's commit, the values' reading (warm, beyond this release's start): %.3f s = %.2f × every value read %s\n",
              reading, reading / median(rowsWarm), AtMost(reading / median(rowsWarm), kMostOverRows, "×").c_str());
  // The same in processor seconds (the start's threads together; bare SQLite reads in one): on a
  // machine other work keeps busy the clock counts the waits for it too.
  const double readingProcessor = foreign.processor - rows[0].processor;
  std::printf("after another program's commit, processor: the start %.3f s, without the commit %.3f s, the values' reading %.3f s = "
              "%.2f × every value read (%.3f s)\n",
              foreign.processor, rows[0].processor, readingProcessor, readingProcessor / median(rowsProcessor), median(rowsProcessor));
  std::printf("after another program's commit, the start's window at %.3f s of %.3f (warm) %s\n", foreign.window, foreign.warm,
              foreign.warm <= 1 ? "(target: shown within 1 s of a start over 1 s: met, under 1 s)"
              : foreign.window >= 0 && foreign.window <= 1 ? "(target: shown within 1 s of a start over 1 s: met)"
                                                           : "(target: shown within 1 s of a start over 1 s: MISSED)");
  if (foreignOnly) return 0;
  }

  // The start after a crash.
  const QString crashed = folder + u("/crashed");
  makeCrash(folder, crashed, qint64(350) << 20);
  const QString crashedMain = crashed + u("/kelo.db");
  const qint64 journalBytes = QFileInfo(crashedMain + u("-journal.crashed")).size();
  constexpr int kCrashRuns = 3;
  std::vector<double> own, login, window;
  std::vector<double> peaks;
  for (int i = 0; i < kCrashRuns; ++i) {
    // The program's own: the same office without a journal.
    putBackCrash(crashed);
    QFile::remove(crashedMain + u("-journal"));
    own.push_back(double(startOnceFully(crashed, "start", false).peak) / 1048576.0);
    putBackCrash(crashed);
    const Started s = startOnceFully(crashed, "start", false);
    login.push_back(s.seconds);
    window.push_back(s.window);
    peaks.push_back(double(s.peak) / 1048576.0);
  }
  // The two steps of the start after its judging, each alone in the same run: the file as found
  // kept (copied beside it and synced), and SQLite rolling the journal back.
  putBackCrash(crashed);
  std::vector<double> keeping, rollingBack;
  for (int i = 0; i < kCrashRuns; ++i) {
    putBackCrash(crashed);
    QElapsedTimer step;
    step.start();
    QString error;
    const QString kept = crashed + u("/kept-alone.db");
    if (!CopyFileSynced(crashedMain, kept, &error)) std::exit(1);
    keeping.push_back(double(step.nsecsElapsed()) / 1e9);
    QFile::remove(kept);
    step.restart();
    sqlite3* rolled = nullptr;
    sqlite3_open_v2(crashedMain.toUtf8().constData(), &rolled, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(rolled, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    sqlite3_close(rolled);
    rollingBack.push_back(double(step.nsecsElapsed()) / 1e9);
  }
  putBackCrash(crashed);
  const QByteArray fileFound = digestOf(crashedMain), journalFound = digestOf(crashedMain + u("-journal"));
  const Started gaveUp = startOnceFully(crashed, "giveup", false);
  const bool asFound = digestOf(crashedMain) == fileFound && digestOf(crashedMain + u("-journal")) == journalFound;
  std::printf("start after a killed change in place: journal %.0f MB beside kelo.db (median of %d starts, warm; load %s)\n",
              double(journalBytes) / 1048576.0, kCrashRuns, LoadAverage().constData());
  std::printf("  %-58s %6.3f  %s\n", "seconds to the first window", median(window), AtMost(median(window), 0.5, " s").c_str());
  std::printf("  %-58s %6.3f\n", "seconds to the log-in dialog", median(login));
  std::printf("  %-58s %6.3f\n", "of which alone: keeping the file as found (copy, sync), s", median(keeping));
  std::printf("  %-58s %6.3f\n", "of which alone: bare SQLite rolling the journal back, s", median(rollingBack));
  std::printf("  %-58s %6.0f  %s (own + 200)\n", "peak memory, MB", median(peaks), AtMost(median(peaks), median(own) + 200, " MB").c_str());
  std::printf("  %-58s %6.0f\n", "baseline: peak memory of a start without a journal, MB", median(own));
  std::printf("  %-58s %6.3f  %s (window at %.3f)\n", "取消 1.5 s after the window showed: seconds to the end",
              gaveUp.seconds, AtMost(gaveUp.seconds, 1, " s").c_str(), gaveUp.window);
  std::printf("  %-58s %s\n", "the file and its journal after 取消", asFound ? "byte for byte as found" : "CHANGED");
  return 0;
}
