#include "bench/open_counter.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

namespace {

using Fopen_Fn = std::FILE* (*)(const char* path, const char* mode);
using Open_Fn = int (*)(const char* path, int flags, ...);

uint64_t opens = 0;

Fopen_Fn C_Library_Fopen() {
  static const auto real = reinterpret_cast<Fopen_Fn>(dlsym(RTLD_NEXT, "fopen"));
  return real;
}

// The mode is there when the flags create a file; passing it on regardless is
// what the C library's own callers may do.
int Counted_Open(Open_Fn real, const char* path, int flags, va_list rest) {
  ++opens;
  const unsigned mode = va_arg(rest, unsigned);
  return real != nullptr ? real(path, flags, mode) : -1;
}

Open_Fn C_Library_Open(const char* name) {
  return reinterpret_cast<Open_Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// The plug-in's log writers open their files with open (open64 where files
// have 64-bit offsets), which bind here as fopen does.
extern "C" int open(const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  static const Open_Fn real = C_Library_Open("open");
  const int file = Counted_Open(real, path, flags, rest);
  va_end(rest);
  return file;
}

extern "C" int open64(const char* path, int flags, ...) {
  va_list rest;
  va_start(rest, flags);
  static const Open_Fn real = C_Library_Open("open64");
  const int file = Counted_Open(real, path, flags, rest);
  va_end(rest);
  return file;
}

// Exported by the program (it is built with its symbols exported), so that the
// plug-in's fopen binds here.
extern "C" std::FILE* fopen(const char* path, const char* mode) {
  ++opens;
  Fopen_Fn real = C_Library_Fopen();
  return real != nullptr ? real(path, mode) : nullptr;
}

namespace bench {

uint64_t File_Opens() { return opens; }

}  // namespace bench
