#include "tests/support/sqlite_watch.h"

#include <sqlite3.h>

#include <QThread>

#include <map>
#include <memory>
#include <mutex>
#include <new>

#include "tests/support/modal_watchdog.h"

namespace {

std::mutex guard;
std::map<std::string, int> waits;  // refused locks by the file's path
std::function<void(const std::string&)> listener;
std::function<void()> writer;
std::function<void()> written;
std::function<void()> writeEnded;
sqlite3_vfs* realVfs = nullptr;  // the layer under this one
int realFileSize = 0;  // the real file's block, rounded up for what follows it

// A file opened through the layer is the real file itself (the same block, so every method the
// layer leaves alone is the real one), followed by what the layer keeps of it.
struct Kept {
  std::string path;
  sqlite3_io_methods methods;     // the real file's, with the lock, the write and the close watched
  const sqlite3_io_methods* real;  // the real file's own
  bool mainDatabase = false;      // a database file (not a journal, a log or a temporary file)
  bool writtenSinceLock = false;  // a database file written since it last held a shared lock or none
};
Kept* kept(sqlite3_file* f) { return reinterpret_cast<Kept*>(reinterpret_cast<char*>(f) + realFileSize); }

int watchLock(sqlite3_file* f, int level) {
  const int rc = kept(f)->real->xLock(f, level);
  if (rc == SQLITE_BUSY) {
    std::function<void(const std::string&)> call;
    {
      std::lock_guard<std::mutex> lock(guard);
      ++waits[kept(f)->path];
      call = listener;
    }
    if (call) call(kept(f)->path);
  }
  return rc;
}

std::function<void()> listened(const std::function<void()>& call) {
  std::lock_guard<std::mutex> lock(guard);
  return call;
}

int watchWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
  Kept* k = kept(f);
  if (k->path.empty()) return k->real->xWrite(f, p, n, at);
  if (const auto call = listened(writer)) call();
  const int rc = k->real->xWrite(f, p, n, at);
  if (k->mainDatabase) k->writtenSinceLock = true;
  if (const auto call = listened(written)) call();
  return rc;
}

// SQLite lets a written database file down to a shared lock or none once its write is over: the
// journal was deleted, emptied or closed before (a commit), or played back (a rollback).
int watchUnlock(sqlite3_file* f, int level) {
  Kept* k = kept(f);
  const int rc = k->real->xUnlock(f, level);
  if (rc == SQLITE_OK && level <= SQLITE_LOCK_SHARED && k->writtenSinceLock) {
    k->writtenSinceLock = false;
    if (const auto call = listened(writeEnded)) call();
  }
  return rc;
}

int watchClose(sqlite3_file* f) {
  Kept* k = kept(f);
  const int rc = k->real->xClose(f);
  k->~Kept();
  return rc;
}

int watchOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  const int rc = realVfs->xOpen(realVfs, name, file, flags, outFlags);
  if (rc != SQLITE_OK || !file->pMethods) return rc;
  Kept* k = new (kept(file)) Kept{name ? name : "", *file->pMethods, file->pMethods};
  k->mainDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0;
  k->methods.xLock = watchLock;
  k->methods.xUnlock = watchUnlock;
  k->methods.xWrite = watchWrite;
  k->methods.xClose = watchClose;
  file->pMethods = &k->methods;
  return rc;
}

}  // namespace

void WatchSqliteFiles() {
  if (realVfs) return;
  realVfs = sqlite3_vfs_find(nullptr);
  static sqlite3_vfs layer = *realVfs;
  layer.zName = "watched";
  realFileSize = (realVfs->szOsFile + int(alignof(Kept)) - 1) / int(alignof(Kept)) * int(alignof(Kept));
  layer.szOsFile = realFileSize + int(sizeof(Kept));
  layer.xOpen = watchOpen;
  sqlite3_vfs_register(&layer, 1);
}

int LockWaitsOn(const std::string& fileName) {
  std::lock_guard<std::mutex> lock(guard);
  int n = 0;
  for (const auto& [path, count] : waits)
    if (path.size() >= fileName.size() && path.compare(path.size() - fileName.size(), fileName.size(), fileName) == 0)
      n += count;
  return n;
}

void OnLockWait(std::function<void(const std::string& path)> call) {
  std::lock_guard<std::mutex> lock(guard);
  listener = std::move(call);
}

void OnWrite(std::function<void()> call) {
  std::lock_guard<std::mutex> lock(guard);
  writer = std::move(call);
}

void OnWritten(std::function<void()> call) {
  std::lock_guard<std::mutex> lock(guard);
  written = std::move(call);
}

void OnWriteEnded(std::function<void()> call) {
  std::lock_guard<std::mutex> lock(guard);
  writeEnded = std::move(call);
}

namespace {

struct LockWait {
  int ms;
  std::unique_ptr<TestDeadline> deadline;  // of the statement waiting now
};

std::mutex lockWaitsMutex;
std::map<sqlite3*, std::unique_ptr<LockWait>>& lockWaits() {
  static std::map<sqlite3*, std::unique_ptr<LockWait>> waits;
  return waits;
}

int waitForLock(void* context, int count) {
  auto* wait = static_cast<LockWait*>(context);
  // SQLite counts the calls of one wait from 0.
  if (count == 0 || !wait->deadline) wait->deadline = std::make_unique<TestDeadline>(wait->ms);
  if (wait->deadline->Passed()) return 0;
  QThread::msleep(count < 10 ? 2 : 20);
  return 1;
}

}  // namespace

void WaitForLocksAsTheLoadGoes(sqlite3* db, int ms) {
  std::lock_guard<std::mutex> lock(lockWaitsMutex);
  // A connection closed since may have left its address to this one.
  auto& wait = lockWaits()[db];
  wait = std::make_unique<LockWait>(LockWait{ms, nullptr});
  sqlite3_busy_handler(db, &waitForLock, wait.get());
}
