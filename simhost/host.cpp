/*
 * Brings up the simulated host around one plug-in and takes it down again. The constructor resets
 * the shared StandIn() state, arms the requested faults and loads the plug-in. Start then makes
 * the four opening calls through the plug-in's exports, and Unload or the destructor ends the
 * session.
 */
#include "simhost/host.h"

#include "simhost/stand_in_state.h"

namespace simhost {

namespace {
constexpr int UNREAD_ARGUMENT_PATTERN = 0x0BADF00D;
}

Host::Host(HostOptions options)
    : options_(std::move(options)), table_(options_.table_size, options_.table_version) {
  // The reset comes first so that it cannot wipe the faults, which must be armed before the
  // plug-in loads and starts allocating.
  StandIn().Reset();
  StandIn().heap.Fail_Allocation(options_.faults.fail_allocation);
  StandIn().heap.Fail_Allocations_From(options_.faults.fail_allocations_from);
  if (options_.faults.ini_loads_fail) StandIn().ini_files.Fail_Loads();
  records_.Set_Map_Name(options_.map_name);
  Lay_Out_Host_Image(options_.image);
  extension_library_ = std::make_unique<ExtensionLibrary>();
  extension_ = extension_library_->Handle();
  plugin_ = std::make_unique<PluginModule>(options_.plugin_path);
  if (plugin_->Loaded() && plugin_->Export("Create_Script") != nullptr) {
    StandIn().attached_scripts.Bind(*plugin_);
  } else {
    StandIn().attached_scripts.Unbind();
  }
}

Host::~Host() {
  if (!unloaded_) Unload();
}

void Host::Plugin_Load() {
  auto load = plugin_->Export_As<Orvex_Plugin_Load_Fn>("Orvex_Plugin_Load");
  load(extension_, records_.host_config, records_.host_session,
       reinterpret_cast<void*>(UNREAD_ARGUMENT_PATTERN), records_.plugin_info);
}

bool Host::Check_Version() {
  auto check = plugin_->Export_As<Orvex_Check_Version_Fn>("Orvex_Check_Version");
  return check(reinterpret_cast<void*>(UNREAD_ARGUMENT_PATTERN), records_.version_info);
}

void Host::Set_Destroy_Callback(Request_Destroy_Fn callback) {
  plugin_->Export_As<Set_Request_Destroy_Func_Fn>("Set_Request_Destroy_Func")(callback);
}

bool Host::Set_Commands() {
  return plugin_->Export_As<Set_Script_Commands_Fn>("Set_Script_Commands")(
      table_.Pointer_Variable());
}

bool Host::Start() {
  Plugin_Load();
  Check_Version();
  Set_Destroy_Callback();
  return Set_Commands();
}

void Host::Plugin_Unload() { plugin_->Export_As<Orvex_Plugin_Unload_Fn>("Orvex_Plugin_Unload")(); }

void Host::Unload() {
  if (unloaded_) return;
  // Set first, so a second Unload or the destructor finds nothing left to do.
  unloaded_ = true;
  if (!plugin_->Loaded()) {
    StandIn().attached_scripts.Unbind();
    return;
  }
  // The game ends before the framework unloads its plug-ins: the host destroys
  // every script it still holds.
  StandIn().attached_scripts.Destroy_All();
  // The unload export runs once the scripts are gone, but before the module is unloaded and its
  // code goes away.
  Plugin_Unload();
  StandIn().attached_scripts.Unbind();
  plugin_->Unload();
}

}  // namespace simhost
