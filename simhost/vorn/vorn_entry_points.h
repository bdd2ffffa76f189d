// The exports of the stand-in extension library, by kind. This list is the
// library's own and is kept apart from the module's: a name the module spells
// differently must show up as a missing entry point.
//   OBJECT_CREATE(name)     registers an object-create hook record
//   PURCHASE_MONITOR(name)  registers a purchase monitor: handler and data text
//   HOOK(name)              registers some other hook: handler and one word
//   REMOVAL(name, added_by) takes back a registration by the id that the
//                           entry point added_by gave for it
//   OTHER(name)             any other operation of the library
#pragma once

// Turns one list into many definitions: the caller passes five macros, and each entry expands
// through the one for its kind. In vorn_exports.cpp an entry becomes an exported function, so its
// kind fixes its signature and answer: HOOK takes two words and answers a new id, OTHER takes none
// and answers 0. A removal matches its second name, as text, against the name recorded at
// registration. In REMOVAL(NewRemoveObjectCreateHook, NewAddObjectCreateHook) a misspelt second
// name would still compile, yet refuse every id. Recorded names hold 47 characters, so a longer
// registration name would be cut and never match its removal.
#define VORN_ENTRY_POINTS(OBJECT_CREATE, PURCHASE_MONITOR, HOOK, REMOVAL, OTHER) \
  OTHER(New_Enable_Stealth)                                                      \
  OTHER(New_Create_Explosion)                                                    \
  OTHER(New_Create_Explosion_At_Bone)                                            \
  OTHER(New_Set_Fog_Enable)                                                      \
  OTHER(New_Set_Fog_Range)                                                       \
  OTHER(New_Set_War_Blitz)                                                       \
  OTHER(New_Fade_Background_Music)                                               \
  OTHER(New_Set_Background_Music)                                                \
  OTHER(New_Stop_Background_Music)                                               \
  OTHER(New_Create_Sound)                                                        \
  OTHER(New_Create_2D_Sound)                                                     \
  OTHER(New_Create_2D_WAV_Sound)                                                 \
  OTHER(New_Create_3D_WAV_Sound_At_Bone)                                         \
  OTHER(New_Create_3D_Sound_At_Bone)                                             \
  OTHER(New_Play_Building_Announcement)                                          \
  OTHER(New_Clear_Weapons)                                                       \
  OTHER(New_Enable_Vehicle_Transitions)                                          \
  OTHER(New_Set_Player_Type)                                                     \
  OTHER(New_Set_Screen_Fade_Color)                                               \
  OTHER(New_Set_Screen_Fade_Opacity)                                             \
  OTHER(New_Set_Display_Color)                                                   \
  OTHER(New_Display_Text)                                                        \
  OTHER(New_Display_Float)                                                       \
  OTHER(New_Display_Int)                                                         \
  OTHER(New_Select_Weapon)                                                       \
  OTHER(New_Shake_Camera)                                                        \
  OTHER(New_Set_Model)                                                           \
  OTHER(New_Enable_Stealth_Player)                                               \
  OTHER(New_Set_Fog_Enable_Player)                                               \
  OTHER(New_Set_Fog_Range_Player)                                                \
  OTHER(New_Set_Background_Music_Player)                                         \
  OTHER(New_Fade_Background_Music_Player)                                        \
  OTHER(New_Stop_Background_Music_Player)                                        \
  OTHER(New_Enable_Radar_Player)                                                 \
  OTHER(New_Display_Team1_Player_Terminal_Player)                                \
  OTHER(New_Display_Team0_Player_Terminal_Player)                                \
  OTHER(New_Set_Screen_Fade_Color_Player)                                        \
  OTHER(New_Set_Screen_Fade_Opacity_Player)                                      \
  OTHER(New_Force_Camera_Look_Player)                                            \
  OTHER(New_Enable_HUD_Player)                                                   \
  OTHER(New_Create_Sound_Player)                                                 \
  OTHER(New_Create_2D_Sound_Player)                                              \
  OTHER(New_Create_2D_WAV_Sound_Player)                                          \
  OTHER(New_Create_3D_WAV_Sound_At_Bone_Player)                                  \
  OTHER(New_Create_3D_Sound_At_Bone_Player)                                      \
  OTHER(New_Set_Display_Color_Player)                                            \
  OTHER(New_Display_Text_Player)                                                 \
  OTHER(New_Display_Int_Player)                                                  \
  OTHER(New_Display_Float_Player)                                                \
  OTHER(New_Set_Obj_Radar_Blip_Shape)                                            \
  OTHER(New_Set_Obj_Radar_Blip_Color)                                            \
  OTHER(New_Set_Obj_Radar_Blip_Shape_Player)                                     \
  OTHER(New_Set_Obj_Radar_Blip_Color_Player)                                     \
  OBJECT_CREATE(NewAddObjectCreateHook)                                          \
  REMOVAL(NewRemoveObjectCreateHook, NewAddObjectCreateHook)                     \
  HOOK(AddKeyHook)                                                               \
  OTHER(RemoveKeyHook)                                                           \
  OTHER(Set_Scope)                                                               \
  OTHER(Set_HUD_Texture)                                                         \
  HOOK(AddChatHook)                                                              \
  HOOK(AddHostHook)                                                              \
  HOOK(AddLoadLevelHook)                                                         \
  HOOK(AddGameOverHook)                                                          \
  HOOK(AddPlayerJoinHook)                                                        \
  OTHER(GetCurrentMusicTrack)                                                    \
  OTHER(Set_Info_Texture)                                                        \
  OTHER(Clear_Info_Texture)                                                      \
  OTHER(Set_Vehicle_Limit)                                                       \
  OTHER(Get_Vehicle_Limit)                                                       \
  OTHER(Send_Message)                                                            \
  OTHER(Send_Message_Player)                                                     \
  OTHER(New_Display_Health_Bar)                                                  \
  HOOK(AddVersionHook)                                                           \
  OTHER(Set_Wireframe_Mode)                                                      \
  OTHER(New_Disable_All_Collisions)                                              \
  OTHER(New_Disable_Physical_Collisions)                                         \
  OTHER(New_Enable_Collisions)                                                   \
  OTHER(Load_New_HUD_INI)                                                        \
  OTHER(Remove_Weapon)                                                           \
  OTHER(Update_PT_Data)                                                          \
  OTHER(Change_Radar_Map)                                                        \
  HOOK(AddPowerupPurchaseHook)                                                   \
  HOOK(AddVehiclePurchaseHook)                                                   \
  HOOK(AddCharacterPurchaseHook)                                                 \
  PURCHASE_MONITOR(AddPowerupPurchaseMonHook)                                    \
  PURCHASE_MONITOR(AddVehiclePurchaseMonHook)                                    \
  PURCHASE_MONITOR(AddCharacterPurchaseMonHook)                                  \
  OTHER(RemovePowerupPurchaseHook)                                               \
  OTHER(RemoveVehiclePurchaseHook)                                               \
  OTHER(RemoveCharacterPurchaseHook)                                             \
  REMOVAL(RemovePowerupPurchaseMonHook, AddPowerupPurchaseMonHook)               \
  REMOVAL(RemoveVehiclePurchaseMonHook, AddVehiclePurchaseMonHook)               \
  REMOVAL(RemoveCharacterPurchaseMonHook, AddCharacterPurchaseMonHook)           \
  OTHER(Get_Build_Time_Multiplier)                                               \
  OTHER(Set_Currently_Building)                                                  \
  OTHER(Is_Currently_Building)                                                   \
  HOOK(AddConsoleOutputHook)                                                     \
  HOOK(AddCRCHook)                                                               \
  HOOK(AddDataHook)                                                              \
  OTHER(Set_Reticle_Texture1)                                                    \
  OTHER(Set_Reticle_Texture2)                                                    \
  OTHER(New_Set_Fog_Color)                                                       \
  OTHER(Set_Fog_Color_Player)                                                    \
  OTHER(New_Set_Fog_Mode)                                                        \
  OTHER(Set_Fog_Mode_Player)                                                     \
  OTHER(Set_Shader_Number)                                                       \
  OTHER(New_Set_Fog_Density)                                                     \
  OTHER(Set_Fog_Density_Player)                                                  \
  OTHER(New_Change_Time_Remaining)                                               \
  OTHER(New_Change_Time_Limit)                                                   \
  OTHER(Display_Team1_Sidebar)                                                   \
  OTHER(Display_Team0_Sidebar)                                                   \
  OTHER(Display_Security_Dialog)                                                 \
  HOOK(AddPlayerLeaveHook)                                                       \
  OTHER(GetExplosionObj)
