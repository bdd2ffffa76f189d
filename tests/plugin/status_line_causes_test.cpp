// What the status line says where the start-up could not do everything: the
// registrations whose entry points the extension library lacks (the line is
// written after them), the real cause when no host build was recognised (no
// build signature, or no build probe readable at all), and a map name as the
// line shows it (control characters as '?', a name of blanks alone as no map
// section).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "settings/setting_rules.h"
#include "simhost/host.h"
#include "simhost/process/platform_control.h"
#include "simhost/stand_in_state.h"
#include "tests/support/clean_host_fixture.h"
#include "tests/support/log_file_fixture.h"
#include "tests/support/scratch_fixture.h"
#include "tests/support/status_line_fixture.h"

namespace {

namespace fs = std::filesystem;
using simhost::Probe;
using simhost::StandIn;

constexpr const char* SETTINGS = "[General]\nwait_time=20\n";

// The game log, without the line of a page text the file leaves out (the
// settings tests check it): these files set wait_time alone.
std::vector<std::string> Game_Log() {
  const std::string name = "game_" + log_file_fixture::Today_Text() + ".txt";
  if (!fs::exists(name)) return {};
  std::vector<std::string> lines;
  for (std::string& line : log_file_fixture::Log_Lines(scratch_fixture::Read_Binary(name))) {
    if (line != "_GENERAL pm_marked_player_string is not set: no page is sent") {
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

// Starts a host with the log flags set and gives the game log it wrote.
// The game log's lines but those that name a feature a build's left-out
// bindings prevent (build 4 leaves the placeholders out; other tests check them).
std::vector<std::string> Start_And_Read(const simhost::HostOptions& options,
                                        const std::set<std::string>& hidden = {},
                                        const std::string& settings = SETTINGS) {
  scratch_fixture::ServerDirectory directory(settings);
  std::vector<std::string> lines;
  {
    simhost::Host host(options);
    StandIn().platform.hidden_entry_points = hidden;
    host.Records().Set_Log_Flags(1, 0);
    host.Records().Set_Log_Prefix("game");
    EXPECT_TRUE(host.Start());
    for (const std::string& line : Game_Log()) {
      if (line.find(", left out in this host build; a row in ") == std::string::npos) {
        lines.push_back(line);
      }
    }
    host.Unload();
  }
  clean_host_fixture::Expect_Clean_Host();
  return lines;
}

simhost::HostOptions Options(const std::string& map = "Glasswater") {
  simhost::HostOptions options;
  options.map_name = map;
  return options;
}

// A case's name from its label.
struct LabelName {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    std::string name = info.param.label;
    for (char& c : name) {
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
  }
};

constexpr const char* NOTICE = "_GENERAL New settings detected and loaded from stillmark.ini!";

struct MissingCase {
  const char* label;
  std::set<std::string> hidden;
  std::string piece;  // between the bindings left out and the settings' source
};

class StatusLineMissingRegistrations : public testing::TestWithParam<MissingCase> {};

TEST_P(StatusLineMissingRegistrations, NamesWhatIsNotRegistered) {
  const MissingCase& c = GetParam();
  EXPECT_EQ(Start_And_Read(Options(), c.hidden),
            (std::vector<std::string>{
                NOTICE, status_line_fixture::Status_Line(
                            {.values = {{"wait_time", "20"}}, .not_registered = c.piece})}));
}

const MissingCase MISSING_CASES[] = {
    {"none", {}, ""},
    {"object create hook",
     {"NewAddObjectCreateHook"},
     "not registered (no entry point): NewAddObjectCreateHook, so no player is watched; "},
    {"one monitor",
     {"AddCharacterPurchaseMonHook"},
     "not registered (no entry point): AddCharacterPurchaseMonHook, so those purchases are not "
     "seen as activity; "},
    {"every registration",
     {"NewAddObjectCreateHook", "AddVehiclePurchaseMonHook", "AddCharacterPurchaseMonHook",
      "AddPowerupPurchaseMonHook"},
     "not registered (no entry point): NewAddObjectCreateHook, AddVehiclePurchaseMonHook, "
     "AddCharacterPurchaseMonHook, AddPowerupPurchaseMonHook, so no player is watched; "},
    // A removal entry point is no registration.
    {"a removal", {"NewRemoveObjectCreateHook"}, ""},
};
INSTANTIATE_TEST_SUITE_P(EntryPoints, StatusLineMissingRegistrations,
                         testing::ValuesIn(MISSING_CASES), LabelName());

// Every registration missing, beside every value at its longest and a map
// name that fills the session record's field: the line is still whole.
TEST(StatusLineMissingRegistrationsLongest, TheLineIsWhole) {
  const std::string map(256, 'M');
  const std::string settings =
      "[General]\nwait_time=2147483647\nscore_threshold=-2147483648\n"
      "pm_afk_marked_player=false\nno_pointscheck_dead_pp=false\nno_pointscheck_dead_ref=false\n"
      "pm_marked_player_string=" +
      std::string(PAGE_TEXT_LIMIT, 'p') +
      "\nreport_when=all\nmin_players=2147483647\npage_after=2147483647\n"
      "action_after=2147483647\naction_command=%d" +
      std::string(ACTION_COMMAND_LIMIT - 2, 'c') +
      "\nexempt_players=" + std::string(3 * SETTINGS_TEXT_LIMIT, 'e') + "\n[" + map + "]\n";
  simhost::HostOptions options = Options(map);
  options.image = simhost::Layout_For_Build(4);
  const std::vector<std::string> lines =
      Start_And_Read(options,
                     {"NewAddObjectCreateHook", "AddVehiclePurchaseMonHook",
                      "AddCharacterPurchaseMonHook", "AddPowerupPurchaseMonHook"},
                     settings);
  ASSERT_EQ(lines.size(), 2u);
  const std::string& status = lines[1];
  EXPECT_NE(status.find("AddPowerupPurchaseMonHook, so no player is watched; settings from the "
                        "system INI reader, map section " +
                        map + "; "),
            std::string::npos)
      << status;
  const std::string end = " reload_on_map_change=false idle_signs=\"position,score,facing\"";
  ASSERT_GE(status.size(), end.size());
  EXPECT_EQ(status.substr(status.size() - end.size()), end);
  // "[hh:mm:ss] " and the line: within 2047.
  EXPECT_LE(status.size() + 11, 2047u) << status.size();
}

struct NoBuildCase {
  const char* label;
  Probe probes[3];
  std::string line;
};

class StatusLineNoBuild : public testing::TestWithParam<NoBuildCase> {};

// The cause is said once, at the start; the missing settings follow from it.
TEST_P(StatusLineNoBuild, NamesTheRealCauseOnce) {
  const NoBuildCase& c = GetParam();
  simhost::HostOptions options = Options();
  options.image = simhost::Layout_For_Build(HOST_BUILD_NONE);
  for (int i = 0; i < 3; ++i) options.image.probes[i] = c.probes[i];
  EXPECT_EQ(Start_And_Read(options), std::vector<std::string>{c.line});
}

const NoBuildCase NO_BUILD_CASES[] = {
    {"no signature",
     {Probe::Absent, Probe::Absent, Probe::Absent},
     status_line_fixture::No_Settings_Line(HOST_BUILD_NONE, "all")},
    {"one probe readable",
     {Probe::Unreadable, Probe::Unreadable, Probe::Absent},
     status_line_fixture::No_Settings_Line(HOST_BUILD_NONE, "all")},
    {"no probe readable",
     {Probe::Unreadable, Probe::Unreadable, Probe::Unreadable},
     "_GENERAL Stillmark 1.0: the host's memory could not be read at any build probe; bindings "
     "left out: all; no stillmark_addresses.ini; no settings; the plug-in stays idle"},
};
INSTANTIATE_TEST_SUITE_P(Probes, StatusLineNoBuild, testing::ValuesIn(NO_BUILD_CASES), LabelName());

struct MapCase {
  const char* label;
  std::string map;
  std::string shown;  // the map piece of the line
};

class StatusLineMapName : public testing::TestWithParam<MapCase> {};

// The map's name comes from the host's session record: like a player's name
// it is shown with its control characters as '?', so that it never breaks the
// line; a name of blanks alone is no section at all.
TEST_P(StatusLineMapName, ShowsTheNameAsALineCarriesIt) {
  const MapCase& c = GetParam();
  for (int build : {0, 4}) {
    simhost::HostOptions options = Options(c.map);
    options.image = simhost::Layout_For_Build(build);
    const std::vector<std::string> lines = Start_And_Read(options);
    ASSERT_EQ(lines.size(), 2u) << "build " << build;
    EXPECT_NE(lines[1].find(", " + c.shown + "; wait_time=20 "), std::string::npos)
        << "build " << build << ": " << lines[1];
  }
}

const MapCase MAP_CASES[] = {
    {"a line break", "Glass\nwater", "map section Glass?water"},
    {"a carriage return and a tab", "Glass\r\twater", "map section Glass??water"},
    {"blanks alone", "   ", "no map section"},
    {"a tab alone", "\t", "no map section"},
    {"blanks around", " Glasswater ", "map section  Glasswater "},
    {"the longest", std::string(255, 'M'), "map section " + std::string(255, 'M')},
    // The session record's field holds 256 bytes: a name the host left
    // unterminated shows its 256 characters, and nothing of what follows.
    {"longer than the field", std::string(300, 'M'), "map section " + std::string(256, 'M')},
};
INSTANTIATE_TEST_SUITE_P(Maps, StatusLineMapName, testing::ValuesIn(MAP_CASES), LabelName());

}  // namespace
