// The host's table of operations, handed over by Set_Script_Commands.
// 816 bytes: size, version, then 202 slots of 32-bit function addresses.
// Every slot the plug-in calls or overwrites is named at its byte offset;
// the others are reserved and never touched. All slots are cdecl.
#pragma once

#include "host/host_types.h"

// An entry point of the extension library, stored but never called here.
using HostEntryPoint = void*;

// Signatures of the slots the plug-in calls.
using Get_Object_Position_Fn = Vector3(HOST_CDECL*)(HostObject object);
using Get_Object_Facing_Fn = float(HOST_CDECL*)(HostObject object);
using Is_Live_Object_Fn = uint32_t(HOST_CDECL*)(HostObject object);
using Attach_Object_Script_Fn = void(HOST_CDECL*)(HostObject object, const char* script_name,
                                                  const char* parameters);
using Start_Object_Timer_Fn = void(HOST_CDECL*)(HostObject object, ScriptImpClass* script,
                                                float seconds, int number);
using Send_Object_Custom_Fn = void(HOST_CDECL*)(HostObject sender, HostObject receiver, int code,
                                                int parameter, float delay);
using Get_Object_Team_Fn = int(HOST_CDECL*)(HostObject object);
using Get_Point_Distance_Fn = float(HOST_CDECL*)(const Vector3& first, const Vector3& second);
using Is_Player_Controlled_Fn = bool(HOST_CDECL*)(HostObject object);
using Save_Micro_Chunk_Fn = void(HOST_CDECL*)(ScriptSaver* saver, uint32_t id, uint32_t size,
                                              const void* data);
using Open_Load_Micro_Chunk_Fn = bool(HOST_CDECL*)(ScriptLoader* loader, uint32_t* id);
using Load_Micro_Chunk_Data_Fn = void(HOST_CDECL*)(ScriptLoader* loader, uint32_t size,
                                                   void* destination);
using Close_Load_Micro_Chunk_Fn = void(HOST_CDECL*)(ScriptLoader* loader);
using Begin_Save_Chunk_Fn = void(HOST_CDECL*)(ScriptSaver* saver, uint32_t id);
using End_Save_Chunk_Fn = void(HOST_CDECL*)(ScriptSaver* saver);
using Open_Load_Chunk_Fn = bool(HOST_CDECL*)(ScriptLoader* loader, uint32_t* id);
using Close_Load_Chunk_Fn = void(HOST_CDECL*)(ScriptLoader* loader);

// The size is two 4-byte header words plus the slots: 8 + 4 * 202 = 816. A change to it has to go
// together with HOST_COMMAND_TABLE_SLOTS and the struct, or the assertions under the struct stop
// the build.
constexpr uint32_t HOST_COMMAND_TABLE_SIZE = 816;
constexpr uint32_t HOST_COMMAND_TABLE_VERSION = 174;
// Counts reserved slots as well as named ones, but not the size and version words. Slot i lies at
// byte 8 + 4 * i, so the last, slot 201, is at 812.
constexpr uint32_t HOST_COMMAND_TABLE_SLOTS = 202;

