// The host functions the module calls, built with the host's own compiler ABI
// and put where the module calls them: the player, base and INI methods as
// real thiscall member functions behind the bound addresses, and the position
// operation returning its vector by value in the command table. Each answers
// from the stand-in host's world, so the module's own paths run unchanged; a
// wrong convention reads a wrong object, a wrong value or moves the stack.
#ifdef STILLMARK_HOST_ABI_CALLERS

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "settings/settings_table.h"
#include "simhost/contract/bound_functions.h"
#include "simhost/process/host_image.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/host_clock.h"
#include "tests/contract/msvc/host_methods.h"
#include "tests/support/clean_host_fixture.h"
#include "tests/support/log_file_fixture.h"
#include "tests/support/probe_host_fixture.h"
#include "tests/support/scratch_fixture.h"
#include "tests/support/settings_fixture.h"
#include "tests/support/started_host_fixture.h"

namespace {

using simhost::StandIn;

// The answers, from the stand-in host's own model.
float Answer_Score(const void* score_part) {
  const simhost::PlayerModel* player = StandIn().world.Player_By_Score_Part(score_part);
  return player != nullptr ? player->score : -1.0f;
}

int32_t Answer_Team(const void* team_part) {
  const simhost::PlayerModel* player = StandIn().world.Player_By_Team_Part(team_part);
  return player != nullptr ? player->team : 0x5A5A5A5A;
}

void* Answer_Building(const void* base, int32_t kind) {
  return simhost::bound::Find_Base_Building(static_cast<HostBase*>(const_cast<void*>(base)), kind);
}

int32_t Answer_Ini_Int(const void* ini, const char* section, const char* key,
                       int32_t default_value) {
  return simhost::bound::Get_Ini_Int(static_cast<HostIni>(const_cast<void*>(ini)), section, key,
                                     default_value);
}

int32_t Answer_Ini_Bool(const void* ini, const char* section, const char* key,
                        int32_t default_value) {
  const uint32_t answer = simhost::bound::Get_Ini_Bool(static_cast<HostIni>(const_cast<void*>(ini)),
                                                       section, key, default_value != 0 ? 1u : 0u);
  return (answer & 0xFF) != 0 ? 1 : 0;
}

const char* Answer_Ini_String(const void* ini, const char* section, const char* key,
                              const char* default_value, char* buffer, int32_t size) {
  return simhost::bound::Get_Ini_String(static_cast<HostIni>(const_cast<void*>(ini)), section, key,
                                        default_value, buffer, size);
}

void Answer_Position(const void* object, float xyz[3]) {
  const simhost::GameObjectModel* model = StandIn().world.Object_At(object);
  const Vector3 position = model != nullptr ? model->position : simhost::EMPTY_HANDLE_POSITION;
  xyz[0] = position.x;
  xyz[1] = position.y;
  xyz[2] = position.z;
}

constexpr HostAbiAnswers ANSWERS = {&Answer_Score,   &Answer_Team,     &Answer_Building,
                                    &Answer_Ini_Int, &Answer_Ini_Bool, &Answer_Ini_String,
                                    &Answer_Position};

constexpr uint32_t SLOT_GET_OBJECT_POSITION = 64;

// Every bound host method the module calls, behind its address in the host
// image laid out for this test, and the position operation in the table.
void Use_Host_Compiler_Functions(simhost::Host& host) {
  Host_Abi_Reset_Methods(&ANSWERS);
  const struct {
    simhost::Binding binding;
    HostAbiMethod method;
  } methods[] = {
      {simhost::Binding::Read_Player_Score, HOST_ABI_READ_PLAYER_SCORE},
      {simhost::Binding::Read_Player_Team, HOST_ABI_READ_PLAYER_TEAM},
      {simhost::Binding::Find_Base_Building, HOST_ABI_FIND_BASE_BUILDING},
      {simhost::Binding::Get_Ini_Int, HOST_ABI_GET_INI_INT},
      {simhost::Binding::Get_Ini_Bool, HOST_ABI_GET_INI_BOOL},
      {simhost::Binding::Get_Ini_String, HOST_ABI_GET_INI_STRING},
  };
  for (const auto& m : methods) {
    EXPECT_TRUE(simhost::Redirect_Binding(m.binding, Host_Abi_Method_Address(m.method)))
        << simhost::Binding_Name(m.binding);
  }
  host.Table().Set_Slot(SLOT_GET_OBJECT_POSITION,
                        Host_Abi_Method_Address(HOST_ABI_GET_OBJECT_POSITION));
}

const HostAbiMethodLog& Log_Of(HostAbiMethod method) { return *Host_Abi_Method_Log(method); }

const void* At(const void* base, size_t offset) {
  return static_cast<const uint8_t*>(base) + offset;
}

uint32_t Word(const void* pointer) { return simhost::Word(pointer); }

class HostCompilerMethods : public testing::Test {
 protected:
  HostCompilerMethods() : host_(probe_host_fixture::Probe_Options()) {
    internals_ = probe_host_fixture::Probe_Internals(host_);
    Use_Host_Compiler_Functions(host_);
    EXPECT_TRUE(host_.Start());
  }

