// Loaded before the C library into a test's child process (LD_PRELOAD): the process is killed
// as it is about to rename a file whose path holds the text KILL_AT_RENAME_OF names, as a
// program killed between the steps of a save. Other renames go on as usual. A rename that
// refuses to replace (renameat2) counts as one.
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
}  // namespace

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
