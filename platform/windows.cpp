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
// A read-only target is never written over: that is Windows' own rule, and
// the check keeps it where the file system would let the write through.
bool Copy_File(const char* source, const char* target) {
  const DWORD existing = GetFileAttributesA(target);
  if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY) != 0) {
    return false;
  }
  if (CopyFileA(source, target, FALSE) == 0) return false;
  return Clear_Read_Only(target);
}

namespace {

bool Is_Missing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace

// A copy left read-only (by an older version of the module, or by hand) goes
// too. Its attribute is cleared only for the deletion and put back when the
// deletion still fails (a directory that refuses it): a file left behind is
// never left writable by the module.
bool Delete_File(const char* path) {
  if (DeleteFileA(path) != 0 || Is_Missing(GetLastError())) return true;
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return Is_Missing(GetLastError());
  if ((attributes & FILE_ATTRIBUTE_READONLY) == 0 || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return false;
  }
  const DWORD cleared = attributes & ~FILE_ATTRIBUTE_READONLY;
  if (SetFileAttributesA(path, cleared != 0 ? cleared : FILE_ATTRIBUTE_NORMAL) == 0) return false;
  if (DeleteFileA(path) != 0) return true;
  SetFileAttributesA(path, attributes);
  return false;
}

namespace {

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

// Each LF as CR LF, as a text-mode stream writes it, the runs between them
// copied whole; the length of the result. out holds twice the text.
size_t As_Text_Mode(const char* text, size_t length, char* out) {
  size_t stored = 0;
  for (;;) {
    const void* newline = std::memchr(text, '\n', length);
    const size_t run =
        newline != nullptr ? static_cast<size_t>(static_cast<const char*>(newline) - text) : length;
    std::memcpy(out + stored, text, run);
    stored += run;
    if (newline == nullptr) return stored;
    out[stored++] = '\r';
    out[stored++] = '\n';
    text += run + 1;
    length -= run + 1;
  }
}

}  // namespace

bool Append_Line(const char* path, const LinePieces& line, AppendFailure& failure) {
  if (line.count > APPEND_LINE_PIECES || line.length > APPEND_LINE_LIMIT) {
    failure = AppendFailure{false, ERROR_INVALID_PARAMETER, 0, static_cast<uint32_t>(line.length)};
    return false;
  }
  // One buffer for the one write, the newlines as a text-mode stream stores
  // them; the pieces' own lengths bound what is stored.
  char stored[2 * APPEND_LINE_LIMIT];
  size_t taken = 0;
  size_t stored_length = 0;
  for (size_t i = 0; i < line.count; ++i) {
    const LinePiece& piece = line.pieces[i];
    taken += piece.length;
    if (taken > APPEND_LINE_LIMIT) {
      failure = AppendFailure{false, ERROR_INVALID_PARAMETER, 0, static_cast<uint32_t>(taken)};
      return false;
    }
    stored_length += As_Text_Mode(piece.bytes, piece.length, stored + stored_length);
  }
  const DWORD bytes = static_cast<DWORD>(stored_length);
  // Append access alone: the system puts every write at the end of the file,
  // whoever else appends. Shared as the C runtime's fopen shares it.
  const HANDLE file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    failure = AppendFailure{false, GetLastError(), 0, bytes};
    return false;
  }
  DWORD written = 0;
  const bool wrote = WriteFile(file, stored, bytes, &written, nullptr) != 0;
  if (wrote && written == bytes) {
    CloseHandle(file);
    return true;
  }
  failure = AppendFailure{true, wrote ? 0 : GetLastError(), written, bytes};
  // The part the write took is the end of the file: the size less that part
  // is the size before the line. An append-only handle cannot cut the file.
  LARGE_INTEGER size{};
  const bool sized = written > 0 && GetFileSizeEx(file, &size) != 0 && size.QuadPart >= written;
  CloseHandle(file);
  if (sized) Truncate_File(path, static_cast<uint64_t>(size.QuadPart) - written);
  return false;
}

void Describe_Error(uint32_t error, char* text, size_t size) {
  char words[256];
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                error, 0, words, sizeof(words), nullptr);
  // The system's messages end in a period and CR LF.
  while (length > 0 && (words[length - 1] == '\r' || words[length - 1] == '\n' ||
                        words[length - 1] == '.' || words[length - 1] == ' ')) {
    --length;
  }
  if (length == 0) {
    std::snprintf(text, size, "error %lu", static_cast<unsigned long>(error));
    return;
  }
  std::snprintf(text, size, "%.*s", static_cast<int>(length), words);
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

// KERNEL32's clock and zone conversion work in 64 bits; the C runtime's time
// and localtime of msvcrt.dll are 32-bit and stop in January 2038.
ClockSteps Clock_Steps_Now() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  return (static_cast<ClockSteps>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

bool Local_Time(Moment when, CalendarTime& local) {
  if (when < -CLOCK_SECONDS_BEFORE_1970) return false;
  const ClockSteps steps = Steps_Of(when);
  FILETIME universal_file{static_cast<DWORD>(steps), static_cast<DWORD>(steps >> 32)};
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

namespace {

// Committed code: executable and readable, whatever the write and copy bits,
// and no guard page.
bool Is_Code(const MEMORY_BASIC_INFORMATION& region) {
  if (region.State != MEM_COMMIT || (region.Protect & (PAGE_GUARD | PAGE_NOACCESS)) != 0) {
    return false;
  }
  const DWORD access = region.Protect & 0xFF;
  return access == PAGE_EXECUTE_READ || access == PAGE_EXECUTE_READWRITE ||
         access == PAGE_EXECUTE_WRITECOPY;
}

}  // namespace

bool Next_Executable_Region(uintptr_t address, uintptr_t limit, AddressSpan& region) {
  uintptr_t at = address;
  while (at < limit) {
    MEMORY_BASIC_INFORMATION info{};
    if (VirtualQuery(reinterpret_cast<const void*>(at), &info, sizeof(info)) == 0) return false;
    const uintptr_t base = reinterpret_cast<uintptr_t>(info.BaseAddress);
    const uintptr_t end = base + info.RegionSize;
    if (end <= at) return false;
    if (Is_Code(info)) {
      region = AddressSpan{base, end};
      return true;
    }
    at = end;
  }
  return false;
}

bool Read_Own_Memory(const void* address, void* out, size_t size) {
  SIZE_T copied = 0;
  return ReadProcessMemory(GetCurrentProcess(), address, out, size, &copied) != 0 && copied == size;
}

}  // namespace platform
