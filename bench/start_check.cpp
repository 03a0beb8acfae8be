// The start's check of the office's files (TDm1::PrepareDatabases) on a sound office, as each
// start of the program runs it before the log-in: the files' headers and journals, the main
// file's own objects against its schema script, the objects another tool added, the local and
// chart files. Beside it the baseline: bare SQLite doing the least such a check reads (each
// file opened and its schema table read, the main schema script run once on a database in
// memory and its schema table read).
//
//   bench_start_check [FOLDER]  (default: a temporary folder; a new office is made there)
//
// Each figure is the median processor time of 15 programs, each doing the work once (as a start
// does: nothing of an earlier start is kept in the process), then of 15 checks in a row in one
// process (as the tests run the start case after case, and a restore checks its copy after the
// start): the check in a row is judged, within twice its baseline. The two kinds of program
// alternate, so that the machine's load falls on both alike.
#include <sqlite3.h>

#include "bench/support/load.h"
#include "bench/support/target.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/data/ado.h"
#include "platform/data/sqlitebackend.h"
#include "platform/datafolder.h"
#include "shell/dm.h"

namespace {

constexpr int kRounds = 15;

// The bare reading of the files and the script.
void bareReading() {
  for (const QString& file : TDm1::ProgramDatabaseFiles()) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
      sqlite3_exec(db, "select type, name, tbl_name, sql from sqlite_master", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  sqlite3* memory = nullptr;
  sqlite3_open(":memory:", &memory);
  const QByteArray script = TADOConnection::SchemaScriptFor(QStringLiteral("kelo")).toUtf8();
  sqlite3_exec(memory, script.constData(), nullptr, nullptr, nullptr);
  sqlite3_exec(memory, "select type, name, tbl_name, sql from sqlite_master", nullptr, nullptr, nullptr);
  sqlite3_close(memory);
}

// One piece of work `times` times in this process; prints each one's processor seconds.
int childWork(const QString& what, int times) {
  for (int i = 0; i < times; ++i) {
    const double before = ThreadCpuSeconds();
    if (what == QLatin1String("start")) {
      const TDm1::StartCheck check = TDm1::PrepareDatabases();
      if (!check.problem.isEmpty() || !check.notices.isEmpty()) {
        std::fprintf(stderr, "the start found: %s %s\n", qPrintable(check.problem), qPrintable(check.notices.join(QLatin1Char('\n'))));
        return 1;
      }
    } else {
      bareReading();
    }
    std::printf("%.6f\n", ThreadCpuSeconds() - before);
  }
  return 0;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The figures a child printed, appended to `out`; false when it failed.
bool runChild(const QString& folder, const QString& what, int times, std::vector<double>& out) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), what, QString::number(times), folder});
  if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) return false;
  for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
    if (!line.trimmed().isEmpty()) out.push_back(line.toDouble());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QStringList args = application.arguments();
  if (args.size() == 5 && args[1] == QLatin1String("--child")) {
    SetDataFolder(args[4]);
    return childWork(args[2], args[3].toInt());
  }
  QTemporaryDir scratch;
  const QString folder = args.size() > 1 ? args[1] : scratch.path();
  QDir().mkpath(folder);
  SetDataFolder(folder);
  if (!QFileInfo::exists(TDm1::ProgramDatabaseFiles().first())) {
    const TDm1::StartCheck made = TDm1::PrepareDatabases();
    if (!made.problem.isEmpty()) {
      std::fprintf(stderr, "no office: %s\n", qPrintable(made.problem));
      return 1;
    }
  }
  std::printf("the start's check of a sound office (%s), load %s\n", qPrintable(folder), LoadAverage().constData());
  std::vector<double> starts, bares, startsInRow, baresInRow;
  for (int round = 0; round < kRounds; ++round) {
    if (!runChild(folder, QStringLiteral("start"), 1, starts) || !runChild(folder, QStringLiteral("bare"), 1, bares)) {
      std::fprintf(stderr, "a child failed\n");
      return 1;
    }
  }
  if (!runChild(folder, QStringLiteral("start"), kRounds, startsInRow) || !runChild(folder, QStringLiteral("bare"), kRounds, baresInRow)) {
    std::fprintf(stderr, "a child failed\n");
    return 1;
  }
  const double start = median(starts), bare = median(bares);
  // The first of a row is a start of its own: the rest show what a process keeps.
  startsInRow.erase(startsInRow.begin());
  baresInRow.erase(baresInRow.begin());
  const double startRow = median(startsInRow), bareRow = median(baresInRow);
  std::printf("one start a program:  %.1f ms of processor, baseline %.1f ms, %.2f×\n", start * 1e3, bare * 1e3, start / bare);
  std::printf("starts in a row:      %.1f ms of processor, baseline %.1f ms, %.2f× %s\n", startRow * 1e3, bareRow * 1e3,
              startRow / bareRow, AtMost(startRow / bareRow, 2).c_str());
  std::printf("load at the end %s\n", LoadAverage().constData());
  return 0;
}
