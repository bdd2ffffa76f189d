/*
 * Answers a handful of the plug-in's operating-system calls in place of the system: entry-point
 * look-ups, message boxes, deletions, thread notifications, the clock and local time. These
 * answers follow the fields of the one PlatformControl that StandIn() holds, so a test sets them
 * before the module calls and reads the records there afterwards. On Windows the replacements are
 * written into import tables; on Linux the executable exports functions under the same names. The
 * file limit is kept apart, in file-level variables: Windows counts bytes in a replaced WriteFile,
 * Linux lowers the process's own file-size limit.
 */
#include "simhost/process/platform_control.h"

#include "simhost/process/system_clock.h"
#include "simhost/stand_in_state.h"

#ifdef _WIN32
#include <windows.h>

#include <cstring>
#else
#include <dlfcn.h>
#include <sys/resource.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#endif

namespace simhost {

// Puts every setting back to its default and empties the records. The file limit lives outside the
// object, so clearing members alone would leave it in force.
void PlatformControl::Reset() {
  hidden_entry_points.clear();
  undeletable_files.clear();
  boxes.clear();
  looked_up.clear();
  thread_notifications_disabled.clear();
  thread_calls_answer = ThreadCallsAnswer::AS_WINDOWS;
  thread_calls_answers.clear();
  clock.reset();
  zone.reset();
  local_time_conversions = 0;
  Lift_File_Limit();
}

namespace {

// The name is recorded before the hidden check, so looked_up also holds the names that were
// answered with null. The name is read as a string, which is why the Windows caller sorts out
// ordinals first.
void* Look_Up(void* module, const char* name, void* (*real)(void*, const char*)) {
  PlatformControl& control = StandIn().platform;
  control.looked_up.emplace_back(name);
  if (control.hidden_entry_points.count(name) != 0) return nullptr;
  return real(module, name);
}

// Records the call and gives the answer; module_has_tls: what Windows looks at.
bool Answer_Thread_Calls(const void* module, bool module_has_tls) {
  PlatformControl& control = StandIn().platform;
  // This list and thread_calls_answers grow by one entry per call, so the same index in both
  // belongs to the same call.
  control.thread_notifications_disabled.push_back(module);
  // This is the AS_WINDOWS answer; SUCCESS and FAILURE below override it whatever the module has.
  bool answer = !module_has_tls;
  if (control.thread_calls_answer == ThreadCallsAnswer::SUCCESS) answer = true;
  if (control.thread_calls_answer == ThreadCallsAnswer::FAILURE) answer = false;
  control.thread_calls_answers.push_back(answer);
  return answer;
}

// A null text or caption is stored as an empty string, because a std::string must not be built
// from a null pointer.
void Record_Box(const void* owner, const char* text, const char* caption, unsigned type) {
  StandIn().platform.boxes.push_back(
      WarningBox{owner, text != nullptr ? text : "", caption != nullptr ? caption : "", type});
}

// Paths are compared as plain text: with "a.txt" in the set, "./a.txt" is still deleted. The null
// test comes first because the look-up builds a std::string from the path.
bool Deletion_Refused(const char* path) {
  return path != nullptr && StandIn().platform.undeletable_files.count(path) != 0;
}

}  // namespace

#ifdef _WIN32

namespace {

// Gives the system's function the signature Look_Up takes.
void* Real_Get_Proc_Address(void* module, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

FARPROC WINAPI Sim_GetProcAddress(HMODULE module, LPCSTR name) {
  // A pointer whose high word is zero is an ordinal, not a string: ordinal 17 arrives as the
  // pointer value 0x11, and reading a name there would fault. Such look-ups go straight to the
  // system and are not recorded.
  if (HIWORD(reinterpret_cast<uintptr_t>(name)) == 0) return GetProcAddress(module, name);
  return reinterpret_cast<FARPROC>(Look_Up(module, name, &Real_Get_Proc_Address));
}

// Answers as if OK had been pressed, without opening a window, so nobody has to be there to close
// it.
int WINAPI Sim_MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  Record_Box(owner, text, caption, type);
  return IDOK;
}

BOOL WINAPI Sim_DeleteFileA(LPCSTR path) {
  // A refused path never reaches the system: the file stays, and the caller finds the reason in
  // the last error.
  if (!Deletion_Refused(path)) return DeleteFileA(path);
  SetLastError(ERROR_ACCESS_DENIED);
  return FALSE;
}

// Windows refuses to switch off thread notifications of a module with static
// thread-local storage (a TLS directory): its TLS callbacks need them.
bool Has_Tls_Directory(HMODULE module) {
  if (module == nullptr) return false;
  // A module handle is the address the image is mapped at, so its headers can be read in place:
  // the DOS header's e_lfanew is the offset of the NT headers.
  auto* base = reinterpret_cast<const uint8_t*>(module);
  auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  return nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_TLS].VirtualAddress != 0;
}

// Only records and answers. The system's function is not called even for TRUE, so the module's
// thread notifications go on.
BOOL WINAPI Sim_DisableThreadLibraryCalls(HMODULE module) {
  if (Answer_Thread_Calls(module, Has_Tls_Directory(module))) return TRUE;
  SetLastError(ERROR_MOD_NOT_FOUND);
  return FALSE;
}

// The system clock and zone the module reads, as the test set them.
VOID WINAPI Sim_GetSystemTimeAsFileTime(LPFILETIME now) {
  const std::optional<int64_t>& clock = StandIn().platform.clock;
  if (!clock) return GetSystemTimeAsFileTime(now);
  const uint64_t steps = File_Time_Of(*clock);
  // A FILETIME holds the 64-bit count in two halves: clock 0 gives 116444736000000000, or
  // 0x019DB1DED53E8000, so low is 0xD53E8000 and high 0x019DB1DE.
  now->dwLowDateTime = static_cast<DWORD>(steps);
  now->dwHighDateTime = static_cast<DWORD>(steps >> 32);
}

BOOL WINAPI Sim_SystemTimeToTzSpecificLocalTime(const TIME_ZONE_INFORMATION* zone,
                                                const SYSTEMTIME* universal, LPSYSTEMTIME local) {
  const CivilTime given{universal->wYear,   universal->wMonth,       universal->wDayOfWeek,
                        universal->wDay,    universal->wHour,        universal->wMinute,
                        universal->wSecond, universal->wMilliseconds};
  CivilTime here{};
  // With a test zone set, the zone argument is ignored. Without one the system converts with the
  // caller's arguments, though the call has been counted all the same.
  if (!Local_In_Test_Zone(given, here)) {
    return SystemTimeToTzSpecificLocalTime(const_cast<TIME_ZONE_INFORMATION*>(zone), universal,
                                           local);
  }
  *local = SYSTEMTIME{static_cast<WORD>(here.year),        static_cast<WORD>(here.month),
                      static_cast<WORD>(here.day_of_week), static_cast<WORD>(here.day),
                      static_cast<WORD>(here.hour),        static_cast<WORD>(here.minute),
                      static_cast<WORD>(here.second),      static_cast<WORD>(here.milliseconds)};
  return TRUE;
}

// The page holding the import table may be read-only once the module is loaded, so it is made
// writable for the store and then given its former protection back. VirtualProtect demands
// somewhere to put the previous protection, hence old is passed both times.
void Patch_Thunk(IMAGE_THUNK_DATA* thunk, void* replacement) {
  DWORD old;
  VirtualProtect(&thunk->u1.Function, sizeof(thunk->u1.Function), PAGE_READWRITE, &old);
  thunk->u1.Function = reinterpret_cast<uintptr_t>(replacement);
  VirtualProtect(&thunk->u1.Function, sizeof(thunk->u1.Function), old, &old);
}

// Calls patch(name, thunk) for every import by name of the module.
template <typename Patch>
void For_Each_Import(void* module, Patch patch) {
  auto* base = static_cast<uint8_t*>(module);
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& directory =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  // Without an import directory the address is 0, and the loop would take the image's own headers
  // for descriptors.
  if (directory.VirtualAddress == 0) return;
  for (auto* import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
       import->Name != 0; ++import) {
    // Two parallel arrays: the first still names the imports, the second holds the addresses the
    // loader filled in and the module calls through. They must advance together, or a replacement
    // would land on another function.
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->OriginalFirstThunk);
    auto* functions = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++functions) {
      // An import by ordinal has no name to compare; the loop header still steps both arrays past
      // it.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const char* name = reinterpret_cast<const char*>(
          reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name);
      patch(name, functions);
    }
  }
}

