#include "tests/support/power_cut.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>

namespace {

// What the disk surely holds of one file.
struct Surely {
  bool present = false;  // false: made and never synced, or not there when first opened
  bool deleted = false;  // deleted since (a deletion is taken as done)
  std::string bytes;
};

std::map<std::string, Surely> files;
int operations = 0;
int cutAt = 0;
sqlite3_vfs* real = nullptr;

bool readWhole(const std::string& path, std::string& out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  out.clear();
  char buffer[1 << 16];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, size_t(n));
  ::close(fd);
  return true;
}

[[noreturn]] void cutThePower() {
  for (const auto& [path, surely] : files) {
    if (surely.deleted) continue;
    if (!surely.present) {
      ::unlink(path.c_str());
      continue;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) continue;
    for (size_t at = 0; at < surely.bytes.size();) {
      const ssize_t n = ::write(fd, surely.bytes.data() + at, surely.bytes.size() - at);
      if (n <= 0) break;
      at += size_t(n);
    }
    ::close(fd);
  }
  ::kill(::getpid(), SIGKILL);
  ::_exit(99);
}

// Counts an operation, and cuts the power before the chosen one is done.
void operation() {
  if (++operations == cutAt) cutThePower();
}

// A file opened through the layer: the real file follows this header in the same block.
struct CutFile {
  sqlite3_file base;
  std::string path;
  sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
CutFile* cutFile(sqlite3_file* f) { return reinterpret_cast<CutFile*>(f); }

sqlite3_io_methods methods;

int cutClose(sqlite3_file* f) {
  CutFile* c = cutFile(f);
  const int rc = c->inner()->pMethods->xClose(c->inner());
  c->path.~basic_string();
  return rc;
}
int cutRead(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return cutFile(f)->inner()->pMethods->xRead(cutFile(f)->inner(), p, n, at); }
int cutWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
  operation();
  return cutFile(f)->inner()->pMethods->xWrite(cutFile(f)->inner(), p, n, at);
}
int cutTruncate(sqlite3_file* f, sqlite3_int64 size) {
  operation();
  return cutFile(f)->inner()->pMethods->xTruncate(cutFile(f)->inner(), size);
}
int cutSync(sqlite3_file* f, int flags) {
  operation();
  CutFile* c = cutFile(f);
  const int rc = c->inner()->pMethods->xSync(c->inner(), flags);
  if (rc == SQLITE_OK && !c->path.empty()) {
    Surely& s = files[c->path];
    s.present = readWhole(c->path, s.bytes);
    s.deleted = false;
  }
  return rc;
}
int cutFileSize(sqlite3_file* f, sqlite3_int64* size) { return cutFile(f)->inner()->pMethods->xFileSize(cutFile(f)->inner(), size); }
int cutLock(sqlite3_file* f, int l) { return cutFile(f)->inner()->pMethods->xLock(cutFile(f)->inner(), l); }
int cutUnlock(sqlite3_file* f, int l) { return cutFile(f)->inner()->pMethods->xUnlock(cutFile(f)->inner(), l); }
int cutCheckReserved(sqlite3_file* f, int* out) { return cutFile(f)->inner()->pMethods->xCheckReservedLock(cutFile(f)->inner(), out); }
int cutFileControl(sqlite3_file* f, int op, void* arg) { return cutFile(f)->inner()->pMethods->xFileControl(cutFile(f)->inner(), op, arg); }
int cutSectorSize(sqlite3_file* f) { return cutFile(f)->inner()->pMethods->xSectorSize(cutFile(f)->inner()); }
int cutDeviceCharacteristics(sqlite3_file* f) {
  // Nothing of what the real file promises about its writes holds through a power cut here.
  return 0;
}

int cutShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return cutFile(f)->inner()->pMethods->xShmMap(cutFile(f)->inner(), page, size, extend, out);
}
int cutShmLock(sqlite3_file* f, int offset, int n, int flags) { return cutFile(f)->inner()->pMethods->xShmLock(cutFile(f)->inner(), offset, n, flags); }
void cutShmBarrier(sqlite3_file* f) { cutFile(f)->inner()->pMethods->xShmBarrier(cutFile(f)->inner()); }
int cutShmUnmap(sqlite3_file* f, int deleteFlag) { return cutFile(f)->inner()->pMethods->xShmUnmap(cutFile(f)->inner(), deleteFlag); }

int cutOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  CutFile* c = cutFile(file);
  new (&c->path) std::string(name ? name : "");
  c->base.pMethods = nullptr;
  if (!c->path.empty() && (!files.count(c->path) || files[c->path].deleted)) {
    Surely& s = files[c->path];
    s.present = readWhole(c->path, s.bytes);
    s.deleted = false;
  }
  const int rc = real->xOpen(real, name, c->inner(), flags, outFlags);
  if (rc != SQLITE_OK || !c->inner()->pMethods) {
    c->path.~basic_string();
    return rc;
  }
  // The log's index (shared memory) passes through as it is: it is built anew after a cut.
  methods = *c->inner()->pMethods;
  methods.iVersion = methods.iVersion < 2 ? methods.iVersion : 2;
  if (methods.iVersion >= 2) {
    methods.xShmMap = cutShmMap;
    methods.xShmLock = cutShmLock;
    methods.xShmBarrier = cutShmBarrier;
    methods.xShmUnmap = cutShmUnmap;
  }
  methods.xClose = cutClose;
  methods.xRead = cutRead;
  methods.xWrite = cutWrite;
  methods.xTruncate = cutTruncate;
  methods.xSync = cutSync;
  methods.xFileSize = cutFileSize;
  methods.xLock = cutLock;
  methods.xUnlock = cutUnlock;
  methods.xCheckReservedLock = cutCheckReserved;
  methods.xFileControl = cutFileControl;
  methods.xSectorSize = cutSectorSize;
  methods.xDeviceCharacteristics = cutDeviceCharacteristics;
  c->base.pMethods = &methods;
  return rc;
}

int cutDelete(sqlite3_vfs*, const char* name, int syncDir) {
  operation();
  const int rc = real->xDelete(real, name, syncDir);
  if (rc == SQLITE_OK && name) files[name].deleted = true;
  return rc;
}

}  // namespace

void CutThePowerAt(int at) {
  cutAt = at;
  if (real) return;
  real = sqlite3_vfs_find(nullptr);
  static sqlite3_vfs layer = *real;
  layer.zName = "powercut";
  layer.szOsFile = int(sizeof(CutFile)) + real->szOsFile;
  layer.xOpen = cutOpen;
  layer.xDelete = cutDelete;
  sqlite3_vfs_register(&layer, 1);
}

int PowerCutOperations() { return operations; }
