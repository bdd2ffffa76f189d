// Loading the plug-in the way the host does. Windows: LoadLibrary, which runs
// static initialisation and DllMain; then the import patch. Linux: dlopen,
// which runs static initialisation, then DllMain by name with process attach.
#pragma once

#include <string>

#include "host/abi.h"

namespace simhost {

class PluginModule {
 public:
  explicit PluginModule(const std::string& path);
  ~PluginModule();
  PluginModule(const PluginModule&) = delete;
  PluginModule& operator=(const PluginModule&) = delete;

  bool Loaded() const { return handle_ != nullptr; }
  void* Handle() const { return handle_; }
  void* Export(const char* name) const;

  template <typename Fn>
  Fn Export_As(const char* name) const {
    return reinterpret_cast<Fn>(Export(name));
  }

  // Unloads now: Windows FreeLibrary (DllMain with process detach);
  // Linux DllMain with reason 0, then dlclose. True when the image is gone.
  bool Unload();

 private:
  void* handle_ = nullptr;
  std::string path_;
};

// The plug-in's file: the product, or the test build with its internals export.
std::string Default_Plugin_Path();
std::string Probe_Plugin_Path();

}  // namespace simhost
