// Journal search benchmark on the benches' office (bench/support/office.*, the statistics
// bench's shape: about 677,000 payments). Each search is run through the journal window's own
// search (JournalQueryCondition and RunJournalQuery on the window's query: the text index for
// patterns of three characters or more, the rows read into the list) and beside it, in the same
// run, as the bare LIKE statement of the same search through the SQLite API on a connection of
// its own (every column of every matching row stepped through). The bench checks that both
// give the same payments in the same order. The bare LIKE is timed twice: as written (SQLite
// walks the index of payment times for its ORDER BY) and reading the table through ("not
// indexed", then sorted); the faster counts. Each is run BENCH_RUNS times (default 6); the best
// run counts. Printed: the bare statements' plans once, then per search: seconds, bare
// seconds, the rows, and a line ending `like× R` (the window's seconds over the bare LIKE's;
// at most 0.1 is the goal for indexed patterns), and the load before and after.
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

#include "bench/support/office.h"
#include "bench/support/raw_sqlite.h"
#include "billing/jiaofeiguanli.h"
#include "platform/data/ado.h"
#include "platform/data/jet.h"
#include "platform/data/sqlquote.h"
#include "platform/datafolder.h"
#include "shell/dm.h"
#include "shell/loginstate.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  OfficeShape shape;
  shape.firstYear = 2009;
  const QString folder = OpenBenchOffice(shape);
  const int runs = qEnvironmentVariableIntValue("BENCH_RUNS") > 1 ? qEnvironmentVariableIntValue("BENCH_RUNS") : 6;
  auto load = [] {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').mid(0, 3).join(' ') : QByteArray("?");
  };
  std::printf("load before: %s\n", load().constData());

  sqlite3* raw = nullptr;
  check(sqlite3_open_v2(qPrintable(QDir(folder).filePath(QStringLiteral("kelo.db"))), &raw, SQLITE_OPEN_READONLY, nullptr), raw);
  RegisterJetFunctions(raw);
  {
    sqlite3_stmt* st = prepare(raw, "select count(*) from 收费汇总表");
    sqlite3_step(st);
    std::printf("%d payments\n", sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
  }

  struct Search {
    const char* name;
    const char* field;
    QString JournalQuery::*text;
    const char* pattern;
  };
  const Search searches[] = {
      {"house code 03-1202", "房屋代码", &JournalQuery::house, "03-1202"},
      {"house code part 5-30", "房屋代码", &JournalQuery::house, "5-30"},
      {"owner 业主123", "业主名称", &JournalQuery::owner, "业主123"},
      {"owner 住户77", "业主名称", &JournalQuery::owner, "住户77"},
      {"short house code 03 (scan)", "房屋代码", &JournalQuery::house, "03"},
  };
  TForm_shoufeimingxibiao journal;
  std::printf("%-30s %9s %9s %7s %s\n", "search", "seconds", "bare", "rows", "ratio");
  int failures = 0;
  for (const Search& s : searches) {
    JournalQuery query;
    query.*s.text = u(s.pattern);
    double best = 1e9, bestBare = 1e9;
    QStringList ours, bare;
    for (int run = 0; run < runs; ++run) {
      QElapsedTimer t;
      t.start();
      RunJournalQuery(journal.q_sfhzb, JournalQueryCondition(query));
      best = std::min(best, t.elapsed() / 1000.0);
      ours.clear();
      for (journal.q_sfhzb->First(); !journal.q_sfhzb->Eof(); journal.q_sfhzb->Next())
        ours << journal.q_sfhzb->FieldByName(u("房屋代码"))->AsString() + u("|") +
                    journal.q_sfhzb->FieldByName(u("缴费时间"))->AsString() + u("|") +
                    journal.q_sfhzb->FieldByName(u("收费项目"))->AsString();
      // The bare statement: the search's LIKE over the payments, every column stepped through.
      const QString where = u(" where ") + u(s.field) + u(" like ") + SqlQuote::Like(u(s.pattern), true, true) +
                            SqlQuote::LikeEscape() + u(" order by 缴费时间,房屋代码,收费项目");
      const QByteArray sql = (u("select * from 收费汇总表") + (run % 2 ? u(" not indexed") : QString()) + where).toUtf8();
      if (run < 2 && &s == &searches[0]) {
        std::printf("  plan of the bare LIKE%s:\n", run % 2 ? " read through" : "");
        sqlite3_stmt* plan = prepare(raw, (QByteArray("explain query plan ") + sql).constData());
        while (sqlite3_step(plan) == SQLITE_ROW)
          std::printf("    %s\n", reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
        sqlite3_finalize(plan);
      }
      t.restart();
      sqlite3_stmt* st = prepare(raw, sql.constData());
      const int columns = sqlite3_column_count(st);
      QList<QByteArray> keys;
      int house = -1, time = -1, item = -1;
      for (int i = 0; i < columns; ++i) {
        const QByteArray name = sqlite3_column_name(st, i);
        if (name == "房屋代码") house = i;
        if (name == "缴费时间") time = i;
        if (name == "收费项目") item = i;
      }
      qint64 bytes = 0;
      int rc;
      while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) bytes += sqlite3_column_bytes(st, i);
        keys << QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, house))) + "|" +
                    QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, time))) + "|" +
                    QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, item)));
      }
      check(rc, raw);
      sqlite3_finalize(st);
      bestBare = std::min(bestBare, t.elapsed() / 1000.0);
      bare.clear();
      for (const QByteArray& k : keys) bare << QString::fromUtf8(k);
    }
    // The window shows dates in the short form; compare the order by house and item only,
    // and the count.
    auto shape = [](const QStringList& rows) {
      QStringList out;
      for (const QString& r : rows) out << r.section(QLatin1Char('|'), 0, 0) + u("|") + r.section(QLatin1Char('|'), 2, 2);
      return out;
    };
    const bool same = shape(ours) == shape(bare);
    if (!same) ++failures;
    std::printf("%-30s %9.4f %9.4f %7lld %s; like× %.3f\n", s.name, best, bestBare, static_cast<long long>(ours.size()),
                same ? "same" : "DIFFERENT", best / bestBare);
    std::fflush(stdout);
  }
  journal.q_sfhzb->Close();
  std::printf("load after: %s\n", load().constData());
  sqlite3_close(raw);
  return failures == 0 ? 0 : 1;
}
