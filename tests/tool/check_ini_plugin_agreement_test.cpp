// stillmark-host --check-ini and the plug-in agree: for each written value of
// the keys the detector's rules use, the value the check says is in effect
// (with its "taken as" and "off" remarks) is the value the plug-in holds
// after loading the same file, and the check finds fault exactly where the
// plug-in writes a game-log line about the value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/settings_fixture.h"
#include "tools/stillmark-host/cli/ini_listing.h"
#include "tools/stillmark-host/cli/setting_value.h"
#include "tools/stillmark-host/cli/settings_check.h"
#include "tools/stillmark-host/cli/settings_keys.h"

namespace {

using settings_fixture::NOTICE;
using settings_fixture::SettingsFixture;
using settings_fixture::Values;

struct Written {
  const char* key;
  const char* value;
};

// The value in effect as the check shows it, without its remark: "2 (written
// -1, taken as the default 2)" is 2, "\"most\" (not any or all: taken as any)"
// is any, "\"remove_idle\" (off: ...)" is the empty command.
std::string Checked_Value(const Written& written) {
  const std::string file = std::string("[General]\n") + written.key + " = " + written.value + "\n";
  const stillmark_host::cli::SectionValues values =
      stillmark_host::cli::Values_On_Map(stillmark_host::cli::Read_Ini_Listing(file), "Glasswater");
  for (const stillmark_host::cli::KeyInEffect& effect : values.keys) {
    if (std::string(effect.key->name) != written.key) continue;
    const std::string shown = stillmark_host::cli::Shown_Value(*effect.key, effect.value);
    const size_t taken = shown.find("taken as ");
    if (taken != std::string::npos) {
      std::string rest = shown.substr(taken + 9);
      if (rest.rfind("the default ", 0) == 0) rest = rest.substr(12);
      return rest.substr(0, rest.find(')'));
    }
    if (shown.find("(off") != std::string::npos) return "";
    return effect.value;
  }
  ADD_FAILURE() << "no key " << written.key;
  return "";
}

bool Check_Finds_Fault(const Written& written) {
  const std::string file = std::string("[General]\n") + written.key + " = " + written.value + "\n";
  return !stillmark_host::cli::Check_Settings(stillmark_host::cli::Read_Ini_Listing(file))
              .findings.empty();
}

const Written WRITTEN[] = {
    {"report_when", "any"},
    {"report_when", "all"},
    {"report_when", "ALL"},
    {"report_when", "Any"},
    {"report_when", "most"},
    {"min_players", "0"},
    {"min_players", "4"},
    {"min_players", "-1"},
    {"min_players", "2147483647"},
    {"page_after", "0"},
    {"page_after", "2"},
    {"page_after", "-3"},
    {"action_after", "0"},
    {"action_after", "3"},
    {"action_after", "-2147483648"},
    {"action_command", "remove_idle %d"},
    {"action_command", "%d"},
    {"action_command", "remove_idle"},
    {"action_command", "remove_idle %%d"},
    {"action_command", "remove_idle %s"},
    {"action_command", "remove_idle %d %d"},
    {"action_command", "remove_idle %d 100%"},
    {"action_command", "remove_idle %D"},
    {"exempt_players", "Kestrel, Orrin"},
    {"exempt_players", " , "},
    {"reload_on_map_change", "true"},
    {"reload_on_map_change", "off"},
    {"idle_signs", "position"},
    {"idle_signs", "score, facing"},
    {"idle_signs", "facing,position,facing"},
    {"idle_signs", "Position"},
    {"idle_signs", "position,"},
    {"idle_signs", "position,,score"},
    {"idle_signs", "shots"},
    {"idle_signs", "position score"},
};

class CheckIniAgreesWithThePlugIn : public testing::TestWithParam<Written> {};

TEST_P(CheckIniAgreesWithThePlugIn, OnTheValueInEffectAndOnWhatIsWrong) {
  const Written& written = GetParam();
  SettingsFixture fixture;
  SettingsFixture::Write_Settings(std::string("[General]\n") + written.key + "=" + written.value +
                                  "\n");
  const Values held = fixture.Load_Once();
  EXPECT_EQ(settings_fixture::Value_Text(held, written.key), Checked_Value(written));
  // The plug-in's only line for a good value is the change notice.
  const std::vector<std::string> lines = SettingsFixture::Game_Log_Lines();
  const bool plug_in_says_so = lines.size() > 1;
  EXPECT_EQ(plug_in_says_so, Check_Finds_Fault(written)) << testing::PrintToString(lines);
  EXPECT_EQ(lines.at(0), NOTICE);
  fixture.Probe().Unload_And_Check();
}

INSTANTIATE_TEST_SUITE_P(Values, CheckIniAgreesWithThePlugIn, testing::ValuesIn(WRITTEN),
                         [](const testing::TestParamInfo<Written>& info) {
                           std::string name =
                               std::string(info.param.key) + "_" + std::to_string(info.index);
                           return name;
                         });

}  // namespace
