// Linux stand-in for the Windows services. The stand-in host process may supply
// DisableThreadLibraryCalls, GetProcAddress and MessageBoxA itself (exported from
// its executable), exactly as a patched import table does on Windows; without
// them the module falls back to dlsym and standard error.
// A 64-bit time_t in the i386 build as well, so that the clock outlives 2038.
#define _TIME_BITS 64
#define _FILE_OFFSET_BITS 64

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/platform.h"

// The system clock and zone calls of the Windows build, in Windows' layouts,
// taken when the host process supplies them too (the stand-in host does, so
// that a test can set the clock and the zone on either build); otherwise the
// C library's clock and zone.
struct SystemFileTime {
  uint32_t low;  // 100-nanosecond steps since 1601-01-01 UTC
  uint32_t high;
};
struct SystemCalendarTime {
  uint16_t year, month, day_of_week, day, hour, minute, second, milliseconds;
};
static_assert(sizeof(SystemFileTime) == 8 && sizeof(SystemCalendarTime) == 16);

extern "C" {
__attribute__((weak)) int DisableThreadLibraryCalls(void* module);
__attribute__((weak)) void* GetProcAddress(void* module, const char* name);
__attribute__((weak)) int MessageBoxA(void* owner, const char* text, const char* caption,
                                      unsigned type);
__attribute__((weak)) void GetSystemTimeAsFileTime(SystemFileTime* now);
__attribute__((weak)) int SystemTimeToTzSpecificLocalTime(const void* zone,
                                                          const SystemCalendarTime* universal,
                                                          SystemCalendarTime* local);
__attribute__((weak)) int DeleteFileA(const char* path);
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
  // As the Windows build's copy: a read-only target is never written over
  // (here, where the owner's write permission alone would not stop root).
  struct stat existing {};
  if (stat(target, &existing) == 0 && (existing.st_mode & S_IWUSR) == 0) return false;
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

// The stand-in host may answer the deletion itself, as it does on Windows
// through the module's import of DeleteFileA.
bool Delete_File(const char* path) {
  const bool deleted = DeleteFileA != nullptr ? DeleteFileA(path) != 0 : std::remove(path) == 0;
  struct stat status {};
  // Nothing there: no such file, or a file where a folder of the path should be.
  return deleted || (lstat(path, &status) != 0 && (errno == ENOENT || errno == ENOTDIR));
}

// The pieces have the layout of the gathering write's own records (checked
// here), so they go to it as they are, with no copy into records of its type;
// only the system call reads them.
static_assert(sizeof(LinePiece) == sizeof(iovec) &&
              offsetof(LinePiece, bytes) == offsetof(iovec, iov_base) &&
              offsetof(LinePiece, length) == offsetof(iovec, iov_len));

bool Append_Line(const char* path, const LinePieces& line, AppendFailure& failure) {
  const size_t length = line.length;
  if (line.count > APPEND_LINE_PIECES || length > APPEND_LINE_LIMIT) {
    failure = AppendFailure{false, EFBIG, 0, static_cast<uint32_t>(length)};
    return false;
  }
  // O_APPEND: every write goes to the end of the file, whoever else appends.
  const int file = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (file < 0) {
    failure = AppendFailure{false, static_cast<uint32_t>(errno), 0, static_cast<uint32_t>(length)};
    return false;
  }
  const ssize_t written =
      writev(file, reinterpret_cast<const iovec*>(line.pieces), static_cast<int>(line.count));
  if (written == static_cast<ssize_t>(length)) {
    close(file);
    return true;
  }
  // A write that fails takes nothing. One that takes only part (a full disk,
  // a file-size limit) leaves the offset just past its own bytes, wherever the
  // end of the file was: that is where the cut goes.
  failure = AppendFailure{true, 0, 0, static_cast<uint32_t>(length)};
  if (written < 0) {
    failure.error = static_cast<uint32_t>(errno);
  } else {
    failure.taken = static_cast<uint32_t>(written);
    const off_t end = lseek(file, 0, SEEK_CUR);
    if (end >= written) ftruncate(file, end - written);
  }
  close(file);
  return false;
}

void Describe_Error(uint32_t error, char* text, size_t size) {
  char own[256];
  // The GNU strerror_r gives its text, in own or a static one of its own.
  const char* words = strerror_r(static_cast<int>(error), own, sizeof(own));
  if (words == nullptr || words[0] == '\0') {
    std::snprintf(text, size, "error %u", static_cast<unsigned>(error));
    return;
  }
  std::snprintf(text, size, "%s", words);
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

namespace {

constexpr int64_t SECONDS_PER_DAY = 86400;

// The UTC calendar time of a moment, as FileTimeToSystemTime gives it.
bool Universal_Calendar_Of(Moment when, SystemCalendarTime& universal) {
  int64_t days = when / SECONDS_PER_DAY;
  int64_t seconds = when % SECONDS_PER_DAY;
  if (seconds < 0) {
    seconds += SECONDS_PER_DAY;
    --days;
  }
  // Days since 1970-01-01 to the proleptic Gregorian calendar, in eras of 400 years.
  const int64_t shifted = days + 719468;
  const int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
  const int64_t day_of_era = shifted - era * 146097;
  const int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int64_t month_index = (5 * day_of_year + 2) / 153;
  const int64_t day = day_of_year - (153 * month_index + 2) / 5 + 1;
  const int64_t month = month_index < 10 ? month_index + 3 : month_index - 9;
  const int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  if (year < 1601 || year > 30827) return false;
  universal = SystemCalendarTime{static_cast<uint16_t>(year),
                                 static_cast<uint16_t>(month),
                                 static_cast<uint16_t>(((days % 7) + 11) % 7),
                                 static_cast<uint16_t>(day),
                                 static_cast<uint16_t>(seconds / 3600),
                                 static_cast<uint16_t>(seconds / 60 % 60),
                                 static_cast<uint16_t>(seconds % 60),
                                 0};
  return true;
}

}  // namespace

namespace {

// The C library's clock, where the host process supplies none.
ClockSteps C_Library_Clock_Steps() {
  std::timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return Steps_Of(static_cast<Moment>(now.tv_sec)) + static_cast<ClockSteps>(now.tv_nsec / 100);
}

}  // namespace

ClockSteps Clock_Steps_Now() {
  if (GetSystemTimeAsFileTime == nullptr) return C_Library_Clock_Steps();
  SystemFileTime now;  // filled by the call
  GetSystemTimeAsFileTime(&now);
  return (static_cast<ClockSteps>(now.high) << 32) | now.low;
}

// The reentrant form reads the zone once, where localtime looks at the zone
// file again on every call while TZ is unset.
bool Local_Time(Moment when, CalendarTime& local) {
  if (SystemTimeToTzSpecificLocalTime != nullptr) {
    SystemCalendarTime universal{};
    SystemCalendarTime here{};
    if (!Universal_Calendar_Of(when, universal)) return false;
    if (SystemTimeToTzSpecificLocalTime(nullptr, &universal, &here) == 0) return false;
    local = CalendarTime{here.year, here.month, here.day, here.hour, here.minute, here.second};
    return true;
  }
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
