// Loaded before the C library into a test's child process (LD_PRELOAD): a library whose file name
// holds the text NO_LIBRARY names cannot be opened (dlopen), and a function named exactly
// NO_FUNCTION is not found in any library (dlsym), as on a computer without that library or with
// another version of it. Every other library and function is found as usual.
//
// dlsym is called by whoever wraps a function to find the next definition of it (RTLD_NEXT): the
// sanitizers' runtime, loaded before this library, looks up every function it wraps so, dlopen
// among them, while it starts and before its own memory is set up. Two things follow:
// - RTLD_NEXT means "after the object that called dlsym", which the C library reads from its return
//   address. The dlsym here jumps to the C library's with its caller's return address in place
//   (a call would put this library's there, and the runtime's dlopen would then skip the one here).
// - What runs inside that dlsym runs before the runtime is ready: this library is built without
//   the sanitizers' checks (tests/CMakeLists.txt), and compares its texts itself (the C library's
//   string routines are among those the runtime wraps).
#include <dlfcn.h>
#include <stdlib.h>

#include <initializer_list>

namespace {
bool sameText(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

bool holds(const char* text, const char* part) {
  for (; *text; ++text) {
    const char* t = text;
    const char* p = part;
    while (*p && *t == *p) ++t, ++p;
    if (!*p) return true;
  }
  return false;
}

bool named(const char* variable, const char* name, bool exactly) {
  const char* given = getenv(variable);
  if (!given || !*given || !name) return false;
  return exactly ? sameText(given, name) : holds(name, given);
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

void* foundNowhere(void*, const char*) { return nullptr; }
}  // namespace

extern "C" void* dlopen(const char* file, int flags) {
  if (named("NO_LIBRARY", file, false)) return nullptr;
  using Dlopen = void* (*)(const char*, int);
  static Dlopen real = reinterpret_cast<Dlopen>(realDlsym()(RTLD_NEXT, "dlopen"));
  return real(file, flags);
}

// The dlsym that a call of dlsym(library, name) is to go on to: none for the hidden function.
extern "C" __attribute__((visibility("hidden"), used)) Dlsym nolibraryDlsymFor(const char* name) {
  return named("NO_FUNCTION", name, true) ? foundNowhere : realDlsym();
}

#if defined(__x86_64__)
// dlsym(library, name): asks nolibraryDlsymFor(name) with the arguments kept, then jumps to the
// routine it gave, the caller's return address still on top of the stack. On entry the stack is
// 8 bytes off a 16-byte boundary; the two arguments kept and 8 bytes more put the call on one.
asm(R"(
    .text
    .globl dlsym
    .type dlsym, @function
dlsym:
    .cfi_startproc
    pushq %rdi
    .cfi_adjust_cfa_offset 8
    pushq %rsi
    .cfi_adjust_cfa_offset 8
    subq $8, %rsp
    .cfi_adjust_cfa_offset 8
    movq %rsi, %rdi
    call nolibraryDlsymFor
    addq $8, %rsp
    .cfi_adjust_cfa_offset -8
    popq %rsi
    .cfi_adjust_cfa_offset -8
    popq %rdi
    .cfi_adjust_cfa_offset -8
    jmp *%rax
    .cfi_endproc
    .size dlsym, .-dlsym
)");
#else
// Elsewhere a plain call: RTLD_NEXT is then looked for after this library, whoever asked.
extern "C" void* dlsym(void* library, const char* name) { return nolibraryDlsymFor(name)(library, name); }
#endif
