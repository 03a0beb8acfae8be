/*
 * Turns a SQLite failure into the Chinese text the clerk reads, chosen by result code and never by
 * SQLite's English sentence. SqliteFailureOf reads a connection's last failure: a journal refusal
 * recorded for one of its files comes first, else the extended code, message and lock-wait outcome
 * go to SqliteFailureText.
 */
#include "platform/data/sqlitefailure.h"

#include <sqlite3.h>

#include "platform/data/sqlitebackend.h"
#include "platform/utf8.h"

namespace {

// Each entry pairs a primary result code with SQLite's own sentence for it, as the header's
// message window uses them.
const SqliteFailureKind kKinds[] = {
    {SQLITE_BUSY, "database is locked"},
    {SQLITE_LOCKED, "database table is locked"},
    {SQLITE_READONLY, "attempt to write a readonly database"},
    {SQLITE_FULL, "database or disk is full"},
    {SQLITE_CORRUPT, "database disk image is malformed"},
    {SQLITE_NOTADB, "file is not a database"},
    {SQLITE_IOERR, "disk I/O error"},
    {SQLITE_CANTOPEN, "unable to open database file"},
    {SQLITE_PROTOCOL, "locking protocol"},
    {SQLITE_NOMEM, "out of memory"},
};

}  // namespace

// `count` is set to the table's length (ten entries) by dividing its byte size.
const SqliteFailureKind* SqliteFailureKinds(int* count) {
  *count = int(sizeof kKinds / sizeof kKinds[0]);
  return kKinds;
}

QString SqliteBesideStartText(bool stopped) {
  return u("另一台电脑正在启动本系统（检查和修复数据文件）") +
         (stopped ? u("，但它的启动已经有一段时间没有进展（那台电脑可能停止响应了）。") : u("。")) +
         u("本次操作没有完成，没有写入任何数据。请等那台电脑启动完毕后再试。");
}

QString SqliteFailureText(int extendedCode, const QString& detail, bool besideStart) {
  // A journal or log the program's own layer would not let SQLite play: the caller's text says
  // what was found beside which file.
  if (extendedCode == kSqliteRefusedByJudge) return detail;
  // The low byte is the primary code, so every extended variant shares its case:
  // SQLITE_BUSY_SNAPSHOT (517) & 0xff gives 5, SQLITE_BUSY.
  switch (extendedCode & 0xff) {
    case SQLITE_LOCKED: return u("数据表正被使用，请稍后再试");
    case SQLITE_BUSY:
      if (besideStart) return SqliteBesideStartText(true);
      return u("数据库正被其他工作站使用，请稍后再试");
    case SQLITE_PROTOCOL: return u("数据库文件的锁一时不能取得，请稍后再试");
    case SQLITE_READONLY: return u("数据库文件只读，不能写入");
    case SQLITE_FULL: return u("磁盘已满，数据未能保存");
    case SQLITE_CORRUPT:
      // A schema SQLite could not take names the object and why: kept, in Chinese.
      if (detail.contains(QLatin1String("malformed database schema"), Qt::CaseInsensitive)) return ChineseFileProblem(detail);
      return u("数据库文件已损坏");
    case SQLITE_NOTADB: return u("不是数据库文件");
    // The whole extended code is compared here, since the mask alone cannot tell memory run out
    // from a disk error.
    case SQLITE_IOERR: return extendedCode == SQLITE_IOERR_NOMEM ? u("内存不足") : u("磁盘读写错误");
    case SQLITE_CANTOPEN: return u("无法打开数据库文件");
    case SQLITE_NOMEM: return u("内存不足");
    default: return detail;
  }
}

QString SqliteFailureOf(sqlite3* db) {
  // A null connection is told as memory run out.
  if (!db) return u("内存不足");
  if (const QString refused = SqliteRefusedJournalOf(db); !refused.isEmpty()) return refused;
  return SqliteFailureText(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)), SqliteWaitGaveUpBesideStart(db));
}
