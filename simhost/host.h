// One stand-in host: the host image of a chosen build, the checking heap, the
// host records, the command table and the loaded plug-in, driven through the
// framework's exports in the host's order.
#pragma once

#include <memory>
#include <string>

#include "simhost/contract/command_table_model.h"
#include "simhost/contract/host_records_model.h"
#include "simhost/process/extension_library.h"
#include "simhost/process/host_image.h"
#include "simhost/process/plugin_module.h"
#include "simhost/scripts/request_script_destroy.h"
#include "simhost/stand_in_state.h"

namespace simhost {

// What the host refuses the plug-in, counted from the host's start (before
// the plug-in is loaded): for sweeps of every allocation.
struct HostFaults {
  uint64_t fail_allocation = 0;        // the plug-in's nth allocation gets no block; 0: none
  uint64_t fail_allocations_from = 0;  // the nth and every later one get none; 0: none
  bool ini_loads_fail = false;         // Load_Host_Ini answers no handle
};

struct HostOptions {
  HostImageLayout image = Layout_For_Build(0);
  uint32_t table_size = 816;
  uint32_t table_version = 174;
  std::string plugin_path = Default_Plugin_Path();
  std::string map_name = "Glasswater";
  HostFaults faults;
};

// The framework's exports, by the host's calling conventions.
using DllMain_Fn = int(HOST_STDCALL*)(void* module, uint32_t reason, void* reserved);
using Orvex_Plugin_Load_Fn = void(HOST_CDECL*)(void* extension, void* config, void* session,
                                               void* unread, void* plugin_info);
using Orvex_Check_Version_Fn = bool(HOST_CDECL*)(void* unread, void* version_info);
using Set_Script_Commands_Fn = bool(HOST_CDECL*)(void** table_variable);
using Request_Destroy_Fn = void(HOST_CDECL*)(void* script);
using Set_Request_Destroy_Func_Fn = void(HOST_CDECL*)(Request_Destroy_Fn callback);
using Orvex_Plugin_Unload_Fn = void(HOST_CDECL*)();
using Create_Script_Fn = void*(HOST_CDECL*)(const char* name);
using Orvex_Chat_Hook_Fn = void(HOST_CDECL*)(int player_id, int type, const uint16_t* message,
                                             int receiver);

class Host {
 public:
  // Resets the stand-in's state (StandIn().Reset()), lays out the host image,
  // loads the extension library and then the plug-in (static initialisation
  // and DllMain).
  explicit Host(HostOptions options = {});
  // Unloads the plug-in if it is still loaded.
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The framework's calls, in the host's order.
  void Plugin_Load();
  bool Check_Version();
  void Set_Destroy_Callback(Request_Destroy_Fn callback = &Request_Script_Destroy);
  bool Set_Commands();
  // All four in order; the result is Set_Script_Commands'.
  bool Start();
  // Orvex_Plugin_Unload, then the module is unloaded (static finalisation).
  void Unload();

  // Calls the unload export only, leaving the module loaded.
  void Plugin_Unload();

  const HostOptions& Options() const { return options_; }
  PluginModule& Plugin() { return *plugin_; }
  CommandTableModel& Table() { return table_; }
  HostRecordsModel& Records() { return records_; }
  void* Extension_Module() const { return extension_; }
  ExtensionLibrary& Extension() { return *extension_library_; }

 private:
  HostOptions options_;
  HostRecordsModel records_;
  CommandTableModel table_;
  std::unique_ptr<ExtensionLibrary> extension_library_;  // outlives the plug-in
  void* extension_ = nullptr;
  std::unique_ptr<PluginModule> plugin_;
  bool unloaded_ = false;
};

}  // namespace simhost
