// The framework's entry points into the module, in the order the host calls
// them. Each does the module-level part itself and hands the rest to the
// scripts' registry, the start-up or the activity handlers.
#include "plugin/exports.h"

#include "host/host_build.h"
#include "host/plugin_identity.h"
#include "idle/activity_hooks.h"
#include "platform/platform.h"
#include "plugin/startup.h"
#include "plugin/status_line.h"
#include "scripts/script_factory.h"

namespace {
constexpr uint32_t DLL_PROCESS_ATTACH = 1;
}  // namespace

int HOST_STDCALL DllMain(void* module, uint32_t reason, void* /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) {
    platform::Disable_Thread_Notifications(module);
    if (HostBuild == HOST_BUILD_NONE) Bind_Host_Build();
  }
  return 1;
}

void HOST_CDECL Orvex_Plugin_Load(void* extension, HostConfig* config, HostSession* session,
                                  void* /*unread*/, PluginInfo* info) {
  Assign_Host_String(info->display_name, PLUGIN_DISPLAY_NAME);
  Assign_Host_String(info->version, PLUGIN_VERSION);
  extension_module = extension;
  host_config = config;
  host_session = session;
}

bool HOST_CDECL Orvex_Check_Version(void* /*unread*/, VersionInfo* info) {
  Assign_Host_String(info->framework_version, "2.0.2");
  info->flag = 0;
  return true;
}

bool HOST_CDECL Set_Script_Commands(HostCommandTable** table) {
  // No table at all is refused like a table of the wrong size.
  commands = table != nullptr ? *table : nullptr;
  if (commands == nullptr) {
    command_table_accepted = false;
    return false;
  }
  command_table_accepted =
      commands->size == HOST_COMMAND_TABLE_SIZE && commands->version == HOST_COMMAND_TABLE_VERSION;
  if (!command_table_accepted) {
    Write_Refused_Table_Line(commands->size, commands->version);
    return false;
  }
  Start_Up_Plugin();
  return true;
}

void HOST_CDECL Set_Request_Destroy_Func(Request_Destroy_Fn callback) {
  request_destroy_func = callback;
}

void HOST_CDECL Orvex_Plugin_Unload() { Shut_Down_Plugin(); }

ScriptImpClass* HOST_CDECL Create_Script(const char* name) { return Create_Named_Script(name); }

void HOST_CDECL Orvex_Chat_Hook(int player_id) { Handle_Chat(player_id); }