  void TearDown() override {
    host_.Unload();
    clean_host_fixture::Expect_Clean_Host();
  }

  simhost::Host host_;
  const StillmarkInternals* internals_ = nullptr;
};

TEST_F(HostCompilerMethods, PlayerScoreComesBackOnTheFloatStack) {
  StandIn().world.Add_Player(1, "Kestrel", 0);
  const PlayerRecord* record = StandIn().world.Add_Player(2, "Orrin", 1);
  int32_t shift = -1;
  for (float score : {1234.5f, -0.75f, 0.0f, 16777216.0f}) {
    StandIn().world.Set_Score(2, score);
    Host_Abi_Reset_Methods(&ANSWERS);
    const float read = Host_Abi_Call_Cdecl_Float(
        reinterpret_cast<void*>(internals_->Read_Player_Score), Word(record), &shift);
    EXPECT_EQ(read, score);
    EXPECT_EQ(shift, 0);
    ASSERT_EQ(Log_Of(HOST_ABI_READ_PLAYER_SCORE).count, 1u);
    EXPECT_EQ(Log_Of(HOST_ABI_READ_PLAYER_SCORE).last.self, At(record, 4));
  }
}

TEST_F(HostCompilerMethods, PlayerTeamIsReadOnTheTeamPart) {
  const PlayerRecord* record = StandIn().world.Add_Player(3, "Tamsin", 0);
  int32_t shift = -1;
  for (int team : {1, 0, -1}) {
    StandIn().world.Set_Player_Team(3, team);
    Host_Abi_Reset_Methods(&ANSWERS);
    const uint32_t word = Word(record);
    EXPECT_EQ(static_cast<int32_t>(Host_Abi_Call_Cdecl(
                  reinterpret_cast<void*>(internals_->Read_Player_Team), &word, 1, &shift)),
              team);
    EXPECT_EQ(shift, 0);
    ASSERT_EQ(Log_Of(HOST_ABI_READ_PLAYER_TEAM).count, 1u);
    EXPECT_EQ(Log_Of(HOST_ABI_READ_PLAYER_TEAM).last.self, At(record, 1900));
  }
}

TEST_F(HostCompilerMethods, BaseBuildingIsFoundOnTheTeamsBase) {
  HostObject refinery = StandIn().world.Add_Building(1, simhost::BUILDING_REFINERY);
  HostObject power_plant = StandIn().world.Add_Building(1, simhost::BUILDING_POWER_PLANT);
  int32_t shift = -1;
  const struct {
    int kind;
    HostObject found;
  } cases[] = {{simhost::BUILDING_REFINERY, refinery},
               {simhost::BUILDING_POWER_PLANT, power_plant},
               {9, nullptr}};
  for (const auto& c : cases) {
    Host_Abi_Reset_Methods(&ANSWERS);
    const uint32_t words[] = {1u, static_cast<uint32_t>(c.kind)};
    EXPECT_EQ(Host_Abi_Call_Cdecl(reinterpret_cast<void*>(internals_->Find_Team_Building), words, 2,
                                  &shift),
              Word(c.found))
        << c.kind;
    EXPECT_EQ(shift, 0);
    ASSERT_EQ(Log_Of(HOST_ABI_FIND_BASE_BUILDING).count, 1u);
    EXPECT_EQ(Log_Of(HOST_ABI_FIND_BASE_BUILDING).last.self, StandIn().world.Base_Of(1));
    EXPECT_EQ(Log_Of(HOST_ABI_FIND_BASE_BUILDING).last.words[0], static_cast<uint32_t>(c.kind));
  }
}

// How many keys of the table have this type: a load reads each twice.
size_t Keys_Of(SettingType type) {
  size_t count = 0;
  for (const SettingKey& key : SETTING_KEYS) count += key.type == type ? 1 : 0;
  return count;
}

// The detector's whole check on the host-compiler functions: the position by
// value (soldier and buildings), the score from the float stack, the team
// and the base's building by thiscall, the settings through the INI methods.
TEST(HostCompilerMethodsEndToEnd, AReportReadThroughTheHostsOwnFunctions) {
  scratch_fixture::ServerDirectory directory(
      "[General]\nwait_time=10\nscore_threshold=5\n"
      "pm_afk_marked_player=1\npm_marked_player_string=wake up\n");
  {
    simhost::Host host;
    Use_Host_Compiler_Functions(host);
    ASSERT_TRUE(host.Start());
    EXPECT_EQ(Log_Of(HOST_ABI_GET_INI_INT).count, 2 * Keys_Of(SettingType::INTEGER));
    EXPECT_EQ(Log_Of(HOST_ABI_GET_INI_BOOL).count, 2 * Keys_Of(SettingType::BOOLEAN));
    EXPECT_EQ(Log_Of(HOST_ABI_GET_INI_STRING).count, 2 * Keys_Of(SettingType::TEXT));

    StandIn().world.Add_Player(1, "Kestrel", 0);
    StandIn().world.Add_Player(2, "Orrin", 1);
    StandIn().world.Set_Score(1, 42.0f);
    StandIn().world.Add_Building(0, simhost::BUILDING_REFINERY, {110, 0, 100});
    HostObject kestrel = simhost::Spawn_Soldier(host, 1, {100, 0, 100});
    simhost::Spawn_Soldier(host, 2, {0, 0, 0});
    simhost::StandIn().clock.Run_Until(3.0 + 10.0 + 0.5);

    const auto lines = log_file_fixture::Log_Lines(
        scratch_fixture::Read_Binary("tarlog_" + log_file_fixture::Today_Text() + ".txt"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "[AFK] Kestrel's position(count: 1, near Refinery) score(42, count: 1) "
              "facing(count: 1) shots fired with infantry(count: 1) hasn't changed.");
    EXPECT_EQ(StandIn().world.Console().Commands(),
              (std::vector<std::string>{"ppage 1 wake up", "ppage 2 wake up"}));
    const HostAbiMethodLog& position = Log_Of(HOST_ABI_GET_OBJECT_POSITION);
    EXPECT_GE(position.count, 4u);
    EXPECT_EQ(position.first.words[0], Word(kestrel));
    host.Unload();
  }
  clean_host_fixture::Expect_Clean_Host();
}

// Each INI read as the thiscall callee received it (its answer passes the
// arguments on to the stand-in host's reader, which records them): on the
// loaded handle, the general section first with the reader's default, then
// the map's section with the general value as default; a bool default
// arrives as one or zero.
struct IniRead {
  std::string section;
  std::string key;
  std::string default_value;  // an int or a bool as its number
};

bool operator==(const IniRead& a, const IniRead& b) {
  return a.section == b.section && a.key == b.key && a.default_value == b.default_value;
}

void PrintTo(const IniRead& r, std::ostream* out) {
  *out << r.section << "/" << r.key << " default " << r.default_value;
}

std::vector<IniRead> Reads_Of(const char* reader, uint32_t handle) {
  std::vector<IniRead> reads;
  for (const simhost::HostCall& call : started_host_fixture::Calls_Of(reader)) {
    EXPECT_EQ(call.words[0], handle) << reader;
    const bool text = std::strcmp(reader, "Get_Ini_String") == 0;
    if (text) {
      EXPECT_EQ(call.words[5], 500u);
    }
    reads.push_back({call.texts[0], call.texts[1],
                     text ? call.texts[2] : std::to_string(static_cast<int32_t>(call.words[3]))});
  }
  return reads;
}

// The reads a load on Dunmoor makes of every key of this type, in the
// table's order: from "General" with the key's default, then from the map
// section with the general value (the file's, where `general` names one).
std::vector<IniRead> Expected_Reads(SettingType type,
                                    const std::map<std::string, std::string>& general) {
  std::vector<IniRead> reads;
  for (const SettingKey& key : SETTING_KEYS) {
    if (key.type != type) continue;
    std::string default_value = key.default_value;
    if (type == SettingType::BOOLEAN) default_value = default_value == "true" ? "1" : "0";
    const auto given = general.find(key.name);
    // A key whose absence the load tells apart is read with a default no
    // file holds: the lowest number, or a text with a line break.
    std::string general_default = default_value;
    if (key.rule.not_set[0] != '\0') {
      general_default = type == SettingType::INTEGER ? "-2147483648" : "\n\x01";
    }
    reads.push_back({"General", key.name, general_default});
    reads.push_back({"Dunmoor", key.name, given != general.end() ? given->second : default_value});
  }
  return reads;
}

TEST(HostCompilerMethodsSettings, EveryReadArrivesOnTheHandleWithItsDefaults) {
  settings_fixture::SettingsFixture fixture(0, "Dunmoor");
  settings_fixture::SettingsFixture::Write_Settings(
      "[General]\nwait_time=45\npm_afk_marked_player=0\npm_marked_player_string=hello\n"
      "[Dunmoor]\nwait_time=30\n");
  Use_Host_Compiler_Functions(fixture.Probe().Host());
  IdleSettings* settings = fixture.In().Create_Idle_Settings();
  ASSERT_NE(settings, nullptr);
  fixture.In().Load_Idle_Settings(settings);
  const settings_fixture::Values values = fixture.Read(settings);
  EXPECT_EQ(values.wait_time, 30);
  EXPECT_EQ(values.score_threshold, 1);
  EXPECT_FALSE(values.pm_afk_marked_player);
  EXPECT_TRUE(values.no_pointscheck_dead_pp);
  EXPECT_EQ(values.pm_marked_player_string, "hello");
  EXPECT_EQ(Log_Of(HOST_ABI_GET_INI_INT).count, 2 * Keys_Of(SettingType::INTEGER));
  EXPECT_EQ(Log_Of(HOST_ABI_GET_INI_BOOL).count, 2 * Keys_Of(SettingType::BOOLEAN));
  EXPECT_EQ(Log_Of(HOST_ABI_GET_INI_STRING).count, 2 * Keys_Of(SettingType::TEXT));

  fixture.In().Destroy_Idle_Settings(settings);
  const std::vector<simhost::HostCall> released =
      started_host_fixture::Calls_Of("Release_Host_Ini");
  ASSERT_EQ(released.size(), 1u);
  const uint32_t handle = released[0].words[0];
  // The file's [General] values: the map reads' defaults for those keys.
  const std::map<std::string, std::string> general{
      {"wait_time", "45"}, {"pm_afk_marked_player", "0"}, {"pm_marked_player_string", "hello"}};
  EXPECT_EQ(Reads_Of("Get_Ini_Int", handle), Expected_Reads(SettingType::INTEGER, general));
  EXPECT_EQ(Reads_Of("Get_Ini_Bool", handle), Expected_Reads(SettingType::BOOLEAN, general));
  EXPECT_EQ(Reads_Of("Get_Ini_String", handle), Expected_Reads(SettingType::TEXT, general));
  fixture.Probe().Unload_And_Check();
}

}  // namespace

#endif  // STILLMARK_HOST_ABI_CALLERS
