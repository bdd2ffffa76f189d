#include <windows.h>

#include <cstdio>

#include "platform/platform.h"

namespace platform {

void Disable_Thread_Notifications(void* module) {
  DisableThreadLibraryCalls(static_cast<HMODULE>(module));
}

void* Find_Entry_Point(void* module, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void Show_Warning(const char* text, const char* caption) {
  MessageBoxA(nullptr, text, caption, MB_OK | MB_ICONWARNING);
}

bool Copy_File(const char* source, const char* target) {
  return CopyFileA(source, target, FALSE) != 0;
}

void Delete_File(const char* path) { std::remove(path); }

bool Local_Time(std::time_t when, std::tm& local) {
  const std::tm* converted = std::localtime(&when);
  if (converted == nullptr) return false;
  local = *converted;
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
