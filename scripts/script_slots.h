// The table of operations the host calls a script through, slot by slot.
// The host's compiler gives a virtual destructor one slot (a deleting
// destructor taking a flags word), so the table is written out explicitly
// instead of relying on our compiler's layout. Every slot is thiscall: the
// script in ECX, every argument a 32-bit word, the callee pops them.
#pragma once

#include "host/host_types.h"

// Slot 0. Bit 0 of the flags asks for the memory to be returned; the result is the script.
using Script_Deleting_Destructor_Fn = void*(HOST_THISCALL*)(ScriptImpClass* self, uint32_t flags);
using Script_Name_Fn = const char*(HOST_THISCALL*)(ScriptImpClass* self);
using Script_Object_Fn = void(HOST_THISCALL*)(ScriptImpClass* self, HostObject object);
// Event slots the host gives a meaning to and the module does not.
using Script_Event_1_Fn = void(HOST_THISCALL*)(ScriptImpClass* self, uint32_t first);
using Script_Event_2_Fn = void(HOST_THISCALL*)(ScriptImpClass* self, uint32_t first,
                                               uint32_t second);
using Script_Event_3_Fn = void(HOST_THISCALL*)(ScriptImpClass* self, uint32_t first,
                                               uint32_t second, uint32_t third);
using Script_Custom_Event_Fn = void(HOST_THISCALL*)(ScriptImpClass* self, HostObject object,
                                                    int32_t code, int32_t parameter,
                                                    HostObject sender);
using Script_Timer_Fn = void(HOST_THISCALL*)(ScriptImpClass* self, HostObject object,
                                             int32_t number);
using Script_Owner_Object_Fn = HostObject(HOST_THISCALL*)(ScriptImpClass* self);
using Script_Owner_Field_Fn = HostObject*(HOST_THISCALL*)(ScriptImpClass* self);
using Script_Parse_Parameters_Fn = void(HOST_THISCALL*)(ScriptImpClass* self, const char* text);
using Script_Format_Parameters_Fn = void(HOST_THISCALL*)(ScriptImpClass* self, char* buffer,
                                                         int32_t size);
using Script_Save_State_Fn = void(HOST_THISCALL*)(ScriptImpClass* self, ScriptSaver* saver);
using Script_Load_State_Fn = void(HOST_THISCALL*)(ScriptImpClass* self, ScriptLoader* loader);
using Script_After_Create_Fn = void(HOST_THISCALL*)(ScriptImpClass* self);

// The observer's part of the table: the destructor and the sixteen game events.
struct GameObjObserverSlots {
  Script_Deleting_Destructor_Fn Deleting_Destructor;  // 0
  Script_Name_Fn Get_Script_Name;                     // 1
  Script_Object_Fn Attach_To;                         // 2
  Script_Object_Fn Detach_From;                       // 3
  Script_Object_Fn On_Created;                        // 4
  Script_Event_1_Fn Event_5;                          // 5
  Script_Event_2_Fn Event_6;                          // 6
  Script_Event_3_Fn Event_7;                          // 7
  Script_Custom_Event_Fn On_Custom_Event;             // 8
  Script_Event_2_Fn Event_9;                          // 9
  Script_Event_2_Fn Event_10;                         // 10
  Script_Event_3_Fn Event_11;                         // 11
  Script_Timer_Fn On_Timer_Expired;                   // 12
  Script_Event_2_Fn Event_13;                         // 13
  Script_Event_2_Fn Event_14;                         // 14
  Script_Event_2_Fn Event_15;                         // 15
  Script_Event_2_Fn Event_16;                         // 16
};

// The whole table of a script: the observer's 17 slots, then the script's own nine.
struct ScriptSlotTable {
  GameObjObserverSlots observer;                  // 0 to 16
  Script_Owner_Object_Fn Owner_Object;            // 17
  Script_Owner_Field_Fn Owner_Field;              // 18
  Script_Parse_Parameters_Fn Parse_Parameters;    // 19
  Script_Format_Parameters_Fn Format_Parameters;  // 20
  Script_Save_State_Fn Save_State;                // 21
  Script_Load_State_Fn Load_State;                // 22
  Script_Event_1_Fn Operation_23;                 // 23
  Script_Event_1_Fn Operation_24;                 // 24
  Script_After_Create_Fn After_Create;            // 25
};

constexpr uint32_t OBSERVER_SLOT_COUNT = 17;
constexpr uint32_t SCRIPT_SLOT_COUNT = 26;

#define STILLMARK_SLOT_AT(field, slot) \
  static_assert(offsetof(ScriptSlotTable, field) == 4 * (slot), #field " is not slot " #slot)
static_assert(sizeof(GameObjObserverSlots) == 4 * OBSERVER_SLOT_COUNT);
static_assert(sizeof(ScriptSlotTable) == 4 * SCRIPT_SLOT_COUNT);
STILLMARK_SLOT_AT(observer.Deleting_Destructor, 0);
STILLMARK_SLOT_AT(observer.Get_Script_Name, 1);
STILLMARK_SLOT_AT(observer.Attach_To, 2);
STILLMARK_SLOT_AT(observer.Detach_From, 3);
STILLMARK_SLOT_AT(observer.On_Created, 4);
STILLMARK_SLOT_AT(observer.Event_5, 5);
STILLMARK_SLOT_AT(observer.Event_6, 6);
STILLMARK_SLOT_AT(observer.Event_7, 7);
STILLMARK_SLOT_AT(observer.On_Custom_Event, 8);
STILLMARK_SLOT_AT(observer.Event_9, 9);
STILLMARK_SLOT_AT(observer.Event_10, 10);
STILLMARK_SLOT_AT(observer.Event_11, 11);
STILLMARK_SLOT_AT(observer.On_Timer_Expired, 12);
STILLMARK_SLOT_AT(observer.Event_13, 13);
STILLMARK_SLOT_AT(observer.Event_14, 14);
STILLMARK_SLOT_AT(observer.Event_15, 15);
STILLMARK_SLOT_AT(observer.Event_16, 16);
STILLMARK_SLOT_AT(Owner_Object, 17);
STILLMARK_SLOT_AT(Owner_Field, 18);
STILLMARK_SLOT_AT(Parse_Parameters, 19);
STILLMARK_SLOT_AT(Format_Parameters, 20);
STILLMARK_SLOT_AT(Save_State, 21);
STILLMARK_SLOT_AT(Load_State, 22);
STILLMARK_SLOT_AT(Operation_23, 23);
STILLMARK_SLOT_AT(Operation_24, 24);
STILLMARK_SLOT_AT(After_Create, 25);
#undef STILLMARK_SLOT_AT
