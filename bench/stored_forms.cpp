// Bringing the main database into the one stored form per value, on the benches' office (1.2
// million bill rows): how long the start takes for it on a copy of the office's file
//   (a) when every value is already in its form (the checks put back on a file whose checks
//       another tool dropped: every table is read once through the form conditions);
//   (b) when a share of the rows were written by another tool in other forms (dates as
//       '2010-3-1' or day numbers, amounts as text, house codes with a blank): read, rewritten
//       and, where two records would become one, left and listed;
// each beside one plain scan of the bill rows on the same file (the office benches' measure).
//
//   bench_stored_forms [ROWS]    (ROWS: bill rows written in other forms for (b), default 20000)
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/support/load.h"
#include "bench/support/office.h"
#include "bench/support/raw_sqlite.h"
#include "platform/data/upgrade.h"
#include "platform/datafolder.h"
#include "platform/exception.h"
#include "platform/utf8.h"

namespace {

// Drops the file's checks of the stored forms, as a tool that does not know them would.
void dropFormChecks(sqlite3* db) {
  std::vector<QByteArray> names;
  sqlite3_stmt* st = prepare(db, "select name from sqlite_master where type='trigger' and name like '%形式%'");
  while (sqlite3_step(st) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  for (const QByteArray& name : names) exec(db, ("drop trigger \"" + name + "\"").constData());
}

double timedMend(const QString& file, SchemaUpgrade* out) {
  QElapsedTimer t;
  t.start();
  *out = MendDatabaseFile(file, u("kelo"), false);
  return t.elapsed() / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 20000;
  try {
    const QString office = SharedBenchOfficeFolder();
    QTemporaryDir dir;
    const QString copy = dir.filePath(u("kelo.db"));
    if (!QFile::copy(QDir(office).filePath(u("kelo.db")), copy)) throw Exception(u("cannot copy the office's kelo.db"));
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copy.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
      throw Exception(u("cannot open the copy"));
    PlainBillScan(db);  // the file in the page cache for all that follows
    const double scan = PlainBillScan(db);

    // (a) Every value in its form, the checks gone.
    dropFormChecks(db);
    SchemaUpgrade clean;
    const double inForm = timedMend(copy, &clean);

    // (b) Rows written in other forms by a tool without the checks.
    dropFormChecks(db);
    exec(db, "begin");
    const QByteArray spoil =
        "update 收费明细表 set 开始日期 = case rowid % 3 when 0 then substr(开始日期, 1, 5) || ltrim(substr(开始日期, 6, 2), '0') || "
        "'-' || ltrim(substr(开始日期, 9, 2), '0') when 1 then julianday(开始日期) - 2415018.5 else 开始日期 end, "
        "收费金额 = case rowid % 4 when 0 then 收费金额 || '元' when 1 then cast(收费金额 as text) || ' ' else 收费金额 end, "
        "房屋代码 = case rowid % 5 when 0 then 房屋代码 || ' ' else 房屋代码 end "
        "where rowid in (select rowid from 收费明细表 order by rowid limit " +
        QByteArray::number(rows) + ")";
    exec(db, spoil.constData());
    exec(db, "commit");
    sqlite3_close_v2(db);
    SchemaUpgrade spoiled;
    const double brought = timedMend(copy, &spoiled);

    std::printf("stored forms on the benches' office (%s)\n", office.toUtf8().constData());
    std::printf("  one plain scan of the bill rows:            %.3f s\n", scan);
    std::printf("  checks put back, every value in its form:   %.3f s (%.1f scans), %zu values left\n", inForm, inForm / scan,
                clean.left.size());
    std::printf("  checks put back, %d bill rows in other forms: %.3f s (%.1f scans), %zu values left\n", rows, brought,
                brought / scan, spoiled.left.size());
    std::printf("  load: %s\n", LoadAverage().constData());
  } catch (const Exception& e) {
    std::fprintf(stderr, "failed: %s\n", e.message().toUtf8().constData());
    return 1;
  }
  return 0;
}
