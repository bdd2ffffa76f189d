#include "bench/open_counter.h"

#include <dlfcn.h>

#include <cstdio>

namespace {

using Fopen_Fn = std::FILE* (*)(const char* path, const char* mode);

uint64_t opens = 0;

Fopen_Fn C_Library_Fopen() {
  static const auto real = reinterpret_cast<Fopen_Fn>(dlsym(RTLD_NEXT, "fopen"));
  return real;
}

}  // namespace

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