// The bytes disk files may still take while a limit holds; negative: no limit.
int64_t disk_bytes_left = -1;

// The C runtime's WriteFile while the test process has one: a disk file takes
// what is left and the rest of the write fails as on a full disk. Pipes and
// the console are left alone, so the test's own output goes on.
BOOL WINAPI Limited_WriteFile(HANDLE file, LPCVOID data, DWORD size, LPDWORD written,
                              LPOVERLAPPED overlapped) {
  if (disk_bytes_left < 0 || GetFileType(file) != FILE_TYPE_DISK) {
    return WriteFile(file, data, size, written, overlapped);
  }
  // With 10 bytes left, a write of 16 puts in 10, reports 10 as written and fails with
  // ERROR_DISK_FULL. The next write is allowed 0, so WriteFile is not called and it fails with 0
  // written.
  const DWORD allowed =
      static_cast<int64_t>(size) <= disk_bytes_left ? size : static_cast<DWORD>(disk_bytes_left);
  DWORD done = 0;
  if (allowed > 0 && WriteFile(file, data, allowed, &done, overlapped) == 0) return FALSE;
  // Charges what was really written, which may be less than was allowed.
  disk_bytes_left -= done;
  if (written != nullptr) *written = done;
  if (done == size) return TRUE;
  SetLastError(ERROR_DISK_FULL);
  return FALSE;
}

