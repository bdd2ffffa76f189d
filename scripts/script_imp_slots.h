// The base table: ScriptImpClass's behaviour in every slot. A script type's
// own table is a copy of this one with a few entries replaced, made at compile
// time so that it is in place before any static initialisation runs.
#pragma once

#include "scripts/script_imp.h"

inline constexpr ScriptSlotTable script_imp_slots{
    .observer =
        {
            .Deleting_Destructor = &ScriptImpClass::Deleting_Destructor,
            .Get_Script_Name = &ScriptImpClass::Get_Script_Name,
            .Attach_To = &ScriptImpClass::Attach_To,
            .Detach_From = &ScriptImpClass::Detach_From,
            .On_Created = &ScriptImpClass::On_Created,
            .Event_5 = &ScriptImpClass::Event_5,
            .Event_6 = &ScriptImpClass::Event_6,
            .Event_7 = &ScriptImpClass::Event_7,
            .On_Custom_Event = &ScriptImpClass::On_Custom_Event,
            .Event_9 = &ScriptImpClass::Event_9,
            .Event_10 = &ScriptImpClass::Event_10,
            .Event_11 = &ScriptImpClass::Event_11,
            .On_Timer_Expired = &ScriptImpClass::On_Timer_Expired,
            .Event_13 = &ScriptImpClass::Event_13,
            .Event_14 = &ScriptImpClass::Event_14,
            .Event_15 = &ScriptImpClass::Event_15,
            .Event_16 = &ScriptImpClass::Event_16,
        },
    .Owner_Object = &ScriptImpClass::Owner_Object,
    .Owner_Field = &ScriptImpClass::Owner_Field,
    .Parse_Parameters = &ScriptImpClass::Parse_Parameters,
    .Format_Parameters = &ScriptImpClass::Format_Parameters,
    .Save_State = &ScriptImpClass::Save_State,
    .Load_State = &ScriptImpClass::Load_State,
    .Operation_23 = &ScriptImpClass::Operation_23,
    .Operation_24 = &ScriptImpClass::Operation_24,
    .After_Create = &ScriptImpClass::After_Create,
};
