#include "simhost/process/platform_control.h"

#include "simhost/stand_in_state.h"

#ifdef _WIN32
#include <windows.h>

#include <cstring>
#else
#include <dlfcn.h>
#endif

namespace simhost {

void PlatformControl::Reset() {
  hidden_entry_points.clear();
  boxes.clear();
  looked_up.clear();
  thread_notifications_disabled.clear();
}

namespace {

void* Look_Up(void* module, const char* name, void* (*real)(void*, const char*)) {
  PlatformControl& control = StandIn().platform;
  control.looked_up.emplace_back(name);
  if (control.hidden_entry_points.count(name) != 0) return nullptr;
  return real(module, name);
}

void Record_Box(const void* owner, const char* text, const char* caption, unsigned type) {
  StandIn().platform.boxes.push_back(
      WarningBox{owner, text != nullptr ? text : "", caption != nullptr ? caption : "", type});
}

}  // namespace

#ifdef _WIN32

namespace {

void* Real_Get_Proc_Address(void* module, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

FARPROC WINAPI Sim_GetProcAddress(HMODULE module, LPCSTR name) {
  if (HIWORD(reinterpret_cast<uintptr_t>(name)) == 0) return GetProcAddress(module, name);
  return reinterpret_cast<FARPROC>(Look_Up(module, name, &Real_Get_Proc_Address));
}

int WINAPI Sim_MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  Record_Box(owner, text, caption, type);
  return IDOK;
}

BOOL WINAPI Sim_DisableThreadLibraryCalls(HMODULE module) {
  StandIn().platform.thread_notifications_disabled.push_back(module);
  return TRUE;
}

void Patch_Thunk(IMAGE_THUNK_DATA* thunk, void* replacement) {
  DWORD old;
  VirtualProtect(&thunk->u1.Function, sizeof(thunk->u1.Function), PAGE_READWRITE, &old);
  thunk->u1.Function = reinterpret_cast<uintptr_t>(replacement);
  VirtualProtect(&thunk->u1.Function, sizeof(thunk->u1.Function), old, &old);
}

}  // namespace

void Patch_Plugin_Imports(void* module) {
  auto* base = static_cast<uint8_t*>(module);
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& directory =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (directory.VirtualAddress == 0) return;
  for (auto* import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
       import->Name != 0; ++import) {
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->OriginalFirstThunk);
    auto* functions = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++functions) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const char* name = reinterpret_cast<const char*>(
          reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name);
      if (std::strcmp(name, "GetProcAddress") == 0) {
        Patch_Thunk(functions, reinterpret_cast<void*>(&Sim_GetProcAddress));
      } else if (std::strcmp(name, "MessageBoxA") == 0) {
        Patch_Thunk(functions, reinterpret_cast<void*>(&Sim_MessageBoxA));
      } else if (std::strcmp(name, "DisableThreadLibraryCalls") == 0) {
        Patch_Thunk(functions, reinterpret_cast<void*>(&Sim_DisableThreadLibraryCalls));
      }
    }
  }
}

#else

void Patch_Plugin_Imports(void* /*module*/) {}

namespace {
void* Real_Get_Proc_Address(void* module, const char* name) {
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
  return 1;
}

extern "C" __attribute__((visibility("default"))) int DisableThreadLibraryCalls(void* module) {
  simhost::StandIn().platform.thread_notifications_disabled.push_back(module);
  return 1;
}

namespace simhost {

#endif

}  // namespace simhost