// The process's C runtime (the module's too) reaches the limit once it is patched in.
void Patch_Runtime_WriteFile() {
  // Patching once is enough: the replacement stays in after a limit is lifted, and a negative
  // count makes it pass writes through.
  static bool patched = false;
  if (patched) return;
  patched = true;
  HMODULE runtime = GetModuleHandleA("msvcrt.dll");
  if (runtime == nullptr) return;
  For_Each_Import(runtime, [](const char* name, IMAGE_THUNK_DATA* thunk) {
    if (std::strcmp(name, "WriteFile") == 0) {
      Patch_Thunk(thunk, reinterpret_cast<void*>(&Limited_WriteFile));
    }
  });
}

}  // namespace

// The path goes unused because the count is shared by all disk files. A further call replaces what
// was left rather than adding to it.
void PlatformControl::Limit_File_Growth(const std::string& /*path*/, uint64_t bytes) {
  Patch_Runtime_WriteFile();
  disk_bytes_left = static_cast<int64_t>(bytes);
}

void PlatformControl::Lift_File_Limit() { disk_bytes_left = -1; }

// PluginModule calls this after LoadLibraryA has returned, so calls the module makes while loading
// still reach the system. Imports with other names keep the loader's addresses.
void Patch_Plugin_Imports(void* module) {
  For_Each_Import(module, [](const char* name, IMAGE_THUNK_DATA* functions) {
    if (std::strcmp(name, "GetProcAddress") == 0) {
      Patch_Thunk(functions, reinterpret_cast<void*>(&Sim_GetProcAddress));
    } else if (std::strcmp(name, "MessageBoxA") == 0) {
      Patch_Thunk(functions, reinterpret_cast<void*>(&Sim_MessageBoxA));
    } else if (std::strcmp(name, "DisableThreadLibraryCalls") == 0) {
      Patch_Thunk(functions, reinterpret_cast<void*>(&Sim_DisableThreadLibraryCalls));
    } else if (std::strcmp(name, "GetSystemTimeAsFileTime") == 0) {
      Patch_Thunk(functions, reinterpret_cast<void*>(&Sim_GetSystemTimeAsFileTime));
    } else if (std::strcmp(name, "SystemTimeToTzSpecificLocalTime") == 0) {
      Patch_Thunk(functions, reinterpret_cast<void*>(&Sim_SystemTimeToTzSpecificLocalTime));
    } else if (std::strcmp(name, "WriteFile") == 0) {
      // The module's own appends meet a file limit as the C runtime's writes do.
      Patch_Thunk(functions, reinterpret_cast<void*>(&Limited_WriteFile));
    } else if (std::strcmp(name, "DeleteFileA") == 0) {
      Patch_Thunk(functions, reinterpret_cast<void*>(&Sim_DeleteFileA));
    }
  });
}

#else

void Patch_Plugin_Imports(void* /*module*/) {}

namespace {

// True while unlimited_size holds the limit to put back.
bool file_limited = false;
rlimit unlimited_size{};

// A file that cannot be measured, such as one not yet created, counts as empty, so its limit is
// then just the bytes granted.
uint64_t Size_Of(const std::string& path) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  return error ? 0 : static_cast<uint64_t>(size);
}

}  // namespace

void PlatformControl::Limit_File_Growth(const std::string& path, uint64_t bytes) {
  // The process's own limit is saved only by the first call. A second call would otherwise save
  // the lowered limit, and lifting would restore that.
  if (!file_limited) {
    getrlimit(RLIMIT_FSIZE, &unlimited_size);
    // A write past the limit then fails with EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
  }
  file_limited = true;
  // Starting from the saved limit keeps the hard limit as it was. Only the soft one changes, and a
  // process may raise that again up to the hard one. A file of 300 bytes granted 100 gets a limit
  // of 400.
  rlimit limit = unlimited_size;
  limit.rlim_cur = static_cast<rlim_t>(Size_Of(path) + bytes);
  setrlimit(RLIMIT_FSIZE, &limit);
}

