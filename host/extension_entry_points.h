// The entry points of the host's extension library, vorn.dll, looked up by name
// once the command table is accepted. Each one goes either into its slot of
// the command table or into a module-wide pointer of its own, named after it.
// The module calls only eight of them: the object-create hook registration and
// the three purchase-monitor registrations, and their four removals.
#pragma once

#include "host/command_table.h"
#include "host/hook_record.h"

// The 115 names in the order they are looked up. IN_SLOT(name, offset): the
// entry point replaces the command-table slot of that name at that byte
// offset. OWN(name): it goes into extension_entry_points.name.
#define STILLMARK_EXTENSION_ENTRY_POINTS(IN_SLOT, OWN) \
  IN_SLOT(New_Enable_Stealth, 708)                     \
  IN_SLOT(New_Create_Explosion, 416)                   \
  IN_SLOT(New_Create_Explosion_At_Bone, 420)           \
  IN_SLOT(New_Set_Fog_Enable, 700)                     \
  IN_SLOT(New_Set_Fog_Range, 704)                      \
  IN_SLOT(New_Set_War_Blitz, 680)                      \
  IN_SLOT(New_Fade_Background_Music, 212)              \
  IN_SLOT(New_Set_Background_Music, 208)               \
  IN_SLOT(New_Stop_Background_Music, 216)              \
  IN_SLOT(New_Create_Sound, 172)                       \
  IN_SLOT(New_Create_2D_Sound, 176)                    \
  IN_SLOT(New_Create_2D_WAV_Sound, 180)                \
  IN_SLOT(New_Create_3D_WAV_Sound_At_Bone, 184)        \
  IN_SLOT(New_Create_3D_Sound_At_Bone, 188)            \
  IN_SLOT(New_Play_Building_Announcement, 656)         \
  IN_SLOT(New_Clear_Weapons, 796)                      \
  IN_SLOT(New_Enable_Vehicle_Transitions, 728)         \
  IN_SLOT(New_Set_Player_Type, 252)                    \
  IN_SLOT(New_Set_Screen_Fade_Color, 808)              \
  IN_SLOT(New_Set_Screen_Fade_Opacity, 812)            \
  IN_SLOT(New_Set_Display_Color, 304)                  \
  IN_SLOT(New_Display_Text, 308)                       \
  IN_SLOT(New_Display_Float, 312)                      \
  IN_SLOT(New_Display_Int, 316)                        \
  IN_SLOT(New_Select_Weapon, 136)                      \
  IN_SLOT(New_Shake_Camera, 540)                       \
  IN_SLOT(New_Set_Model, 160)                          \
  OWN(New_Enable_Stealth_Player)                       \
  OWN(New_Set_Fog_Enable_Player)                       \
  OWN(New_Set_Fog_Range_Player)                        \
  OWN(New_Set_Background_Music_Player)                 \
  OWN(New_Fade_Background_Music_Player)                \
  OWN(New_Stop_Background_Music_Player)                \
  OWN(New_Enable_Radar_Player)                         \
  OWN(New_Display_Team1_Player_Terminal_Player)        \
  OWN(New_Display_Team0_Player_Terminal_Player)        \
  OWN(New_Set_Screen_Fade_Color_Player)                \
  OWN(New_Set_Screen_Fade_Opacity_Player)              \
  OWN(New_Force_Camera_Look_Player)                    \
  OWN(New_Enable_HUD_Player)                           \
  OWN(New_Create_Sound_Player)                         \
  OWN(New_Create_2D_Sound_Player)                      \
  OWN(New_Create_2D_WAV_Sound_Player)                  \
  OWN(New_Create_3D_WAV_Sound_At_Bone_Player)          \
  OWN(New_Create_3D_Sound_At_Bone_Player)              \
  OWN(New_Set_Display_Color_Player)                    \
  OWN(New_Display_Text_Player)                         \
  OWN(New_Display_Int_Player)                          \
  OWN(New_Display_Float_Player)                        \
  IN_SLOT(New_Set_Obj_Radar_Blip_Shape, 372)           \
  IN_SLOT(New_Set_Obj_Radar_Blip_Color, 376)           \
  OWN(New_Set_Obj_Radar_Blip_Shape_Player)             \
  OWN(New_Set_Obj_Radar_Blip_Color_Player)             \
  OWN(NewAddObjectCreateHook)                          \
  OWN(NewRemoveObjectCreateHook)                       \
  OWN(AddKeyHook)                                      \
  OWN(RemoveKeyHook)                                   \
  OWN(Set_Scope)                                       \
  OWN(Set_HUD_Texture)                                 \
  OWN(AddChatHook)                                     \
  OWN(AddHostHook)                                     \
  OWN(AddLoadLevelHook)                                \
  OWN(AddGameOverHook)                                 \
  OWN(AddPlayerJoinHook)                               \
  OWN(GetCurrentMusicTrack)                            \
  OWN(Set_Info_Texture)                                \
  OWN(Clear_Info_Texture)                              \
  OWN(Set_Vehicle_Limit)                               \
  OWN(Get_Vehicle_Limit)                               \
  OWN(Send_Message)                                    \
  OWN(Send_Message_Player)                             \
  IN_SLOT(New_Display_Health_Bar, 788)                 \
  OWN(AddVersionHook)                                  \
  OWN(Set_Wireframe_Mode)                              \
  IN_SLOT(New_Disable_All_Collisions, 80)              \
  IN_SLOT(New_Disable_Physical_Collisions, 84)         \
  IN_SLOT(New_Enable_Collisions, 88)                   \
  OWN(Load_New_HUD_INI)                                \
  OWN(Remove_Weapon)                                   \
  OWN(Update_PT_Data)                                  \
  OWN(Change_Radar_Map)                                \
  OWN(AddPowerupPurchaseHook)                          \
  OWN(AddVehiclePurchaseHook)                          \
  OWN(AddCharacterPurchaseHook)                        \
  OWN(AddPowerupPurchaseMonHook)                       \
  OWN(AddVehiclePurchaseMonHook)                       \
  OWN(AddCharacterPurchaseMonHook)                     \
  OWN(RemovePowerupPurchaseHook)                       \
  OWN(RemoveVehiclePurchaseHook)                       \
  OWN(RemoveCharacterPurchaseHook)                     \
  OWN(RemovePowerupPurchaseMonHook)                    \
  OWN(RemoveVehiclePurchaseMonHook)                    \
  OWN(RemoveCharacterPurchaseMonHook)                  \
  OWN(Get_Build_Time_Multiplier)                       \
  OWN(Set_Currently_Building)                          \
  OWN(Is_Currently_Building)                           \
  OWN(AddConsoleOutputHook)                            \
  OWN(AddCRCHook)                                      \
  OWN(AddDataHook)                                     \
  OWN(Set_Reticle_Texture1)                            \
  OWN(Set_Reticle_Texture2)                            \
  OWN(New_Set_Fog_Color)                               \
  OWN(Set_Fog_Color_Player)                            \
  OWN(New_Set_Fog_Mode)                                \
  OWN(Set_Fog_Mode_Player)                             \
  OWN(Set_Shader_Number)                               \
  OWN(New_Set_Fog_Density)                             \
  OWN(Set_Fog_Density_Player)                          \
  OWN(New_Change_Time_Remaining)                       \
  OWN(New_Change_Time_Limit)                           \
  OWN(Display_Team1_Sidebar)                           \
  OWN(Display_Team0_Sidebar)                           \
  OWN(Display_Security_Dialog)                         \
  OWN(AddPlayerLeaveHook)                              \
  OWN(GetExplosionObj)

