#include "simhost/process/plugin_module.h"

#include <cstdio>

#include "simhost/process/module_symbols.h"
#include "simhost/process/platform_control.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

// AddressSanitizer as g++ announces it, and as clang does.
#if defined(__SANITIZE_ADDRESS__)
#define SIMHOST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SIMHOST_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(SIMHOST_ADDRESS_SANITIZER)
#include <sanitizer/lsan_interface.h>
#endif

namespace simhost {

namespace {
constexpr uint32_t DLL_ATTACH = 1;
constexpr uint32_t DLL_DETACH = 0;
using DllMain_Fn = int(HOST_STDCALL*)(void*, uint32_t, void*);
}  // namespace

std::string Default_Plugin_Path() { return STILLMARK_PLUGIN_PATH; }
std::string Probe_Plugin_Path() { return STILLMARK_PROBE_PLUGIN_PATH; }

PluginModule::PluginModule(const std::string& path) : path_(path) {
#ifdef _WIN32
  handle_ = LoadLibraryA(path.c_str());
  if (handle_ == nullptr) {
    std::fprintf(stderr, "simhost: cannot load %s (error %lu)\n", path.c_str(), GetLastError());
    return;
  }
  Patch_Plugin_Imports(handle_);
#else
  {
#if defined(SIMHOST_ADDRESS_SANITIZER)
    // The module's private C++ runtime takes its emergency exception pool from
    // the C heap while loading and never returns it; once the module is
    // unloaded nothing refers to it. Its blocks in the host heap are checked
    // by the checking heap instead.
    __lsan::ScopedDisabler runtime_pool_is_not_a_leak;
#endif
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  if (handle_ == nullptr) {
    std::fprintf(stderr, "simhost: cannot load %s: %s\n", path.c_str(), dlerror());
    return;
  }
  // The Windows loader calls DllMain itself; here the host does it by name.
  if (auto dll_main = Export_As<DllMain_Fn>("DllMain")) dll_main(handle_, DLL_ATTACH, nullptr);
#endif
}

PluginModule::~PluginModule() { Unload(); }

void* PluginModule::Export(const char* name) const { return Module_Export(handle_, name); }

bool PluginModule::Unload() {
  if (handle_ == nullptr) return true;
#ifdef _WIN32
  FreeLibrary(static_cast<HMODULE>(handle_));
  handle_ = nullptr;
  return GetModuleHandleA(path_.c_str()) == nullptr;
#else
  if (auto dll_main = Export_As<DllMain_Fn>("DllMain")) dll_main(handle_, DLL_DETACH, nullptr);
  dlclose(handle_);
  handle_ = nullptr;
  void* still = dlopen(path_.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (still != nullptr) {
    dlclose(still);
    return false;
  }
  return true;
#endif
}

}  // namespace simhost
