#include <io.h>
#include <windows.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "platform/platform.h"

namespace platform {

void Disable_Thread_Notifications(void* module) {
  DisableThreadLibraryCalls(static_cast<HMODULE>(module));
}

// GetProcAddress with no module would search the host's own executable.
void* Find_Entry_Point(void* module, const char* name) {
  if (module == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void Show_Warning(const char* text, const char* caption) {
  MessageBoxA(nullptr, text, caption, MB_OK | MB_ICONWARNING);
}

namespace {

// Windows refuses to delete or overwrite a read-only file.
bool Clear_Read_Only(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if ((attributes & FILE_ATTRIBUTE_READONLY) == 0) return true;
  const DWORD cleared = attributes & ~FILE_ATTRIBUTE_READONLY;
  return SetFileAttributesA(path, cleared != 0 ? cleared : FILE_ATTRIBUTE_NORMAL) != 0;
}

}  // namespace

// CopyFileA gives the copy the source's attributes: a read-only source would
// give a copy that the module could never delete again.
bool Copy_File(const char* source, const char* target) {
  if (CopyFileA(source, target, FALSE) == 0) return false;
  return Clear_Read_Only(target);
}

// A copy left read-only (by an older version of the module, or by hand) goes too.
void Delete_File(const char* path) {
  Clear_Read_Only(path);
  std::remove(path);
}

bool Open_File_Size(std::FILE* file, uint64_t& size) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  LARGE_INTEGER bytes{};
  if (handle == INVALID_HANDLE_VALUE || GetFileSizeEx(handle, &bytes) == 0) return false;
  size = static_cast<uint64_t>(bytes.QuadPart);
  return true;
}

// KERNEL32's own calls: the C runtime's _chsize stops at 2 GB.
bool Truncate_File(const char* path, uint64_t size) {
  const HANDLE file =
      CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER end{};
  end.QuadPart = static_cast<LONGLONG>(size);
  const bool cut = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) != 0 && SetEndOfFile(file) != 0;
  CloseHandle(file);
  return cut;
}

bool Is_File(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

namespace {
// Room for a working directory far deeper than MAX_PATH.
constexpr DWORD FULL_PATH_CAPACITY = 1024;
}  // namespace

bool Ini_Path_Usable(const char* path) {
  char full_path[FULL_PATH_CAPACITY];
  const DWORD length = GetFullPathNameA(path, FULL_PATH_CAPACITY, full_path, nullptr);
  return length != 0 && length < FULL_PATH_CAPACITY;
}

// GetPrivateProfileStringA looks for a name without a directory in the
// Windows folder, so the path goes to it resolved against the working
// directory.
void Read_Ini_Text(const char* path, const char* section, const char* key, const char* default_text,
                   char* buffer, uint32_t size) {
  char full_path[FULL_PATH_CAPACITY];
  const DWORD length = GetFullPathNameA(path, FULL_PATH_CAPACITY, full_path, nullptr);
  if (length == 0 || length >= FULL_PATH_CAPACITY) {
    std::snprintf(buffer, size, "%s", default_text);
    return;
  }
  GetPrivateProfileStringA(section, key, default_text, buffer, size, full_path);
}

size_t Narrow_Unit(uint16_t unit, char (&piece)[NARROW_UNIT_BYTES]) {
  static_assert(MB_LEN_MAX <= NARROW_UNIT_BYTES);
  char converted[MB_LEN_MAX];
  std::mbstate_t state{};
  const size_t bytes = std::wcrtomb(converted, static_cast<wchar_t>(unit), &state);
  if (bytes == static_cast<size_t>(-1) || bytes == 0 || bytes > MB_LEN_MAX) return 0;
  std::memcpy(piece, converted, bytes);
  return bytes;
}

namespace {
// FILETIME counts 100-nanosecond steps from 1601-01-01 UTC.
constexpr int64_t FILETIME_STEPS_PER_SECOND = 10000000;
constexpr int64_t FILETIME_SECONDS_BEFORE_1970 = 11644473600;
}  // namespace

// KERNEL32's clock and zone conversion work in 64 bits; the C runtime's time
// and localtime of msvcrt.dll are 32-bit and stop in January 2038.
Moment Clock_Now() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER steps{};
  steps.LowPart = now.dwLowDateTime;
  steps.HighPart = now.dwHighDateTime;
  return static_cast<Moment>(steps.QuadPart / FILETIME_STEPS_PER_SECOND) -
         FILETIME_SECONDS_BEFORE_1970;
}

bool Local_Time(Moment when, CalendarTime& local) {
  if (when < -FILETIME_SECONDS_BEFORE_1970) return false;
  ULARGE_INTEGER steps{};
  steps.QuadPart =
      static_cast<ULONGLONG>(when + FILETIME_SECONDS_BEFORE_1970) * FILETIME_STEPS_PER_SECOND;
  FILETIME universal_file{steps.LowPart, steps.HighPart};
  SYSTEMTIME universal{};
  SYSTEMTIME here{};
  if (!FileTimeToSystemTime(&universal_file, &universal)) return false;
  // The zone's rules for that year, daylight saving included.
  if (!SystemTimeToTzSpecificLocalTime(nullptr, &universal, &here)) return false;
  local = CalendarTime{here.wYear, here.wMonth, here.wDay, here.wHour, here.wMinute, here.wSecond};
  return true;
}

bool Is_Readable(const void* address, size_t size) {
  const auto* cursor = static_cast<const char*>(address);
  const auto* end = cursor + size;
  while (cursor < end) {
    MEMORY_BASIC_INFORMATION region{};
    if (VirtualQuery(cursor, &region, sizeof(region)) == 0) return false;
    if (region.State != MEM_COMMIT) return false;
    const DWORD readable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                           PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    if ((region.Protect & readable) == 0 || (region.Protect & PAGE_GUARD) != 0) return false;
    cursor = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
  }
  return true;
}

}  // namespace platform