// The module-wide pointers of the entry points that have no command-table
// slot, in look-up order. Empty until the first accepted table; an entry point
// the library lacks stays empty.
struct ExtensionEntryPoints {
#define STILLMARK_NO_SLOT_FIELD(name, offset)
#define STILLMARK_OWN_FIELD(name) HostEntryPoint name;
  STILLMARK_EXTENSION_ENTRY_POINTS(STILLMARK_NO_SLOT_FIELD, STILLMARK_OWN_FIELD)
#undef STILLMARK_OWN_FIELD
#undef STILLMARK_NO_SLOT_FIELD
};

constexpr uint32_t EXTENSION_ENTRY_POINT_COUNT = 115;
constexpr uint32_t EXTENSION_OWN_POINTER_COUNT = 82;
static_assert(sizeof(ExtensionEntryPoints) == 4 * EXTENSION_OWN_POINTER_COUNT);

extern ExtensionEntryPoints extension_entry_points;

// The warning shown, with the entry point's name as the caption, for each
// name the library does not export.
constexpr const char* MISSING_ENTRY_POINT_TEXT = "Error getting function address from vorn.dll";

// What the module says, once, when it has no handle of the library to look
// the names up in (a command table accepted before Orvex_Plugin_Load, or a
// null handle): no box is shown then, one per name would block the host.
constexpr const char* NO_EXTENSION_MODULE_TEXT =
    "vorn.dll was not handed over before the command table: none of its 115 entry points is "
    "bound and no hook is registered";

// Looks up all 115 names in extension_module, in order, and stores each result,
// empty or not, in its destination. Every missing name costs one warning box;
// the look-ups go on. Without a handle every destination is emptied and the
// line above is written instead. Needs commands to be the accepted table.
void Bind_Extension_Entry_Points();

// The entry points the module calls, as their callers see them. All cdecl.
using Purchase_Handler_Fn = void(HOST_CDECL*)(void* first, HostObject purchaser);
using NewAddObjectCreateHook_Fn = uint32_t(HOST_CDECL*)(HookRecord* record);
using AddPurchaseMonHook_Fn = uint32_t(HOST_CDECL*)(Purchase_Handler_Fn handler, const char* data);
// NewRemoveObjectCreateHook and the three Remove...PurchaseMonHook: the id an
// Add...Hook of the same kind answered.
using RemoveHook_Fn = void(HOST_CDECL*)(uint32_t registration);

template <typename Fn>
Fn Entry_Point_As(HostEntryPoint entry_point) {
  return reinterpret_cast<Fn>(entry_point);
}
