#pragma once

// A writer killed inside its transaction: this test program started again (its test
// <Program>PlainWriterChild.Writes, whose body is RunPlainWriter) opens a database file through
// SQLite alone, as another program (an administrator's tool, a script, an older release of this
// one) writes, or with `own` through the program's own layer; it keeps a page cache of `cache`
// pages (0: SQLite's own), so that changed pages reach the file before the commit, runs the
// statements and dies at its `writes`+1-th write into the database file. Each test program
// names the suite after itself (AppPlainWriterChild, ShellPlainWriterChild).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <string>

#include "platform/data/sqlitebackend.h"

#include "tests/support/tool_run.h"

// True when the writer was killed in its write; false (with a failure when it failed) when it
// ended first.
inline bool KillPlainWriter(const QString& file, const QString& sql, int writes, int cache, bool own = false) {
  QProcess writer;
  QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
  e.insert(QStringLiteral("PLAIN_WRITER_FILE"), file);
  e.insert(QStringLiteral("PLAIN_WRITER_SQL"), sql);
  e.insert(QStringLiteral("PLAIN_WRITER_WRITES"), QString::number(writes));
  e.insert(QStringLiteral("PLAIN_WRITER_CACHE"), QString::number(cache));
  e.insert(QStringLiteral("PLAIN_WRITER_OWN"), own ? QStringLiteral("1") : QStringLiteral("0"));
  e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  writer.setProcessEnvironment(e);
  writer.setProcessChannelMode(QProcess::MergedChannels);
  writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=*PlainWriterChild.Writes")});
  if (!EndsWithin(writer, 120000)) {
    ADD_FAILURE() << "the writer did not end within 120000 ms on an idle machine (as its load went); it was killed";
    return false;
  }
  if (writer.exitStatus() == QProcess::CrashExit) return true;
  EXPECT_EQ(writer.exitCode(), 0) << "the write failed: " << writer.readAll().toStdString();
  return false;
}

namespace plain_writer {

inline sqlite3_vfs* below = nullptr;
inline sqlite3_io_methods dying;
inline int (*realWrite)(sqlite3_file*, const void*, int, sqlite3_int64) = nullptr;
inline int writesLeft = 0;

inline int dyingWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  if (writesLeft-- > 0) return realWrite(file, data, amount, offset);
  ::kill(::getpid(), SIGKILL);
  return SQLITE_IOERR_WRITE;
}

inline int dyingOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  const int rc = below->xOpen(below, name, file, flags, outFlags);
  if (rc == SQLITE_OK && (flags & SQLITE_OPEN_MAIN_DB) && file->pMethods) {
    dying = *file->pMethods;
    realWrite = file->pMethods->xWrite;
    dying.xWrite = dyingWrite;
    file->pMethods = &dying;
  }
  return rc;
}

}  // namespace plain_writer

// The writer's side: skipped unless started by KillPlainWriter.
inline void RunPlainWriter() {
  const QByteArray file = qgetenv("PLAIN_WRITER_FILE");
  if (file.isEmpty()) GTEST_SKIP() << "started by the tests of a killed writer";
  using namespace plain_writer;
  below = sqlite3_vfs_find(nullptr);
  static sqlite3_vfs layer = *below;
  layer.zName = "plain-writer-dying";
  layer.xOpen = dyingOpen;
  sqlite3_vfs_register(&layer, 1);
  writesLeft = qEnvironmentVariableIntValue("PLAIN_WRITER_WRITES");
  const bool own = qgetenv("PLAIN_WRITER_OWN") == "1";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, own ? SqliteOwnVfs() : nullptr), SQLITE_OK);
  if (const int cache = qEnvironmentVariableIntValue("PLAIN_WRITER_CACHE"); cache > 0)
    sqlite3_exec(db, ("PRAGMA cache_size=" + std::to_string(cache)).c_str(), nullptr, nullptr, nullptr);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, qgetenv("PLAIN_WRITER_SQL").constData(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}
