// The command table's script operations: attaching a script by name, starting
// a script's timer and sending a custom event.
#include "host/abi.h"
#include "simhost/contract/command_table_model.h"
#include "simhost/process/call_log.h"
#include "simhost/scripts/attached_scripts.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/host_clock.h"

namespace simhost {

namespace {

constexpr uint32_t ATTACH_OBJECT_SCRIPT = 120;
constexpr uint32_t START_OBJECT_TIMER = 128;
constexpr uint32_t SEND_OBJECT_CUSTOM = 140;

void HOST_CDECL Attach_Object_Script(HostObject object, const char* name, const char* parameters) {
  StandIn().call_log.Record("Attach_Object_Script", {Word(object), Word(name), Word(parameters)},
                            {name != nullptr ? name : "", parameters != nullptr ? parameters : ""});
  StandIn().attached_scripts.Attach(object, name, parameters);
}

void HOST_CDECL Start_Object_Timer(HostObject object, void* script, float seconds, int number) {
  StandIn().call_log.Record("Start_Object_Timer",
                            {Word(object), Word(script), Word(seconds), Word(number)});
  // A script is a block of the module's in the host heap; one already
  // destroyed (or never made) gets no timer.
  if (!StandIn().heap.Is_Live(script)) {
    StandIn().call_log.Unexpected("Start_Object_Timer for a script that is no live block");
    return;
  }
  StandIn().clock.Start_Timer(object, script, seconds, number);
}

void HOST_CDECL Send_Object_Custom(HostObject sender, HostObject receiver, int code, int parameter,
                                   float delay) {
  StandIn().call_log.Record("Send_Object_Custom", {Word(sender), Word(receiver), Word(code),
                                                   Word(parameter), Word(delay)});
  if (delay > 0.0f) {
    StandIn().clock.Schedule(delay, [=] {
      StandIn().attached_scripts.Deliver_Custom(receiver, code, parameter, sender);
    });
    return;
  }
  StandIn().attached_scripts.Deliver_Custom(receiver, code, parameter, sender);
}

}  // namespace

void Install_Script_Commands(CommandTableModel& table) {
  table.Set_Slot(ATTACH_OBJECT_SCRIPT, reinterpret_cast<void*>(&Attach_Object_Script));
  table.Set_Slot(START_OBJECT_TIMER, reinterpret_cast<void*>(&Start_Object_Timer));
  table.Set_Slot(SEND_OBJECT_CUSTOM, reinterpret_cast<void*>(&Send_Object_Custom));
}

}  // namespace simhost
