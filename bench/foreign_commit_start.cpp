// The start of a large office after another program committed to its main database (a SQLite
// tool, an import, an older release): TDm1::PrepareDatabases checks the file and its own objects
// and reads every stored value again into its form, since the other program may have written
// with the file's checks switched off. Timed on a copy of the benches' office (or the office in
// FOLDER), the values judged once for each value of a column (the program's way) beside the
// baseline in the same run: every cell judged by its column's condition (the way before).
//
//   bench_foreign_commit_start [FOLDER]   (FOLDER: an office's data folder, only read; default
//                                          the benches' shared office, written on first use)
//
// Each round copies the office's file as the program last left it, commits one change of the
// header's user version through plain SQLite (another program's commit) and times one start
// each way, in turns, so that the machine's load falls on both alike. The figures are the
// medians of the wall times; the start must find the office sound and tell nothing.
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/support/load.h"
#include "bench/support/office.h"
#include "bench/support/target.h"
#include "platform/data/upgrade.h"
#include "platform/datafolder.h"
#include "shell/dm.h"

namespace {

constexpr int kRounds = 3;

// Copies `from` over `to` (removed first); false when it cannot.
bool copyOver(const QString& from, const QString& to) {
  QFile::remove(to);
  return QFile::copy(from, to);
}

// A commit of another program: the header's user version written again as it is.
bool commitElsewhere(const QString& file) {
  sqlite3* db = nullptr;
  bool done = sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
  int version = 0;
  sqlite3_stmt* st = nullptr;
  if (done && sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    version = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  done = done && sqlite3_exec(db, QByteArray("PRAGMA user_version = " + QByteArray::number(version)).constData(), nullptr, nullptr,
                              nullptr) == SQLITE_OK;
  sqlite3_close_v2(db);
  return done;
}

// One start, timed in seconds; negative when it found anything to say.
double timedStart() {
  QElapsedTimer t;
  t.start();
  const TDm1::StartCheck check = TDm1::PrepareDatabases();
  const double seconds = t.elapsed() / 1000.0;
  if (!check.problem.isEmpty() || !check.notices.isEmpty() || check.cancelled) {
    std::fprintf(stderr, "the start found: %s %s\n", qPrintable(check.problem), qPrintable(check.notices.join(QLatin1Char('\n'))));
    return -1;
  }
  return seconds;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QString office = argc > 1 ? QString::fromLocal8Bit(argv[1]) : SharedBenchOfficeFolder();
  QTemporaryDir scratch;
  const QString folder = scratch.filePath(QStringLiteral("office")), left = scratch.filePath(QStringLiteral("as-left.db"));
  QDir().mkpath(folder);
  const QString main = QDir(folder).filePath(QStringLiteral("kelo.db"));
  for (const char* name : {"kelo.db", "tongyong.db"})
    if (QFileInfo::exists(QDir(office).filePath(QString::fromUtf8(name))) &&
        !copyOver(QDir(office).filePath(QString::fromUtf8(name)), QDir(folder).filePath(QString::fromUtf8(name)))) {
      std::fprintf(stderr, "cannot copy %s of %s\n", name, qPrintable(office));
      return 1;
    }
  SetDataFolder(folder);
  // The program's first start on the copy leaves it as the program leaves its office.
  const TDm1::StartCheck first = TDm1::PrepareDatabases();
  if (!first.problem.isEmpty() || !copyOver(main, left)) {
    std::fprintf(stderr, "the office cannot be started: %s\n", qPrintable(first.problem));
    return 1;
  }
  std::printf("the start after another program's commit, office %s (%.0f MB), load %s\n", qPrintable(office),
              QFileInfo(main).size() / 1e6, LoadAverage().constData());
  std::vector<double> once, everyCell;
  for (int round = 0; round < kRounds; ++round) {
    for (const bool judgedOnce : {round % 2 == 0, round % 2 != 0}) {
      if (!copyOver(left, main) || !commitElsewhere(main)) {
        std::fprintf(stderr, "cannot make another program's commit on the copy\n");
        return 1;
      }
      StoredFormsJudgedOncePerValue = judgedOnce;
      const double seconds = timedStart();
      if (seconds < 0) return 1;
      (judgedOnce ? once : everyCell).push_back(seconds);
      std::printf("  round %d, %s: %.2f s\n", round + 1, judgedOnce ? "each value once" : "every cell", seconds);
    }
  }
  const double now = median(once), before = median(everyCell);
  std::printf("each value judged once: %.2f s, baseline every cell judged: %.2f s, %.2f× %s\n", now, before, now / before,
              AtMost(now / before, 0.5).c_str());
  std::printf("load at the end %s\n", LoadAverage().constData());
  return 0;
}
