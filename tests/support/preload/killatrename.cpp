// Loaded before the C library into a test's child process (LD_PRELOAD): the process is killed
// as it is about to rename a file whose path holds the text KILL_AT_RENAME_OF names, as a
// program killed between the steps of a save. Other renames go on as usual. A rename that
// refuses to replace (renameat2) counts as one. Likewise at the removal of a file whose path holds
// the text KILL_AT_REMOVE_OF names (unlink, unlinkat), as a program killed between its last
// steps.
#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace {
void killAtRenameOf(const char* from) {
  const char* part = getenv("KILL_AT_RENAME_OF");
  if (part && *part && from && strstr(from, part)) kill(getpid(), SIGKILL);
}
void killAtRemovalOf(const char* path) {
  const char* part = getenv("KILL_AT_REMOVE_OF");
  if (part && *part && path && strstr(path, part)) kill(getpid(), SIGKILL);
}
}  // namespace

extern "C" int unlink(const char* path) {
  killAtRemovalOf(path);
  using Unlink = int (*)(const char*);
  static Unlink real = reinterpret_cast<Unlink>(dlsym(RTLD_NEXT, "unlink"));
  return real(path);
}

extern "C" int unlinkat(int dir, const char* path, int flags) {
  killAtRemovalOf(path);
  using Unlink = int (*)(int, const char*, int);
  static Unlink real = reinterpret_cast<Unlink>(dlsym(RTLD_NEXT, "unlinkat"));
  return real(dir, path, flags);
}

extern "C" int rename(const char* from, const char* to) {
  killAtRenameOf(from);
  using Rename = int (*)(const char*, const char*);
  static Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
  return real(from, to);
}

extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) {
  killAtRenameOf(from);
  using Rename = int (*)(int, const char*, int, const char*, unsigned int);
  static Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "renameat2"));
  return real(fromDir, from, toDir, to, flags);
}
