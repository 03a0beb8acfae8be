#include "tests/support/sqlite_watch.h"

#include <sqlite3.h>

#include <map>
#include <mutex>
#include <new>

namespace {

std::mutex guard;
std::map<std::string, int> waits;  // refused locks by the file's path
std::function<void(const std::string&)> listener;
std::function<void()> writer;
sqlite3_vfs* real = nullptr;

// A file opened through the layer: the real file follows this header in the same block.
struct WatchedFile {
  sqlite3_file base;
  std::string path;
  sqlite3_io_methods methods;  // the real file's, with the lock watched
  sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
WatchedFile* watched(sqlite3_file* f) { return reinterpret_cast<WatchedFile*>(f); }
sqlite3_file* inner(sqlite3_file* f) { return watched(f)->inner(); }

int watchLock(sqlite3_file* f, int level) {
  const int rc = inner(f)->pMethods->xLock(inner(f), level);
  if (rc == SQLITE_BUSY) {
    std::function<void(const std::string&)> call;
    {
      std::lock_guard<std::mutex> lock(guard);
      ++waits[watched(f)->path];
      call = listener;
    }
    if (call) call(watched(f)->path);
  }
  return rc;
}
int watchClose(sqlite3_file* f) {
  const int rc = inner(f)->pMethods->xClose(inner(f));
  watched(f)->path.~basic_string();
  return rc;
}
int watchRead(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return inner(f)->pMethods->xRead(inner(f), p, n, at); }
int watchWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
  if (!watched(f)->path.empty()) {
    std::function<void()> call;
    {
      std::lock_guard<std::mutex> lock(guard);
      call = writer;
    }
    if (call) call();
  }
  return inner(f)->pMethods->xWrite(inner(f), p, n, at);
}
int watchTruncate(sqlite3_file* f, sqlite3_int64 size) { return inner(f)->pMethods->xTruncate(inner(f), size); }
int watchSync(sqlite3_file* f, int flags) { return inner(f)->pMethods->xSync(inner(f), flags); }
int watchFileSize(sqlite3_file* f, sqlite3_int64* size) { return inner(f)->pMethods->xFileSize(inner(f), size); }
int watchUnlock(sqlite3_file* f, int l) { return inner(f)->pMethods->xUnlock(inner(f), l); }
int watchCheckReserved(sqlite3_file* f, int* out) { return inner(f)->pMethods->xCheckReservedLock(inner(f), out); }
int watchFileControl(sqlite3_file* f, int op, void* arg) { return inner(f)->pMethods->xFileControl(inner(f), op, arg); }
int watchSectorSize(sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); }
int watchDeviceCharacteristics(sqlite3_file* f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); }
int watchShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return inner(f)->pMethods->xShmMap(inner(f), page, size, extend, out);
}
int watchShmLock(sqlite3_file* f, int offset, int n, int flags) { return inner(f)->pMethods->xShmLock(inner(f), offset, n, flags); }
void watchShmBarrier(sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); }
int watchShmUnmap(sqlite3_file* f, int deleteFlag) { return inner(f)->pMethods->xShmUnmap(inner(f), deleteFlag); }

int watchOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  WatchedFile* w = watched(file);
  new (&w->path) std::string(name ? name : "");
  w->base.pMethods = nullptr;
  const int rc = real->xOpen(real, name, w->inner(), flags, outFlags);
  if (rc != SQLITE_OK || !w->inner()->pMethods) {
    w->path.~basic_string();
    return rc;
  }
  sqlite3_io_methods& methods = w->methods;
  methods = *w->inner()->pMethods;
  methods.iVersion = methods.iVersion < 2 ? methods.iVersion : 2;
  if (methods.iVersion >= 2) {
    methods.xShmMap = watchShmMap;
    methods.xShmLock = watchShmLock;
    methods.xShmBarrier = watchShmBarrier;
    methods.xShmUnmap = watchShmUnmap;
  }
  methods.xClose = watchClose;
  methods.xRead = watchRead;
  methods.xWrite = watchWrite;
  methods.xTruncate = watchTruncate;
  methods.xSync = watchSync;
  methods.xFileSize = watchFileSize;
  methods.xLock = watchLock;
  methods.xUnlock = watchUnlock;
  methods.xCheckReservedLock = watchCheckReserved;
  methods.xFileControl = watchFileControl;
  methods.xSectorSize = watchSectorSize;
  methods.xDeviceCharacteristics = watchDeviceCharacteristics;
  w->base.pMethods = &methods;
  return rc;
}

}  // namespace

void WatchSqliteFiles() {
  if (real) return;
  real = sqlite3_vfs_find(nullptr);
  static sqlite3_vfs layer = *real;
  layer.zName = "watched";
  layer.szOsFile = int(sizeof(WatchedFile)) + real->szOsFile;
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
