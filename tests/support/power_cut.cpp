#include "tests/support/power_cut.h"

#include <sqlite3.h>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

// What the disk surely holds of one file: its bytes at its last sync (none yet: empty).
struct Content {
  bool synced = false;
  std::string bytes;
};
using ContentPtr = std::shared_ptr<Content>;

// The files the layer knows, by inode; a name the folder's last sync left points at the content
// of the file it named then, which outlives the file's deletion (so that the deletion can be
// undone) and is never taken for a new file that happens to get the inode again.
std::map<ino_t, ContentPtr> files;
std::map<std::string, std::map<std::string, ContentPtr>> folders;  // folder: its durable names
bool active = false;
bool cutting = false;
int operations = 0;
std::string kinds;  // one letter for each operation counted
int cutAt = 0;
sqlite3_vfs* real = nullptr;

template <typename F>
F realFunction(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
int realUnlink(const char* path) {
  static const auto f = realFunction<int (*)(const char*)>("unlink");
  return f(path);
}

bool readWhole(int fd, std::string& out) {
  out.clear();
  char buffer[1 << 16];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(buffer, size_t(n));
    at += n;
  }
}
bool readWhole(const std::string& path, std::string& out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = readWhole(fd, out);
  ::close(fd);
  return ok;
}

std::string absoluteFolderOf(const char* path) {
  std::string p = path ? path : "";
  const size_t slash = p.rfind('/');
  std::string folder = slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : p.substr(0, slash);
  char resolved[PATH_MAX];
  return ::realpath(folder.c_str(), resolved) ? std::string(resolved) : folder;
}

std::string pathOfDescriptor(int fd) {
  char link[64], target[PATH_MAX];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = ::readlink(link, target, sizeof target - 1);
  if (n <= 0) return std::string();
  return std::string(target, size_t(n));
}

// The regular files of a folder by name, with their inodes.
std::map<std::string, ino_t> entriesOf(const std::string& folder) {
  std::map<std::string, ino_t> out;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return out;
  while (const dirent* entry = ::readdir(dir)) {
    struct stat st {};
    const std::string path = folder + "/" + entry->d_name;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) out[entry->d_name] = st.st_ino;
  }
  ::closedir(dir);
  return out;
}

// The first sight of a folder: its names and its files' bytes are taken as on the disk.
void see(const std::string& folder) {
  if (folders.count(folder)) return;
  auto& durable = folders[folder];
  for (const auto& [name, inode] : entriesOf(folder)) {
    ContentPtr& content = files[inode];
    if (!content) {
      content = std::make_shared<Content>();
      content->synced = readWhole(folder + "/" + name, content->bytes);
    }
    durable[name] = content;
  }
}

// A folder's sync: the names it has now are on the disk, each with whatever of its file is.
void folderSynced(const std::string& folder) {
  see(folder);
  auto& durable = folders[folder];
  durable.clear();
  for (const auto& [name, inode] : entriesOf(folder)) {
    ContentPtr& content = files[inode];
    if (!content) content = std::make_shared<Content>();
    durable[name] = content;
  }
}

// A file's sync: its bytes now are on the disk.
void fileSynced(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return;
  const std::string path = pathOfDescriptor(fd);
  if (!path.empty() && path[0] == '/') see(absoluteFolderOf(path.c_str()));
  ContentPtr& content = files[st.st_ino];
  if (!content) content = std::make_shared<Content>();
  std::string bytes;
  if (readWhole(fd, bytes) || (!path.empty() && readWhole(path, bytes))) {
    content->bytes = std::move(bytes);
    content->synced = true;
  }
}