// The layout is the host's, so a field's position decides which function a call reaches, and its
// name plays no part. Each slot takes four bytes, and a reserved array carries the byte offset of
// its first word in its name. To name a slot inside a reserved run, split the run around it:
// naming 96 would leave reserved_92[1], the new field, then reserved_100[2], with everything from
// 108 on unmoved.
struct HostCommandTable {
  uint32_t size;     // 0: must be 816
  uint32_t version;  // 4: must be 174
  // Covers bytes 8 to 63: 14 words of 4 bytes are 56, and 8 + 56 = 64, where the first named slot
  // begins.
  uint32_t reserved_8[14];
  Get_Object_Position_Fn Get_Object_Position;  // 64
  uint32_t reserved_68[1];
  Get_Object_Facing_Fn Get_Object_Facing;  // 72
  uint32_t reserved_76[1];
  // The HostEntryPoint slots are written, not called. For a name in the extension list,
  // Bind_Extension_Entry_Points stores the library's function here through commands, which must
  // therefore be set beforehand. The host's earlier value is lost even when the look-up fails,
  // since null is stored then. The field's name is also the text looked up in the library, so
  // renaming it together with its list entry changes which export is sought.
  HostEntryPoint New_Disable_All_Collisions;       // 80
  HostEntryPoint New_Disable_Physical_Collisions;  // 84
  HostEntryPoint New_Enable_Collisions;            // 88
  uint32_t reserved_92[4];
  // The answer is a whole 32-bit word, unlike the bool of Is_Player_Controlled; test it against
  // zero rather than against 1.
  Is_Live_Object_Fn Is_Live_Object;  // 108
  uint32_t reserved_112[2];
  Attach_Object_Script_Fn Attach_Object_Script;  // 120
  uint32_t reserved_124[1];
  Start_Object_Timer_Fn Start_Object_Timer;  // 128
  uint32_t reserved_132[1];
  HostEntryPoint New_Select_Weapon;          // 136
  Send_Object_Custom_Fn Send_Object_Custom;  // 140
  uint32_t reserved_144[4];
  HostEntryPoint New_Set_Model;  // 160
  uint32_t reserved_164[2];
  HostEntryPoint New_Create_Sound;                 // 172
  HostEntryPoint New_Create_2D_Sound;              // 176
  HostEntryPoint New_Create_2D_WAV_Sound;          // 180
  HostEntryPoint New_Create_3D_WAV_Sound_At_Bone;  // 184
  HostEntryPoint New_Create_3D_Sound_At_Bone;      // 188
  uint32_t reserved_192[4];
  HostEntryPoint New_Set_Background_Music;   // 208
  HostEntryPoint New_Fade_Background_Music;  // 212
  HostEntryPoint New_Stop_Background_Music;  // 216
  uint32_t reserved_220[7];
  Get_Object_Team_Fn Get_Object_Team;        // 248
  HostEntryPoint New_Set_Player_Type;        // 252
  // Both points go by reference, which at the machine level is two addresses; declaring them by
  // value would put the coordinates themselves on the stack and break the call.
  Get_Point_Distance_Fn Get_Point_Distance;  // 256
  uint32_t reserved_260[5];
  // An x86 function returning bool sets only the low byte of the result register. Declared with a
  // wider return type, this slot would let leftover upper bits turn a false into a true.
  Is_Player_Controlled_Fn Is_Player_Controlled;  // 280
  uint32_t reserved_284[5];
  HostEntryPoint New_Set_Display_Color;  // 304
  HostEntryPoint New_Display_Text;       // 308
  HostEntryPoint New_Display_Float;      // 312
  HostEntryPoint New_Display_Int;        // 316
  // Saving a micro chunk takes one call that carries id, size and data together. Loading splits
  // the same work over three slots: open, which reports the id, then the data, then close.
  Save_Micro_Chunk_Fn Save_Micro_Chunk;  // 320
  uint32_t reserved_324[1];
  Open_Load_Micro_Chunk_Fn Open_Load_Micro_Chunk;  // 328
  Load_Micro_Chunk_Data_Fn Load_Micro_Chunk_Data;  // 332
  uint32_t reserved_336[1];
  Close_Load_Micro_Chunk_Fn Close_Load_Micro_Chunk;  // 340
  // Ordinary chunks are bracketed on both sides, begin and end for saving, open and close for
  // loading, and none of these four slots carries a size or data itself.
  Begin_Save_Chunk_Fn Begin_Save_Chunk;              // 344
  End_Save_Chunk_Fn End_Save_Chunk;                  // 348
  Open_Load_Chunk_Fn Open_Load_Chunk;                // 352
  Close_Load_Chunk_Fn Close_Load_Chunk;              // 356
  uint32_t reserved_360[3];
  HostEntryPoint New_Set_Obj_Radar_Blip_Shape;  // 372
  HostEntryPoint New_Set_Obj_Radar_Blip_Color;  // 376
  uint32_t reserved_380[9];
  HostEntryPoint New_Create_Explosion;          // 416
  HostEntryPoint New_Create_Explosion_At_Bone;  // 420
  // The longest reserved run, 29 words: 424 + 116 = 540. A miscount here would shift every slot
  // from New_Shake_Camera to the end.
  uint32_t reserved_424[29];
  HostEntryPoint New_Shake_Camera;  // 540
  uint32_t reserved_544[28];
  HostEntryPoint New_Play_Building_Announcement;  // 656
  uint32_t reserved_660[5];
  HostEntryPoint New_Set_War_Blitz;  // 680
  uint32_t reserved_684[4];
  HostEntryPoint New_Set_Fog_Enable;  // 700
  HostEntryPoint New_Set_Fog_Range;   // 704
  HostEntryPoint New_Enable_Stealth;  // 708
  uint32_t reserved_712[4];
  HostEntryPoint New_Enable_Vehicle_Transitions;  // 728
  uint32_t reserved_732[14];
  HostEntryPoint New_Display_Health_Bar;  // 788
  uint32_t reserved_792[1];
  HostEntryPoint New_Clear_Weapons;  // 796
  uint32_t reserved_800[2];
  HostEntryPoint New_Set_Screen_Fade_Color;    // 808
  // The last slot fills bytes 812 to 815 and so closes the table at 816, with no padding behind
  // it.
  HostEntryPoint New_Set_Screen_Fade_Opacity;  // 812
};

