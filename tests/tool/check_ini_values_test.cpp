// The settings check's values in effect: [General] over the defaults, a map's
// own section over [General], a value that counts as absent falling back,
// and the command's printout and exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "tests/support/cli_fixture.h"
#include "tests/support/scratch_fixture.h"
#include "tools/stillmark-host/cli/check_ini_command.h"
#include "tools/stillmark-host/cli/ini_listing.h"
#include "tools/stillmark-host/cli/setting_value.h"
#include "tools/stillmark-host/cli/settings_check.h"
#include "tools/stillmark-host/cli/settings_keys.h"

namespace {

using cli_fixture::Contents;
using cli_fixture::Printed;
using stillmark_host::cli::KeyInEffect;
using stillmark_host::cli::SectionValues;

// Lines:  1 [General]       2 wait_time    3 score_threshold  4 pm_afk...
//         5 [Dunmoor]       6 wait_time    7 score_threshold (no number)
//         8 action_command  9 [Bramble]   10 exempt_players
const std::string FILE_TEXT =
    "[General]\n"
    "wait_time = 30\n"
    "score_threshold = 5\n"
    "pm_afk_marked_player = no\n"
    "[Dunmoor]\n"
    "wait_time = 0\n"
    "score_threshold = plenty\n"
    "action_command = kick %d\n"
    "[bramble]\n"
    "exempt_players = Kestrel, Orrin\n";

// A value in effect together with the place it came from, both as text, so that a test can tell an
// inherited value from an equal one written in the section itself.
struct Seen {
  std::string value;
  std::string source;
};

// Indexes a section's values by key name. The order is lost and a repeated key would overwrite the
// earlier one, so order and count are tested on the vector itself.
std::map<std::string, Seen> By_Key(const SectionValues& values) {
  std::map<std::string, Seen> keys;
  for (const KeyInEffect& effect : values.keys)
    keys[effect.key->name] = {effect.value, effect.source};
  return keys;
}

void Expect_Key(const std::map<std::string, Seen>& keys, const std::string& name,
                const std::string& value, const std::string& source) {
  // The fatal check guards the at() calls below, which would throw on a missing key. It leaves
  // only this helper; the calling test goes on with its next key.
  ASSERT_EQ(keys.count(name), 1u) << name;
  EXPECT_EQ(keys.at(name).value, value) << name;
  EXPECT_EQ(keys.at(name).source, source) << name;
}

TEST(CheckIniValues, MapSectionsOverGeneralOverDefaults) {
  const stillmark_host::cli::IniListing listing = stillmark_host::cli::Read_Ini_Listing(FILE_TEXT);
  const stillmark_host::cli::SettingsCheck check = stillmark_host::cli::Check_Settings(listing);
  // Every key, in the table's order, in every section shown.
  ASSERT_EQ(check.general.keys.size(), std::size(stillmark_host::cli::SETTING_KEYS));
  // Compares addresses, not names: each value must refer to the table's own entry at the same
  // position.
  for (size_t i = 0; i < check.general.keys.size(); ++i) {
    EXPECT_EQ(check.general.keys[i].key, &stillmark_host::cli::SETTING_KEYS[i]);
  }
  const auto general = By_Key(check.general);
  Expect_Key(general, "wait_time", "30", "[General] line 2");
  // The file says "no"; a boolean is held in its normal form, "false".
  Expect_Key(general, "pm_afk_marked_player", "false", "[General] line 4");
  Expect_Key(general, "min_players", "2", "default");
  Expect_Key(general, "pm_marked_player_string", "null", "default");
  Expect_Key(general, "reload_on_map_change", "false", "default");

  // Sections other than [General] come in file order, under the name as the file spells it, hence
  // the small "bramble".
  ASSERT_EQ(check.maps.size(), 2u);
  EXPECT_EQ(check.maps[0].name, "Dunmoor");
  EXPECT_EQ(check.maps[1].name, "bramble");
  const auto dunmoor = By_Key(check.maps[0]);
  // The map's 0 is what the plug-in holds before it takes 1 instead.
  Expect_Key(dunmoor, "wait_time", "0", "[Dunmoor] line 6");
  // The correction belongs to the display: the listing keeps the raw 0 with its source, and
  // Shown_Value turns it into 1 while still telling what was written. Entry 0 of the table is
  // wait_time.
  EXPECT_EQ(stillmark_host::cli::Shown_Value(stillmark_host::cli::SETTING_KEYS[0], "0"),
            "1 (written 0, taken as 1)");
  // No number on the map: the general value stays, from its own line.
  Expect_Key(dunmoor, "score_threshold", "5", "[General] line 3");
  Expect_Key(dunmoor, "action_command", "kick %d", "[Dunmoor] line 8");
  Expect_Key(dunmoor, "pm_afk_marked_player", "false", "[General] line 4");
  // Only [bramble] sets this key. A map inherits from [General] and the defaults, never from
  // another map's section.
  Expect_Key(dunmoor, "exempt_players", "", "default");
  const auto bramble = By_Key(check.maps[1]);
  Expect_Key(bramble, "exempt_players", "Kestrel, Orrin", "[bramble] line 10");
  Expect_Key(bramble, "wait_time", "30", "[General] line 2");
}

// A found section reports the file's spelling of its name, an absent one the caller's; "present"
// tells the two apart, as both carry a full set of values.
TEST(CheckIniValues, ANamedMapIsFoundWithoutRegardToCase) {
  const stillmark_host::cli::IniListing listing = stillmark_host::cli::Read_Ini_Listing(FILE_TEXT);
  const SectionValues named = stillmark_host::cli::Values_On_Map(listing, "DUNMOOR");
  EXPECT_TRUE(named.present);
  EXPECT_EQ(named.name, "Dunmoor");
  Expect_Key(By_Key(named), "wait_time", "0", "[Dunmoor] line 6");
  // A map without a section of its own gets the general values.
  const SectionValues absent = stillmark_host::cli::Values_On_Map(listing, "Glasswater");
  EXPECT_FALSE(absent.present);
  EXPECT_EQ(absent.name, "Glasswater");
  const auto keys = By_Key(absent);
  Expect_Key(keys, "wait_time", "30", "[General] line 2");
  Expect_Key(keys, "action_command", "", "default");
}

// Declared ahead of its body because the test of counts and seconds, further up, already runs the
// command.
Printed Check_Ini(const std::string& file, const std::string& map, bool quiet);

TEST(CheckIniValues, ValuesAreShownWithWhatTheyMean) {
  using stillmark_host::cli::Find_Setting_Key;
  using stillmark_host::cli::Shown_Value;
  // The raw text in effect for a key, and the exact text the command prints for it.
  struct Case {
    const char* key;
    const char* value;
    const char* shown;
  };
  // Out-of-range numbers are corrected in two ways: wait_time is raised to its minimum, so -3
  // shows as 1, while a negative count takes its own default, so min_players -1 shows as 2. Names
  // are counted without blank pieces: "Kestrel, ,Orrin," splits into four pieces, two of them
  // blank, which leaves 2 names.
  const Case cases[] = {
      {"wait_time", "5", "5"},
      {"wait_time", "-3", "1 (written -3, taken as 1)"},
      {"action_after", "0", "0 (never)"},
      {"action_after", "2", "2"},
      {"min_players", "0", "0"},
      {"min_players", "-1", "2 (written -1, taken as the default 2)"},
      {"page_after", "-3", "1 (written -3, taken as the default 1)"},
      {"action_after", "-3", "0 (written -3, taken as the default 0)"},
      {"action_command", "", "\"\" (off)"},
      {"action_command", "kick %s", "\"kick %s\" (off: not exactly one %d)"},
      {"action_command", "kick %d", "\"kick %d\""},
      {"exempt_players", "", "\"\" (nobody)"},
      {"exempt_players", " , ", "\" , \" (nobody)"},
      {"exempt_players", "Kestrel", "\"Kestrel\" (1 name)"},
      {"exempt_players", "Kestrel, ,Orrin,", "\"Kestrel, ,Orrin,\" (2 names)"},
      {"report_when", "all", "\"all\""},
      {"report_when", "some", "\"some\" (not any or all: taken as any)"},
      {"pm_marked_player_string", "tab\there", "\"tab\\there\""},
      {"pm_afk_marked_player", "false", "false"},
      {"idle_signs", "position, facing", "\"position, facing\""},
      {"idle_signs", "",
       "\"\" (not a list of position, score and facing: taken as position,score,facing)"},
      {"idle_signs", "position,shots",
       "\"position,shots\" (not a list of position, score and facing: taken as "
       "position,score,facing)"},
  };
  for (const Case& c : cases) {
    // The lookup result is dereferenced unchecked, so each key in the rows must be a name in the
    // table; Find_Setting_Key gives null for others.
    EXPECT_EQ(Shown_Value(*Find_Setting_Key(c.key), c.value), c.shown) << c.key << " " << c.value;
  }
}

// A count of checks in a row with the seconds it stands for: the count as the
// plug-in takes it (0 as 1, a refused one as its default) times the section's
// wait_time as the plug-in takes it; nothing beside a 0 that means never, nor
// beside any other key.
TEST(CheckIniValues, CountsOfChecksShowTheirSeconds) {
  using stillmark_host::cli::Find_Setting_Key;
  // The text expected beside the value starts with its own comma and is empty where no duration
  // applies.
  struct Case {
    const char* key;
    const char* value;
    const char* wait_time;
    const char* beside;
  };
  // The largest row multiplies 2147483647 by itself, which needs 64 bits; in 32 bits the product
  // would overflow. The two -3 rows differ through their defaults: page_after becomes 1, giving 1
  // x 30 = 30 seconds, but action_after becomes 0, which means never and shows nothing.
  const Case cases[] = {
      {"page_after", "3", "30", ", 90 seconds at wait_time 30"},
      {"page_after", "1", "30", ", 30 seconds at wait_time 30"},
      {"page_after", "0", "30", ", 30 seconds at wait_time 30"},
      {"page_after", "-3", "30", ", 30 seconds at wait_time 30"},
      {"page_after", "2", "0", ", 2 seconds at wait_time 1"},
      {"page_after", "2147483647", "2147483647",
       ", 4611686014132420609 seconds at wait_time 2147483647"},
      {"action_after", "4", "15", ", 60 seconds at wait_time 15"},
      {"action_after", "0", "15", ""},
      {"action_after", "-3", "15", ""},
      {"min_players", "4", "15", ""},
      {"wait_time", "15", "15", ""},
  };
  // The wait_time key goes in beside its raw text, since Seconds_Beside corrects that text itself:
  // "0" is taken as 1, so 2 checks make 2 seconds.
  const auto& wait_time = *Find_Setting_Key("wait_time");
  for (const Case& c : cases) {
    EXPECT_EQ(stillmark_host::cli::Seconds_Beside(*Find_Setting_Key(c.key), c.value, wait_time,
                                                  c.wait_time),
              c.beside)
        << c.key << " " << c.value << " " << c.wait_time;
  }
  // In the listing, per section: each map's own wait_time.
  scratch_fixture::ScratchDirectory scratch;
  // [Dunmoor] changes only wait_time, so both its counts are inherited while its seconds must
  // still differ from those of [General].
  scratch_fixture::Write_Binary("stillmark.ini",
                                "[General]\nwait_time = 30\npage_after = 2\naction_after = 4\n"
                                "[Dunmoor]\nwait_time = 10\n");
  const Printed printed = Check_Ini("stillmark.ini", "", false);
  EXPECT_NE(printed.out.find("page_after               [General] line 3  2, 60 seconds at "
                             "wait_time 30\n"),
            std::string::npos)
      << printed.out;
  EXPECT_NE(printed.out.find("action_after             [General] line 4  4, 120 seconds at "
                             "wait_time 30\n"),
            std::string::npos)
      << printed.out;
  EXPECT_NE(printed.out.find("page_after               [General] line 3  2, 20 seconds at "
                             "wait_time 10\n"),
            std::string::npos)
      << printed.out;
}

// Guards the table against careless additions: a new key needs a name no other entry has, and a
// default that its own rules accept.
TEST(CheckIniValues, TheKeyTableIsConsistent) {
  using stillmark_host::cli::SETTING_KEYS;
  for (size_t i = 0; i < std::size(SETTING_KEYS); ++i) {
    const stillmark_host::cli::SettingKey& key = SETTING_KEYS[i];
    // If two entries shared a name, one lookup could not return both addresses, so one of them
    // would fail here.
    EXPECT_EQ(stillmark_host::cli::Find_Setting_Key(key.name), &key) << key.name;
    // A default is a value the check itself finds nothing wrong with.
    EXPECT_TRUE(
        stillmark_host::cli::Read_Written_Value(key, key.default_value, "").findings.empty())
        << key.name;
    // A correctly spelled name must be its own nearest match, or the hint for an unknown key could
    // point to a different one.
    EXPECT_EQ(&stillmark_host::cli::Nearest_Setting_Key(key.name), &key);
  }
  // Lookup ignores case but does not trim: with a blank at its end the name is unknown, so blanks
  // must be gone before the call.
  EXPECT_EQ(stillmark_host::cli::Find_Setting_Key("WAIT_TIME"), &SETTING_KEYS[0]);
  EXPECT_EQ(stillmark_host::cli::Find_Setting_Key("wait_time "), nullptr);
  // The suggestions bridge a missing underscore, a missing letter in a name written in capitals,
  // and a whole missing word: "pm_marked_string" is seven characters short of the key it should
  // lead to.
  EXPECT_STREQ(stillmark_host::cli::Nearest_Setting_Key("minplayers").name, "min_players");
  EXPECT_STREQ(stillmark_host::cli::Nearest_Setting_Key("EXEMPT_PLAYER").name, "exempt_players");
  EXPECT_STREQ(stillmark_host::cli::Nearest_Setting_Key("pm_marked_string").name,
               "pm_marked_player_string");
}

// Runs the command in this process with temporary files in place of its two output streams, and
// reads them back once it has returned. Keeping the streams apart lets the tests tell a report
// from an error message. An empty map name means all sections; the status is 0 without findings, 1
// with findings and 2 for a file that cannot be read.
Printed Check_Ini(const std::string& file, const std::string& map, bool quiet) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  EXPECT_TRUE(out != nullptr && err != nullptr);
  const int status = stillmark_host::cli::Run_Check_Ini(file, map, quiet, out, err);
  return Printed{status, Contents(out), Contents(err)};
}