// A name goes away (deleted, or replaced by a rename): a file left without any name is no
// longer the layer's, though its content stays where a durable name points at it. Taken before
// the change, done once it was.
struct NameGoes {
  ino_t inode = 0;
  explicit NameGoes(const char* path) {
    struct stat st {};
    if (active && !cutting && path && ::lstat(path, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink <= 1) inode = st.st_ino;
  }
  int done(int rc) const {
    if (rc == 0 && inode != 0) files.erase(inode);
    return rc;
  }
};

void writeFile(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  for (size_t at = 0; at < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
    if (n <= 0) break;
    at += size_t(n);
  }
  ::close(fd);
}

// Every folder seen is put back to what its last sync left, each name with its file's synced
// bytes; then the process dies.
[[noreturn]] void cutThePower() {
  cutting = true;
  static const auto realRename = realFunction<int (*)(const char*, const char*)>("rename");
  for (const auto& [folder, durable] : folders) {
    // A rename not yet on the disk is undone on the same file, as a file system does: the file
    // keeps its inode (and so its identity) under the name it had.
    for (const auto& [name, content] : durable) {
      for (const auto& [other, inode] : entriesOf(folder)) {
        const auto known = files.find(inode);
        if (other == name || known == files.end() || known->second != content) continue;
        const auto otherDurable = durable.find(other);
        if (otherDurable != durable.end() && otherDurable->second == content) continue;
        realRename((folder + "/" + other).c_str(), (folder + "/" + name).c_str());
        break;
      }
    }
    const auto now = entriesOf(folder);
    for (const auto& [name, inode] : now) {
      const auto found = durable.find(name);
      const auto known = files.find(inode);
      if (found == durable.end() || known == files.end() || known->second != found->second)
        realUnlink((folder + "/" + name).c_str());
    }
    for (const auto& [name, content] : durable) writeFile(folder + "/" + name, content->synced ? content->bytes : std::string());
  }
  ::kill(::getpid(), SIGKILL);
  ::_exit(99);
}

// Counts an operation, and cuts the power before the chosen one is done.
void operation(char kind) {
  if (!active || cutting) return;
  kinds += kind;
  if (++operations == cutAt) cutThePower();
}

// A file opened through the layer: the real file follows this header in the same block.
struct CutFile {
  sqlite3_file base;
  sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
CutFile* cutFile(sqlite3_file* f) { return reinterpret_cast<CutFile*>(f); }

sqlite3_io_methods methods;

int cutClose(sqlite3_file* f) { return cutFile(f)->inner()->pMethods->xClose(cutFile(f)->inner()); }
int cutRead(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return cutFile(f)->inner()->pMethods->xRead(cutFile(f)->inner(), p, n, at); }
int cutWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
  operation('w');
  return cutFile(f)->inner()->pMethods->xWrite(cutFile(f)->inner(), p, n, at);
}
int cutTruncate(sqlite3_file* f, sqlite3_int64 size) {
  operation('t');
  return cutFile(f)->inner()->pMethods->xTruncate(cutFile(f)->inner(), size);
}
// SQLite's syncs reach fsync or fdatasync, which count them.
int cutSync(sqlite3_file* f, int flags) { return cutFile(f)->inner()->pMethods->xSync(cutFile(f)->inner(), flags); }
int cutFileSize(sqlite3_file* f, sqlite3_int64* size) { return cutFile(f)->inner()->pMethods->xFileSize(cutFile(f)->inner(), size); }
int cutLock(sqlite3_file* f, int l) { return cutFile(f)->inner()->pMethods->xLock(cutFile(f)->inner(), l); }
int cutUnlock(sqlite3_file* f, int l) { return cutFile(f)->inner()->pMethods->xUnlock(cutFile(f)->inner(), l); }
int cutCheckReserved(sqlite3_file* f, int* out) { return cutFile(f)->inner()->pMethods->xCheckReservedLock(cutFile(f)->inner(), out); }
int cutFileControl(sqlite3_file* f, int op, void* arg) { return cutFile(f)->inner()->pMethods->xFileControl(cutFile(f)->inner(), op, arg); }
int cutSectorSize(sqlite3_file* f) { return cutFile(f)->inner()->pMethods->xSectorSize(cutFile(f)->inner()); }
int cutDeviceCharacteristics(sqlite3_file*) {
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
  c->base.pMethods = nullptr;
  // The folder is seen before SQLite makes a file in it: such a file is not on the disk until
  // the folder's sync.
  if (name && *name) see(absoluteFolderOf(name));
  const int rc = real->xOpen(real, name, c->inner(), flags, outFlags);
  if (rc != SQLITE_OK || !c->inner()->pMethods) return rc;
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

// The operations on names and syncs of this process, whoever calls them (SQLite, the program,
// the system's libraries): counted, and what they change noted, while the layer is on.
void beforeSync(int fd) {
  if (!active || cutting) return;
  struct stat st {};
  operation(::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) ? 'd' : 's');
}
void afterSync(int fd, int rc) {
  if (!active || cutting || rc != 0) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    const std::string path = pathOfDescriptor(fd);
    if (!path.empty()) folderSynced(path);
  } else if (S_ISREG(st.st_mode)) {
    fileSynced(fd);
  }
}
void beforeNameChange(const char* path, char kind) {
  if (!active || cutting || !path) return;
  see(absoluteFolderOf(path));
  operation(kind);
}

}  // namespace

