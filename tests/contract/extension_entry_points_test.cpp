// The extension library's 115 entry points as the module binds them once the
// command table is accepted: the look-up order, the warning for each missing
// name, and where each result is stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "simhost/host.h"
#include "simhost/process/call_log.h"
#include "simhost/process/checking_heap.h"
#include "simhost/process/platform_control.h"
#include "simhost/stand_in_state.h"
#include "tests/probe/internals.h"
#include "tests/support/clean_host_fixture.h"
#include "tests/support/log_file_fixture.h"
#include "tests/support/probe_host_fixture.h"
#include "tests/support/scratch_fixture.h"

namespace {

using clean_host_fixture::Unload_And_Expect_Clean;
using simhost::Host;
using simhost::HostOptions;
using simhost::StandIn;

// Destination of an entry point: its command-table slot's byte offset, or
// OWN for a module-wide pointer of its own.
constexpr uint32_t OWN = 0;

// One row per name. Because OWN is 0, a row cannot stand for the slot at offset 0. The order of
// the rows matters twice: it is the expected look-up order, and the OWN rows, counted from the
// top, give each name its index in the module's own pointers.
struct ExpectedEntryPoint {
  const char* name;
  uint32_t slot;
};

// The look-up order the host's extension library is bound in.
const ExpectedEntryPoint kEntryPoints[] = {
    {"New_Enable_Stealth", 708},
    {"New_Create_Explosion", 416},
    {"New_Create_Explosion_At_Bone", 420},
    {"New_Set_Fog_Enable", 700},
    {"New_Set_Fog_Range", 704},
    {"New_Set_War_Blitz", 680},
    {"New_Fade_Background_Music", 212},
    {"New_Set_Background_Music", 208},
    {"New_Stop_Background_Music", 216},
    {"New_Create_Sound", 172},
    {"New_Create_2D_Sound", 176},
    {"New_Create_2D_WAV_Sound", 180},
    {"New_Create_3D_WAV_Sound_At_Bone", 184},
    {"New_Create_3D_Sound_At_Bone", 188},
    {"New_Play_Building_Announcement", 656},
    {"New_Clear_Weapons", 796},
    {"New_Enable_Vehicle_Transitions", 728},
    {"New_Set_Player_Type", 252},
    {"New_Set_Screen_Fade_Color", 808},
    {"New_Set_Screen_Fade_Opacity", 812},
    {"New_Set_Display_Color", 304},
    {"New_Display_Text", 308},
    {"New_Display_Float", 312},
    {"New_Display_Int", 316},
    {"New_Select_Weapon", 136},
    {"New_Shake_Camera", 540},
    {"New_Set_Model", 160},
    {"New_Enable_Stealth_Player", OWN},
    {"New_Set_Fog_Enable_Player", OWN},
    {"New_Set_Fog_Range_Player", OWN},
    {"New_Set_Background_Music_Player", OWN},
    {"New_Fade_Background_Music_Player", OWN},
    {"New_Stop_Background_Music_Player", OWN},
    {"New_Enable_Radar_Player", OWN},
    {"New_Display_Team1_Player_Terminal_Player", OWN},
    {"New_Display_Team0_Player_Terminal_Player", OWN},
    {"New_Set_Screen_Fade_Color_Player", OWN},
    {"New_Set_Screen_Fade_Opacity_Player", OWN},
    {"New_Force_Camera_Look_Player", OWN},
    {"New_Enable_HUD_Player", OWN},
    {"New_Create_Sound_Player", OWN},
    {"New_Create_2D_Sound_Player", OWN},
    {"New_Create_2D_WAV_Sound_Player", OWN},
    {"New_Create_3D_WAV_Sound_At_Bone_Player", OWN},
    {"New_Create_3D_Sound_At_Bone_Player", OWN},
    {"New_Set_Display_Color_Player", OWN},
    {"New_Display_Text_Player", OWN},
    {"New_Display_Int_Player", OWN},
    {"New_Display_Float_Player", OWN},
    {"New_Set_Obj_Radar_Blip_Shape", 372},
    {"New_Set_Obj_Radar_Blip_Color", 376},
    {"New_Set_Obj_Radar_Blip_Shape_Player", OWN},
    {"New_Set_Obj_Radar_Blip_Color_Player", OWN},
    {"NewAddObjectCreateHook", OWN},
    {"NewRemoveObjectCreateHook", OWN},
    {"AddKeyHook", OWN},
    {"RemoveKeyHook", OWN},
    {"Set_Scope", OWN},
    {"Set_HUD_Texture", OWN},
    {"AddChatHook", OWN},
    {"AddHostHook", OWN},
    {"AddLoadLevelHook", OWN},
    {"AddGameOverHook", OWN},
    {"AddPlayerJoinHook", OWN},
    {"GetCurrentMusicTrack", OWN},
    {"Set_Info_Texture", OWN},
    {"Clear_Info_Texture", OWN},
    {"Set_Vehicle_Limit", OWN},
    {"Get_Vehicle_Limit", OWN},
    {"Send_Message", OWN},
    {"Send_Message_Player", OWN},
    {"New_Display_Health_Bar", 788},
    {"AddVersionHook", OWN},
    {"Set_Wireframe_Mode", OWN},
    {"New_Disable_All_Collisions", 80},
    {"New_Disable_Physical_Collisions", 84},
    {"New_Enable_Collisions", 88},
    {"Load_New_HUD_INI", OWN},
    {"Remove_Weapon", OWN},
    {"Update_PT_Data", OWN},
    {"Change_Radar_Map", OWN},
    {"AddPowerupPurchaseHook", OWN},
    {"AddVehiclePurchaseHook", OWN},
    {"AddCharacterPurchaseHook", OWN},
    {"AddPowerupPurchaseMonHook", OWN},
    {"AddVehiclePurchaseMonHook", OWN},
    {"AddCharacterPurchaseMonHook", OWN},
    {"RemovePowerupPurchaseHook", OWN},
    {"RemoveVehiclePurchaseHook", OWN},
    {"RemoveCharacterPurchaseHook", OWN},
    {"RemovePowerupPurchaseMonHook", OWN},
    {"RemoveVehiclePurchaseMonHook", OWN},
    {"RemoveCharacterPurchaseMonHook", OWN},
    {"Get_Build_Time_Multiplier", OWN},
    {"Set_Currently_Building", OWN},
    {"Is_Currently_Building", OWN},
    {"AddConsoleOutputHook", OWN},
    {"AddCRCHook", OWN},
    {"AddDataHook", OWN},
    {"Set_Reticle_Texture1", OWN},
    {"Set_Reticle_Texture2", OWN},
    {"New_Set_Fog_Color", OWN},
    {"Set_Fog_Color_Player", OWN},
    {"New_Set_Fog_Mode", OWN},
    {"Set_Fog_Mode_Player", OWN},
    {"Set_Shader_Number", OWN},
    {"New_Set_Fog_Density", OWN},
    {"Set_Fog_Density_Player", OWN},
    {"New_Change_Time_Remaining", OWN},
    {"New_Change_Time_Limit", OWN},
    {"Display_Team1_Sidebar", OWN},
    {"Display_Team0_Sidebar", OWN},
    {"Display_Security_Dialog", OWN},
    {"AddPlayerLeaveHook", OWN},
    {"GetExplosionObj", OWN},
};

// In the Windows message box flags, a lone OK button is 0 and the warning icon is 0x30, so the two
// together are still 0x30.
constexpr unsigned MB_OK_WITH_WARNING_ICON = 0x30;
const char* const kWarningText = "Error getting function address from vorn.dll";

// Keeps the list's order and any repeats, so comparing the result with the recorded look-ups
// checks the sequence and the number of look-ups at once.
std::vector<std::string> All_Names() {
  std::vector<std::string> names;
  for (const ExpectedEntryPoint& entry : kEntryPoints) names.emplace_back(entry.name);
  return names;
}

// Every destination holds the library's function, or null for a hidden name.
void Expect_Destinations(Host& host, const std::set<std::string>& hidden) {
  const StillmarkInternals* internals = probe_host_fixture::Probe_Internals(host);
  // 115 names less the 33 with a slot leave 82. A fatal check here leaves only this helper, before
  // the loop could index past the module's pointers; the calling test carries on.
  ASSERT_EQ(internals->extension_pointer_count, 82u);
  // Moves on for OWN rows only. New_Display_Float_Player takes index 21, the two radar blip rows
  // after it go to slots 372 and 376 without using an index, and
  // New_Set_Obj_Radar_Blip_Shape_Player then takes 22.
  uint32_t own_index = 0;
  for (const ExpectedEntryPoint& entry : kEntryPoints) {
    const void* expected =
        hidden.count(entry.name) != 0 ? nullptr : host.Extension().Export(entry.name);
    // Reading the own pointers by position means that a pointer stored in its neighbour's place
    // fails under the name it belongs to.
    const void* stored = entry.slot == OWN ? internals->extension_pointers[own_index++]
                                           : host.Table().Slot(entry.slot);
    EXPECT_EQ(stored, expected) << entry.name;
  }
  // Shows that the rows used up all the module's own pointers, so none was left uncompared.
  EXPECT_EQ(own_index, 82u);
}

// The other tests here lean on this one: if two names shared an address, a module that swapped
// them would still pass the comparison of destinations.
TEST(ExtensionEntryPoints, StandInLibraryExportsEachNameAsADistinctFunction) {
  Host host;
  ASSERT_TRUE(host.Extension().Loaded());
  std::set<const void*> addresses;
  for (const ExpectedEntryPoint& entry : kEntryPoints) {
    const void* address = host.Extension().Export(entry.name);
    EXPECT_NE(address, nullptr) << entry.name;
    // The set drops repeated addresses, so two names with the same function would bring the size
    // below 115.
    addresses.insert(address);
  }
  EXPECT_EQ(addresses.size(), 115u);
  // An unknown name must give null; otherwise a misspelt name in the list could pass as exported.
  EXPECT_EQ(host.Extension().Export("New_Enable_Stealth_Typo"), nullptr);
  Unload_And_Expect_Clean(host);
}

TEST(ExtensionEntryPoints, LooksUpEveryNameInOrderWithoutAWarning) {
  Host host(probe_host_fixture::Probe_Options());
  ASSERT_TRUE(host.Start());
  // Equality of the whole vectors rules out a name looked up twice, left out or taken out of turn.
  EXPECT_EQ(StandIn().platform.looked_up, All_Names());
  EXPECT_TRUE(StandIn().platform.boxes.empty());
  // With nothing hidden, each destination must hold the library's function.
  Expect_Destinations(host, {});
  Unload_And_Expect_Clean(host);
}

TEST(ExtensionEntryPoints, SlotsHoldTheLibraryFunctionsAndNoOtherByteChanges) {
  Host host;
  uint8_t before[816];
  // The copy has to be taken before Start, which is where the table is handed over and its slots
  // are rewritten.
  std::memcpy(before, host.Table().Bytes(), sizeof(before));
  ASSERT_TRUE(host.Start());

  std::set<uint32_t> written;
  for (const ExpectedEntryPoint& entry : kEntryPoints) {
    if (entry.slot == OWN) continue;
    written.insert(entry.slot);
    // Pointers are 4 bytes wide in this build, so copying 4 bytes fills the whole variable.
    // Copying also avoids reading the byte array through a pointer of another type.
    void* was;
    std::memcpy(&was, before + entry.slot, 4);
    // The slot held its own trap beforehand, so finding the library's function there afterwards
    // proves that the start-up wrote it.
    EXPECT_EQ(was, simhost::CommandTableModel::Trap_For(entry.slot)) << entry.name;
    EXPECT_EQ(host.Table().Slot(entry.slot), host.Extension().Export(entry.name)) << entry.name;
  }
  // The offsets are gathered in a set, so two rows naming the same slot would show up here as a
  // smaller count.
  ASSERT_EQ(written.size(), 33u);
  // The 816 bytes are 204 words of 4 bytes. Leaving out the 33 written ones, 171 words must still
  // equal the copy, which covers the size and version fields as well as the slots the module
  // leaves alone.
  for (uint32_t offset = 0; offset < 816; offset += 4) {
    if (written.count(offset) != 0) continue;
    EXPECT_EQ(std::memcmp(before + offset, host.Table().Bytes() + offset, 4), 0)
        << "bytes at offset " << offset << " changed";
  }
  Unload_And_Expect_Clean(host);
}

// The label becomes part of the test's name. The hidden names are a set, so the order in which a
// case writes them is lost.
struct MissingCase {
  const char* label;
  std::set<std::string> hidden;
};

class MissingEntryPoints : public testing::TestWithParam<MissingCase> {};

TEST_P(MissingEntryPoints, EachCostsOneWarningInListOrderAndStartUpGoesOn) {
  Host host(probe_host_fixture::Probe_Options());
  // Set between building the host and starting it, because the names are looked up during Start.
  StandIn().platform.hidden_entry_points = GetParam().hidden;
  ASSERT_TRUE(host.Start());

  // A missing name must not cut the look-ups short: the full list is still asked for, hidden names
  // included.
  EXPECT_EQ(StandIn().platform.looked_up, All_Names());
  std::vector<std::string> expected_captions;
  // The captions are collected by walking the list, not the set, which would yield alphabetical
  // order. For ThreeOfBothKinds the set runs AddChatHook, GetExplosionObj, New_Set_Model, while
  // the boxes must come as New_Set_Model, AddChatHook, GetExplosionObj.
  for (const ExpectedEntryPoint& entry : kEntryPoints) {
    if (GetParam().hidden.count(entry.name) != 0) expected_captions.emplace_back(entry.name);
  }
  const std::vector<simhost::WarningBox>& boxes = StandIn().platform.boxes;
  std::vector<std::string> captions;
  for (const simhost::WarningBox& box : boxes) {
    captions.push_back(box.caption);
    EXPECT_EQ(box.text, kWarningText);
    EXPECT_EQ(box.type, MB_OK_WITH_WARNING_ICON);
    EXPECT_EQ(box.owner, nullptr);
  }
  // Comparing whole vectors checks the number of boxes too: one for each hidden name and none for
  // the others.
  EXPECT_EQ(captions, expected_captions);
  Expect_Destinations(host, GetParam().hidden);
  // The start-up went on to its registrations.
  EXPECT_EQ(host.Extension().Calls().size(), 4u);
  Unload_And_Expect_Clean(host);
}

// The cases cover a single own pointer, a mixture of one table slot and two own pointers, and both
// ends of the list, where a loop that starts or stops one place off would show.
INSTANTIATE_TEST_SUITE_P(
    Names, MissingEntryPoints,
    testing::Values(MissingCase{"KeyHook", {"AddKeyHook"}},
                    // Hidden out of list order; the boxes still come in list order.
                    MissingCase{"ThreeOfBothKinds",
                                {"GetExplosionObj", "New_Set_Model", "AddChatHook"}},
                    MissingCase{"FirstAndLast", {"New_Enable_Stealth", "GetExplosionObj"}}),
    [](const testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.label); });

