#include "tests/support/power_cut.h"

#include <sqlite3.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>

namespace {

// What the disk surely holds of one file (kept by its inode, so that a file renamed after its
// sync, such as a copy put in place of the live file, is found under its new name).
struct Surely {
  bool present = false;  // false: made and never synced
  std::string bytes;
};

std::map<ino_t, Surely> files;
std::map<std::string, bool> folders;  // the folders of the files seen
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

ino_t inodeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Every file of the folders seen that the layer knows, under the name it bears now, is put back
// to what the disk surely holds of it.
[[noreturn]] void cutThePower() {
  for (const auto& [folder, seen] : folders) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) continue;
    while (const dirent* entry = ::readdir(dir)) {
      const std::string path = folder + "/" + entry->d_name;
      const auto known = files.find(inodeOf(path));
      if (known == files.end()) continue;
      if (!known->second.present) {
        ::unlink(path.c_str());
        continue;
      }
      const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
      if (fd < 0) continue;
      const std::string& bytes = known->second.bytes;
      for (size_t at = 0; at < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
        if (n <= 0) break;
        at += size_t(n);
      }
      ::close(fd);
    }
    ::closedir(dir);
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
    Surely& s = files[inodeOf(c->path)];
    s.present = readWhole(c->path, s.bytes);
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
  // A file there before is taken as on the disk (the program syncs what it writes itself); one
  // SQLite makes now is not, until it is synced.
  const bool existed = !c->path.empty() && inodeOf(c->path) != 0;
  const int rc = real->xOpen(real, name, c->inner(), flags, outFlags);
  if (rc != SQLITE_OK || !c->inner()->pMethods) {
    c->path.~basic_string();
    return rc;
  }
  if (const ino_t inode = c->path.empty() ? 0 : inodeOf(c->path); inode != 0 && !files.count(inode)) {
    Surely& s = files[inode];
    s.present = existed && readWhole(c->path, s.bytes);
    const size_t slash = c->path.rfind('/');
    folders[slash == std::string::npos ? std::string(".") : c->path.substr(0, slash)] = true;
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

// A deletion is taken as done (its inode is no longer under any name).
int cutDelete(sqlite3_vfs*, const char* name, int syncDir) {
  operation();
  if (name) files.erase(inodeOf(name));
  return real->xDelete(real, name, syncDir);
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