extern "C" {

int fsync(int fd) {
  static const auto f = realFunction<int (*)(int)>("fsync");
  beforeSync(fd);
  const int rc = f(fd);
  afterSync(fd, rc);
  return rc;
}

int fdatasync(int fd) {
  static const auto f = realFunction<int (*)(int)>("fdatasync");
  beforeSync(fd);
  const int rc = f(fd);
  afterSync(fd, rc);
  return rc;
}

int unlink(const char* path) {
  beforeNameChange(path, 'u');
  const NameGoes goes(path);
  return goes.done(realUnlink(path));
}

int unlinkat(int dirfd, const char* path, int flags) {
  static const auto f = realFunction<int (*)(int, const char*, int)>("unlinkat");
  const bool counted = dirfd == AT_FDCWD && !(flags & AT_REMOVEDIR);
  if (counted) beforeNameChange(path, 'u');
  const NameGoes goes(counted ? path : nullptr);
  return goes.done(f(dirfd, path, flags));
}

int remove(const char* path) {
  static const auto f = realFunction<int (*)(const char*)>("remove");
  struct stat st {};
  const bool counted = path && ::lstat(path, &st) == 0 && !S_ISDIR(st.st_mode);
  if (counted) beforeNameChange(path, 'u');
  const NameGoes goes(counted ? path : nullptr);
  return goes.done(f(path));
}

int rename(const char* from, const char* to) {
  static const auto f = realFunction<int (*)(const char*, const char*)>("rename");
  beforeNameChange(from, 'r');
  if (active && !cutting) see(absoluteFolderOf(to));
  const NameGoes goes(to);
  return goes.done(f(from, to));
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  static const auto f = realFunction<int (*)(int, const char*, int, const char*)>("renameat");
  const bool counted = fromDir == AT_FDCWD && toDir == AT_FDCWD;
  if (counted) beforeNameChange(from, 'r');
  if (counted && active && !cutting) see(absoluteFolderOf(to));
  const NameGoes goes(counted ? to : nullptr);
  return goes.done(f(fromDir, from, toDir, to));
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) {
  static const auto f = realFunction<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
  const bool counted = fromDir == AT_FDCWD && toDir == AT_FDCWD;
  if (counted) beforeNameChange(from, 'r');
  if (counted && active && !cutting) see(absoluteFolderOf(to));
  const NameGoes goes(counted ? to : nullptr);
  return goes.done(f(fromDir, from, toDir, to, flags));
}

int link(const char* from, const char* to) {
  static const auto f = realFunction<int (*)(const char*, const char*)>("link");
  beforeNameChange(to, 'l');
  return f(from, to);
}

}  // extern "C"

void CutThePowerAt(int at, const std::vector<std::string>& seen) {
  cutAt = at;
  active = true;
  for (const std::string& folder : seen) {
    char resolved[PATH_MAX];
    see(::realpath(folder.c_str(), resolved) ? std::string(resolved) : folder);
  }
  if (real) return;
  real = sqlite3_vfs_find(nullptr);
  static sqlite3_vfs layer = *real;
  layer.zName = "powercut";
  layer.szOsFile = int(sizeof(CutFile)) + real->szOsFile;
  layer.xOpen = cutOpen;
  sqlite3_vfs_register(&layer, 1);
}

int PowerCutOperations() { return operations; }

std::string PowerCutOperationKinds() { return kinds; }