TEST(CheckIniValues, TheCommandPrintsValuesThenFindings) {
  scratch_fixture::ScratchDirectory scratch;
  scratch_fixture::Write_Binary("stillmark.ini", FILE_TEXT);
  const Printed all = Check_Ini("stillmark.ini", "", false);
  // FILE_TEXT has two mistakes, both under [Dunmoor]. They make the status 1 but are part of the
  // report, so the error stream stays empty.
  EXPECT_EQ(all.status, 1);
  EXPECT_EQ(all.err, "");
  // Columns: key, where from, value; the widths follow the longest of each.
  EXPECT_NE(all.out.find("[Dunmoor]: the values on map Dunmoor\n"
                         "  wait_time                [Dunmoor] line 6  1 (written 0, taken as 1)\n"
                         "  score_threshold          [General] line 3  5\n"),
            std::string::npos)
      << all.out;
  EXPECT_NE(all.out.find("[bramble]: the values on map bramble\n"), std::string::npos) << all.out;
  const std::string findings =
      "stillmark.ini:6: [Dunmoor] wait_time = 0: below 1; the plug-in takes 1\n"
      "stillmark.ini:7: [Dunmoor] score_threshold = plenty: not a whole number; the [General] "
      "value 5 applies\n"
      "stillmark.ini: 2 findings\n";
  // Without this the subtraction below would wrap around on a short output, and substr would throw
  // instead of giving a readable failure.
  ASSERT_GE(all.out.size(), findings.size());
  // The findings must be the very end of the output, after all the values, with their total on the
  // last line.
  EXPECT_EQ(all.out.substr(all.out.size() - findings.size()), findings) << all.out;

  // One map only; quiet: the findings alone.
  const Printed one = Check_Ini("stillmark.ini", "Glasswater", false);
  EXPECT_NE(one.out.find("[Glasswater]: no such section; on map Glasswater the [General] values "
                         "apply\n"),
            std::string::npos)
      << one.out;
  // Naming a map limits the values shown to that map, even when the file has no section for it.
  EXPECT_EQ(one.out.find("[Dunmoor]:"), std::string::npos) << one.out;
  // The quiet output must equal the tail checked above exactly: same lines, same total, no values
  // before them.
  EXPECT_EQ(Check_Ini("stillmark.ini", "", true).out, findings);

  scratch_fixture::Write_Binary("clean.ini", "[General]\nwait_time = 5\n");
  // Even when quiet and without findings the command prints one line, so silence never stands for
  // success.
  const Printed clean = Check_Ini("clean.ini", "", true);
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.out, "clean.ini: no findings\n");

  // A missing file and a directory are both tried because they can fail at different points: on
  // some systems a directory opens for reading and only the read itself fails. Either way nothing
  // may reach the normal output.
  for (const char* unreadable : {"missing.ini", "."}) {
    const Printed none = Check_Ini(unreadable, "", false);
    EXPECT_EQ(none.status, 2) << unreadable;
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, std::string("stillmark-host: --check-ini ") + unreadable +
                            ": cannot read the file\n");
  }
}