// Holds only where pointers are four bytes wide, so a 64-bit build stops here instead of reading
// the host's table with the wrong stride.
static_assert(sizeof(HostCommandTable) == HOST_COMMAND_TABLE_SIZE);
// Ties the slot count to the struct itself, so that the three constants cannot drift apart.
static_assert(sizeof(HostCommandTable) == 8 + 4 * HOST_COMMAND_TABLE_SLOTS);
// The total size alone misses errors that cancel out: with reserved_92 one word longer and
// reserved_112 one shorter the struct still has 816 bytes, yet Is_Live_Object sits at 112. Hence
// one check per named field, to be extended with each slot that gets a name.
static_assert(offsetof(HostCommandTable, size) == 0);
static_assert(offsetof(HostCommandTable, version) == 4);
static_assert(offsetof(HostCommandTable, Get_Object_Position) == 64);
static_assert(offsetof(HostCommandTable, Get_Object_Facing) == 72);
// Two neighbouring HostEntryPoint fields have the same type, so swapping them would compile and
// put a function in the wrong slot; the offsets catch it. Names in the extension list are checked
// a second time against that list's own offsets in host/extension_entry_points.cpp, so an offset
// is changed in both places.
static_assert(offsetof(HostCommandTable, New_Disable_All_Collisions) == 80);
static_assert(offsetof(HostCommandTable, New_Disable_Physical_Collisions) == 84);
static_assert(offsetof(HostCommandTable, New_Enable_Collisions) == 88);
static_assert(offsetof(HostCommandTable, Is_Live_Object) == 108);
static_assert(offsetof(HostCommandTable, Attach_Object_Script) == 120);
static_assert(offsetof(HostCommandTable, Start_Object_Timer) == 128);
static_assert(offsetof(HostCommandTable, New_Select_Weapon) == 136);
static_assert(offsetof(HostCommandTable, Send_Object_Custom) == 140);
static_assert(offsetof(HostCommandTable, New_Set_Model) == 160);
static_assert(offsetof(HostCommandTable, New_Create_Sound) == 172);
static_assert(offsetof(HostCommandTable, New_Create_2D_Sound) == 176);
static_assert(offsetof(HostCommandTable, New_Create_2D_WAV_Sound) == 180);
static_assert(offsetof(HostCommandTable, New_Create_3D_WAV_Sound_At_Bone) == 184);
static_assert(offsetof(HostCommandTable, New_Create_3D_Sound_At_Bone) == 188);
static_assert(offsetof(HostCommandTable, New_Set_Background_Music) == 208);
static_assert(offsetof(HostCommandTable, New_Fade_Background_Music) == 212);
static_assert(offsetof(HostCommandTable, New_Stop_Background_Music) == 216);
static_assert(offsetof(HostCommandTable, Get_Object_Team) == 248);
static_assert(offsetof(HostCommandTable, New_Set_Player_Type) == 252);
static_assert(offsetof(HostCommandTable, Get_Point_Distance) == 256);
static_assert(offsetof(HostCommandTable, Is_Player_Controlled) == 280);
static_assert(offsetof(HostCommandTable, New_Set_Display_Color) == 304);
static_assert(offsetof(HostCommandTable, New_Display_Text) == 308);
static_assert(offsetof(HostCommandTable, New_Display_Float) == 312);
static_assert(offsetof(HostCommandTable, New_Display_Int) == 316);
static_assert(offsetof(HostCommandTable, Save_Micro_Chunk) == 320);
static_assert(offsetof(HostCommandTable, Open_Load_Micro_Chunk) == 328);
static_assert(offsetof(HostCommandTable, Load_Micro_Chunk_Data) == 332);
static_assert(offsetof(HostCommandTable, Close_Load_Micro_Chunk) == 340);
static_assert(offsetof(HostCommandTable, Begin_Save_Chunk) == 344);
static_assert(offsetof(HostCommandTable, End_Save_Chunk) == 348);
static_assert(offsetof(HostCommandTable, Open_Load_Chunk) == 352);
static_assert(offsetof(HostCommandTable, Close_Load_Chunk) == 356);
static_assert(offsetof(HostCommandTable, New_Set_Obj_Radar_Blip_Shape) == 372);
static_assert(offsetof(HostCommandTable, New_Set_Obj_Radar_Blip_Color) == 376);
static_assert(offsetof(HostCommandTable, New_Create_Explosion) == 416);
static_assert(offsetof(HostCommandTable, New_Create_Explosion_At_Bone) == 420);
static_assert(offsetof(HostCommandTable, New_Shake_Camera) == 540);
static_assert(offsetof(HostCommandTable, New_Play_Building_Announcement) == 656);
static_assert(offsetof(HostCommandTable, New_Set_War_Blitz) == 680);
static_assert(offsetof(HostCommandTable, New_Set_Fog_Enable) == 700);
static_assert(offsetof(HostCommandTable, New_Set_Fog_Range) == 704);
static_assert(offsetof(HostCommandTable, New_Enable_Stealth) == 708);
static_assert(offsetof(HostCommandTable, New_Enable_Vehicle_Transitions) == 728);
static_assert(offsetof(HostCommandTable, New_Display_Health_Bar) == 788);
static_assert(offsetof(HostCommandTable, New_Clear_Weapons) == 796);
static_assert(offsetof(HostCommandTable, New_Set_Screen_Fade_Color) == 808);
static_assert(offsetof(HostCommandTable, New_Set_Screen_Fade_Opacity) == 812);
