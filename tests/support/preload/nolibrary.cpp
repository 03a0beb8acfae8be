// Loaded before the C library into a test's child process (LD_PRELOAD): a library whose file name
// holds the text NO_LIBRARY names cannot be opened (dlopen), and a function named exactly
// NO_FUNCTION is not found in any library (dlsym), as on a computer without that library or with
// another version of it. Every other library and function is found as usual.
#include <dlfcn.h>
#include <stdlib.h>
#include <string.h>

#include <initializer_list>

namespace {
bool named(const char* variable, const char* name, bool exactly) {
  const char* given = getenv(variable);
  if (!given || !*given || !name) return false;
  return exactly ? strcmp(given, name) == 0 : strstr(name, given) != nullptr;
}

using Dlsym = void* (*)(void*, const char*);
Dlsym realDlsym() {
  static Dlsym real = [] {
    for (const char* version : {"GLIBC_2.34", "GLIBC_2.2.5"})
      if (void* found = dlvsym(RTLD_NEXT, "dlsym", version)) return reinterpret_cast<Dlsym>(found);
    return Dlsym(nullptr);
  }();
  return real;
}
}  // namespace

extern "C" void* dlopen(const char* file, int flags) {
  if (named("NO_LIBRARY", file, false)) return nullptr;
  using Dlopen = void* (*)(const char*, int);
  static Dlopen real = reinterpret_cast<Dlopen>(realDlsym()(RTLD_NEXT, "dlopen"));
  return real(file, flags);
}

extern "C" void* dlsym(void* library, const char* name) {
  if (named("NO_FUNCTION", name, true)) return nullptr;
  return realDlsym()(library, name);
}
