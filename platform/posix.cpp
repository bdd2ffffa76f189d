// Linux stand-in for the Windows services. The stand-in host process may supply
// DisableThreadLibraryCalls, GetProcAddress and MessageBoxA itself (exported from
// its executable), exactly as a patched import table does on Windows; without
// them the module falls back to dlsym and standard error.
// A 64-bit time_t in the i386 build as well, so that the clock outlives 2038.
#define _TIME_BITS 64
#define _FILE_OFFSET_BITS 64

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "platform/platform.h"

extern "C" {
__attribute__((weak)) int DisableThreadLibraryCalls(void* module);
__attribute__((weak)) void* GetProcAddress(void* module, const char* name);
__attribute__((weak)) int MessageBoxA(void* owner, const char* text, const char* caption,
                                      unsigned type);
}

namespace platform {

namespace {
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_ICONWARNING = 0x30;
}  // namespace

void Disable_Thread_Notifications(void* module) {
  if (DisableThreadLibraryCalls != nullptr) DisableThreadLibraryCalls(module);
}

void* Find_Entry_Point(void* module, const char* name) {
  if (GetProcAddress != nullptr) return GetProcAddress(module, name);
  return module != nullptr ? dlsym(module, name) : nullptr;
}

void Show_Warning(const char* text, const char* caption) {
  if (MessageBoxA != nullptr) {
    MessageBoxA(nullptr, text, caption, MB_OK | MB_ICONWARNING);
    return;
  }
  std::fprintf(stderr, "[%s] %s\n", caption, text);
}

bool Copy_File(const char* source, const char* target) {
  std::FILE* in = std::fopen(source, "rb");
  if (in == nullptr) return false;
  std::FILE* out = std::fopen(target, "wb");
  if (out == nullptr) {
    std::fclose(in);
    return false;
  }
  // As the Windows build makes it: the copy never read-only, whatever the source.
  struct stat status {};
  bool ok = fstat(fileno(out), &status) == 0 && fchmod(fileno(out), status.st_mode | S_IWUSR) == 0;
  char chunk[4096];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof(chunk), in)) > 0) {
    if (std::fwrite(chunk, 1, got, out) != got) ok = false;
  }
  std::fclose(in);
  if (std::fclose(out) != 0) ok = false;
  return ok;
}

void Delete_File(const char* path) { std::remove(path); }

bool Open_File_Size(std::FILE* file, uint64_t& size) {
  struct stat status {};
  if (fstat(fileno(file), &status) != 0) return false;
  size = static_cast<uint64_t>(status.st_size);
  return true;
}

bool Truncate_File(const char* path, uint64_t size) {
  return truncate(path, static_cast<off_t>(size)) == 0;
}

bool Is_File(const char* path) {
  struct stat status {};
  return stat(path, &status) == 0 && !S_ISDIR(status.st_mode);
}

// The reader opens the path as it is given.
bool Ini_Path_Usable(const char* /*path*/) { return true; }

// glibc's wcrtomb would follow the process's locale (UTF-8 as often as not),
// giving several bytes per unit and Unicode line breaks such as U+0085 and
// U+2028 in their UTF-8 form; msvcrt's "C" locale maps the units 0x00 to 0xFF
// onto themselves and has nothing for the rest.
size_t Narrow_Unit(uint16_t unit, char (&piece)[NARROW_UNIT_BYTES]) {
  if (unit > 0xFF) return 0;
  piece[0] = static_cast<char>(unit);
  return 1;
}

static_assert(sizeof(std::time_t) == 8, "the clock must outlive January 2038");

Moment Clock_Now() { return static_cast<Moment>(std::time(nullptr)); }

// The reentrant form reads the zone once, where localtime looks at the zone
// file again on every call while TZ is unset.
bool Local_Time(Moment when, CalendarTime& local) {
  const std::time_t moment = static_cast<std::time_t>(when);
  std::tm converted{};
  if (localtime_r(&moment, &converted) == nullptr) return false;
  local = CalendarTime{converted.tm_year + 1900, converted.tm_mon + 1, converted.tm_mday,
                       converted.tm_hour,        converted.tm_min,     converted.tm_sec};
  return true;
}

bool Is_Readable(const void* address, size_t size) {
  // Reading our own memory through the kernel reports a fault as an error.
  char scratch[64];
  const auto* cursor = static_cast<const char*>(address);
  while (size > 0) {
    const size_t step = size < sizeof(scratch) ? size : sizeof(scratch);
    iovec local{scratch, step};
    iovec remote{const_cast<char*>(cursor), step};
    if (process_vm_readv(getpid(), &local, 1, &remote, 1, 0) != static_cast<ssize_t>(step)) {
      return false;
    }
    cursor += step;
    size -= step;
  }
  return true;
}

}  // namespace platform
