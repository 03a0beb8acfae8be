// Loaded before the C library into a test's child process (LD_PRELOAD): every file whose path
// holds the text ONE_INODE_FOR names is shown under inode 1 by stat and statx, as a folder of a
// network share may show its files, so that a file made anew looks like the file it replaced to
// whoever compares the numbers the file system gives. SQLite's own calls, and files asked about by
// descriptor, see the real numbers: SQLite keeps its locks by them and takes a file whose name
// leads elsewhere for one moved away (a share keeps its locks its own way).
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

namespace {
bool calledFromSqlite(const void* caller) {
  Dl_info info{};
  return dladdr(caller, &info) && info.dli_fname && strstr(info.dli_fname, "libsqlite3");
}

bool shownAsOne(const char* path, const void* caller) {
  const char* part = getenv("ONE_INODE_FOR");
  return part && *part && path && strstr(path, part) && !calledFromSqlite(caller);
}

template <class Real>
Real realOf(const char* name) {
  return reinterpret_cast<Real>(dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" int stat(const char* path, struct stat* st) {
  static const auto real = realOf<int (*)(const char*, struct stat*)>("stat");
  const int rc = real(path, st);
  if (rc == 0 && shownAsOne(path, __builtin_return_address(0))) st->st_ino = 1;
  return rc;
}

extern "C" int stat64(const char* path, struct stat64* st) {
  static const auto real = realOf<int (*)(const char*, struct stat64*)>("stat64");
  const int rc = real(path, st);
  if (rc == 0 && shownAsOne(path, __builtin_return_address(0))) st->st_ino = 1;
  return rc;
}

extern "C" int lstat(const char* path, struct stat* st) {
  static const auto real = realOf<int (*)(const char*, struct stat*)>("lstat");
  const int rc = real(path, st);
  if (rc == 0 && shownAsOne(path, __builtin_return_address(0))) st->st_ino = 1;
  return rc;
}

extern "C" int lstat64(const char* path, struct stat64* st) {
  static const auto real = realOf<int (*)(const char*, struct stat64*)>("lstat64");
  const int rc = real(path, st);
  if (rc == 0 && shownAsOne(path, __builtin_return_address(0))) st->st_ino = 1;
  return rc;
}

extern "C" int fstatat(int dir, const char* path, struct stat* st, int flags) {
  static const auto real = realOf<int (*)(int, const char*, struct stat*, int)>("fstatat");
  const int rc = real(dir, path, st, flags);
  if (rc == 0 && shownAsOne(path, __builtin_return_address(0))) st->st_ino = 1;
  return rc;
}

extern "C" int fstatat64(int dir, const char* path, struct stat64* st, int flags) {
  static const auto real = realOf<int (*)(int, const char*, struct stat64*, int)>("fstatat64");
  const int rc = real(dir, path, st, flags);
  if (rc == 0 && shownAsOne(path, __builtin_return_address(0))) st->st_ino = 1;
  return rc;
}

extern "C" int statx(int dir, const char* path, int flags, unsigned int mask, struct statx* st) {
  static const auto real = realOf<int (*)(int, const char*, int, unsigned int, struct statx*)>("statx");
  const int rc = real(dir, path, flags, mask, st);
  if (rc == 0 && shownAsOne(path, __builtin_return_address(0))) {
    st->stx_ino = 1;
    st->stx_mask &= ~unsigned(STATX_BTIME);
    st->stx_btime = {};
  }
  return rc;
}
