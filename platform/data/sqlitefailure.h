#pragma once

#include <QString>

struct sqlite3;

// What SQLite's refusal of a statement means for the clerk, in Chinese: one routine for every
// path that can show a database error (a save, a payment, a delete, a grid's post, a statistic,
// 数据恢复, 数据备份, the start). The kind is told by SQLite's result code, never by its English
// sentence: a busy or locked file, a read-only file, a full disk, a damaged file, a file that is
// no database, a disk error, a file that cannot be opened, memory run out. Any other refusal
// (a constraint, a key, a statement's own fault) keeps its own text (`detail`), which the
// message window puts in Chinese where it knows it. `besideStart`: the wait for the lock was
// given up beside another seat's start that stopped (SqliteBesideStartMostMs).
QString SqliteFailureText(int extendedCode, const QString& detail, bool besideStart = false);

// What the clerk reads of work not done beside another seat's start, one text wherever it is met:
// `stopped`, a wait given up beside a start that stopped moving on (SqliteSeatWaitCount); else
// work refused while a start is at work (数据恢复, 数据初始化 and 数据整理, which need the office's
// files to themselves).
QString SqliteBesideStartText(bool stopped);

// The same for the last failure of the connection `db` (its result code and sentence, and
// whether its last wait for a lock was given up beside a start).
QString SqliteFailureOf(sqlite3* db);

// The result codes SqliteFailureText puts in Chinese, and SQLite's own sentence of each: the
// message window gives those sentences, wherever they are met, as the routine gives the code.
struct SqliteFailureKind {
  int code;
  const char* sqliteText;
};
const SqliteFailureKind* SqliteFailureKinds(int* count);