void PlatformControl::Lift_File_Limit() {
  // Reset calls this whether or not a limit was set; without the check it would apply the zeroed
  // unlimited_size and forbid files to grow at all.
  if (!file_limited) return;
  setrlimit(RLIMIT_FSIZE, &unlimited_size);
  file_limited = false;
}

namespace {
void* Real_Get_Proc_Address(void* module, const char* name) {
  // A null handle would make glibc's dlsym search the whole process instead of failing.
  return module != nullptr ? dlsym(module, name) : nullptr;
}
}  // namespace

}  // namespace simhost

// The host executable's own symbols, which the plug-in binds to on Linux.
extern "C" __attribute__((visibility("default"))) void* GetProcAddress(void* module,
                                                                       const char* name) {
  return simhost::Look_Up(module, name, &simhost::Real_Get_Proc_Address);
}

extern "C" __attribute__((visibility("default"))) int MessageBoxA(void* owner, const char* text,
                                                                  const char* caption,
                                                                  unsigned type) {
  simhost::Record_Box(owner, text, caption, type);
  // 1 is the value of IDOK.
  return 1;
}

// The Linux build stands in for the shipped DLL, which has a TLS directory.
extern "C" __attribute__((visibility("default"))) int DisableThreadLibraryCalls(void* module) {
  return simhost::Answer_Thread_Calls(module, true) ? 1 : 0;
}

// The Windows clock and zone calls in Windows' layouts, which the Linux build
// of the module takes from the host process when it supplies them.
struct SimFileTime {
  uint32_t low;
  uint32_t high;
};
struct SimSystemTime {
  uint16_t year, month, day_of_week, day, hour, minute, second, milliseconds;
};
// The module reads and writes these by Windows' offsets: two 4-byte halves, and eight 2-byte
// fields with the day of the week before the day.
static_assert(sizeof(SimFileTime) == 8 && sizeof(SimSystemTime) == 16);

extern "C" __attribute__((visibility("default"))) void GetSystemTimeAsFileTime(SimFileTime* now) {
  const std::optional<int64_t>& clock = simhost::StandIn().platform.clock;
  uint64_t steps = 0;
  if (clock) {
    steps = simhost::File_Time_Of(*clock);
  } else {
    const auto since_1970 = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    // Nanoseconds divided by 100 are file-time steps, added to the count for 1970: one second
    // later is 10000000 steps more.
    steps = simhost::File_Time_Of(0) + static_cast<uint64_t>(since_1970.count() / 100);
  }
  now->low = static_cast<uint32_t>(steps);
  now->high = static_cast<uint32_t>(steps >> 32);
}

// glibc's 64-bit conversion, whatever width this program's own time_t has.
extern "C" struct tm* __localtime64_r(const int64_t* moment, struct tm* local);

extern "C" __attribute__((visibility("default"))) int SystemTimeToTzSpecificLocalTime(
    const void* /*zone*/, const SimSystemTime* universal, SimSystemTime* local) {
  const simhost::CivilTime given{universal->year,   universal->month,       universal->day_of_week,
                                 universal->day,    universal->hour,        universal->minute,
                                 universal->second, universal->milliseconds};
  simhost::CivilTime here{};
  if (!simhost::Local_In_Test_Zone(given, here)) {
    const int64_t moment = simhost::Moment_Of(given);
    std::tm converted{};
    // On failure the caller gets 0 and its local time is left untouched.
    if (__localtime64_r(&moment, &converted) == nullptr) return 0;
    // A tm counts years from 1900 and months from 0, so March 2024 comes as 124 and 2. It has no
    // milliseconds, so those are carried over from the input.
    here = simhost::CivilTime{converted.tm_year + 1900, converted.tm_mon + 1, converted.tm_wday,
                              converted.tm_mday,        converted.tm_hour,    converted.tm_min,
                              converted.tm_sec,         given.milliseconds};
  }
  *local = SimSystemTime{
      static_cast<uint16_t>(here.year),        static_cast<uint16_t>(here.month),
      static_cast<uint16_t>(here.day_of_week), static_cast<uint16_t>(here.day),
      static_cast<uint16_t>(here.hour),        static_cast<uint16_t>(here.minute),
      static_cast<uint16_t>(here.second),      static_cast<uint16_t>(here.milliseconds)};
  return 1;
}

// Deletes as the module's own fallback would, unless the path is refused.
extern "C" __attribute__((visibility("default"))) int DeleteFileA(const char* path) {
  if (simhost::Deletion_Refused(path)) {
    errno = EACCES;
    return 0;
  }
  // std::remove gives 0 for success, the opposite of DeleteFileA.
  return std::remove(path) == 0 ? 1 : 0;
}

namespace simhost {

#endif

}  // namespace simhost