// With reload_on_map_change off everywhere, the settings are read once, on the
// map the server starts on: every other map section is never read. The
// command notes it (not a finding: a file for one map is right as it is).
TEST(CheckIniValues, NotesTheMapSectionsNeverRead) {
  scratch_fixture::ScratchDirectory scratch;
  const std::string sections =
      "[General]\nwait_time = 5\n[Dunmoor]\nwait_time = 6\n"
      "[Glasswater]\nwait_time = 7\n";
  scratch_fixture::Write_Binary("rotation.ini", sections);
  const Printed started = Check_Ini("rotation.ini", "Dunmoor", false);
  // Notes leave the status at 0; only findings raise it.
  EXPECT_EQ(started.status, 0);
  EXPECT_NE(started.out.find("rotation.ini:5: note: [Glasswater] is never read: the server starts "
                             "on Dunmoor and reload_on_map_change is off, so Glasswater, reached "
                             "later in the rotation, keeps the settings of Dunmoor\n"),
            std::string::npos)
      << started.out;
  // The map the server starts on has its section read, so it gets no note.
  EXPECT_EQ(started.out.find("note: [Dunmoor]"), std::string::npos) << started.out;
  // Without a named map the starting map is unknown, so neither section can be called unread; each
  // gets the conditional note instead.
  const Printed any_start = Check_Ini("rotation.ini", "", false);
  EXPECT_NE(any_start.out.find("rotation.ini:3: note: [Dunmoor] is read only when the server "
                               "starts on Dunmoor: reload_on_map_change is off"),
            std::string::npos)
      << any_start.out;
  EXPECT_NE(any_start.out.find("rotation.ini:5: note: [Glasswater] is read only when"),
            std::string::npos)
      << any_start.out;
  // Quiet drops the notes along with the values, as they are no findings.
  EXPECT_EQ(Check_Ini("rotation.ini", "", true).out, "rotation.ini: no findings\n");
  // A reload in any section reads the sections at the changes of map.
  for (const char* reload : {"[General]\nreload_on_map_change = true\n",
                             "[Glasswater]\nreload_on_map_change = true\n"}) {
    // The added text repeats a header already in the file. The reader joins both parts into one
    // section, but the repetition is itself a finding, so only the absence of the notes is tested
    // here, not the status.
    scratch_fixture::Write_Binary("reload.ini", sections + reload);
    const std::string printed = Check_Ini("reload.ini", "Dunmoor", false).out;
    EXPECT_EQ(printed.find("is never read"), std::string::npos) << reload << printed;
    // Both wordings are ruled out, so that switching from one note to the other cannot pass as
    // having none.
    EXPECT_EQ(printed.find("is read only when"), std::string::npos) << reload << printed;
  }
}

}  // namespace
