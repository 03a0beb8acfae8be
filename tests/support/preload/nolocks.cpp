// Loaded before the C library into a test's child process (LD_PRELOAD): every file lock is
// refused as a file system without lock support refuses it (ENOLCK), as some shared folders do.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>

namespace {

bool isLock(int cmd) { return cmd == F_SETLK || cmd == F_SETLKW || cmd == F_OFD_SETLK || cmd == F_OFD_SETLKW; }

using Fcntl = int (*)(int, int, ...);

int forward(const char* name, int fd, int cmd, void* arg) {
  if (isLock(cmd)) {
    errno = ENOLCK;
    return -1;
  }
  static Fcntl real = reinterpret_cast<Fcntl>(dlsym(RTLD_NEXT, "fcntl"));
  static Fcntl real64 = reinterpret_cast<Fcntl>(dlsym(RTLD_NEXT, "fcntl64"));
  const Fcntl call = name[5] == '6' && real64 ? real64 : real;
  return call(fd, cmd, arg);
}

}  // namespace

extern "C" int fcntl(int fd, int cmd, ...) {
  va_list ap;
  va_start(ap, cmd);
  void* arg = va_arg(ap, void*);
  va_end(ap);
  return forward("fcntl", fd, cmd, arg);
}

extern "C" int fcntl64(int fd, int cmd, ...) {
  va_list ap;
  va_start(ap, cmd);
  void* arg = va_arg(ap, void*);
  va_end(ap);
  return forward("fcntl64", fd, cmd, arg);
}