// No handle of the library to look the names up in: the host accepted its
// table before Orvex_Plugin_Load, or handed over a null handle. No name is
// looked up and no box blocks the host's thread (one per name would be 115);
// every destination is emptied and one line says so: in the game log when the
// host's configuration is there, else in the server log.
struct NoLibraryCase {
  const char* label;
  bool plugin_load;  // Orvex_Plugin_Load (with a null handle) before the table
  // The start of the log's file name; an underscore, today's date and ".txt" follow it.
  const char* log_prefix;
};

// GoogleTest finds this by argument-dependent look-up when it prints a parameter. Without it the
// struct would be printed as raw bytes, pointers included.
void PrintTo(const NoLibraryCase& c, std::ostream* out) { *out << c.label; }

class WithoutTheLibraryHandle : public testing::TestWithParam<NoLibraryCase> {};

TEST_P(WithoutTheLibraryHandle, NoBoxNoLookUpAndOneLine) {
  const NoLibraryCase& c = GetParam();
  // Declared outside the inner block, so the host is gone before the scratch directory is.
  scratch_fixture::ScratchDirectory scratch;
  {
    Host host(probe_host_fixture::Probe_Options());
    // Both cases set the flags and the prefix, but the module is given this configuration only
    // through Orvex_Plugin_Load. Without that call the line must therefore go to the "tarlog"
    // file, not to "game".
    host.Records().Set_Log_Flags(1, 0);
    host.Records().Set_Log_Prefix("game");
    if (c.plugin_load) {
      // The export is called directly so that the library handle can be null while the
      // configuration, session and plug-in records are real.
      host.Plugin().Export_As<simhost::Orvex_Plugin_Load_Fn>("Orvex_Plugin_Load")(
          nullptr, host.Records().host_config, host.Records().host_session, nullptr,
          host.Records().plugin_info);
    }
    host.Set_Destroy_Callback();
    // A missing library is no reason to refuse the table: the answer is still true.
    ASSERT_TRUE(host.Set_Commands());
    EXPECT_TRUE(StandIn().platform.boxes.empty()) << StandIn().platform.boxes.size() << " boxes";
    EXPECT_TRUE(StandIn().platform.looked_up.empty());
    const std::vector<std::string> names = All_Names();
    // Passing all the names as hidden makes the helper expect null in the 33 slots and the 82 own
    // pointers alike.
    Expect_Destinations(host, std::set<std::string>(names.begin(), names.end()));
    EXPECT_TRUE(host.Extension().Calls().empty());
    const std::vector<std::string> lines = log_file_fixture::Log_Lines(scratch_fixture::Read_Binary(
        std::string(c.log_prefix) + "_" + log_file_fixture::Today_Text() + ".txt"));
    // Fatal, because the first line is read below.
    ASSERT_FALSE(lines.empty());
    const std::string expected =
        std::string(c.plugin_load ? "_GENERAL " : "") +
        "vorn.dll was not handed over before the command table: none of its 115 entry points "
        "is bound and no hook is registered";
    // The message must come first in the log, and in the game log it carries the "_GENERAL "
    // prefix that the server log's line lacks.
    EXPECT_EQ(lines[0], expected);
    // Together with the check of the first line, this rules out a repeat further down.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), expected), 1);
    Unload_And_Expect_Clean(host);
  }
}

INSTANTIATE_TEST_SUITE_P(Hosts, WithoutTheLibraryHandle,
                         testing::Values(NoLibraryCase{"TableBeforePluginLoad", false, "tarlog"},
                                         NoLibraryCase{"NullHandle", true, "game"}),
                         [](const testing::TestParamInfo<NoLibraryCase>& info) {
                           return std::string(info.param.label);
                         });

}  // namespace
