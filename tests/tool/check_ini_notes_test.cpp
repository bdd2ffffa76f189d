// The settings check's notes on what a real server's code leaves out today:
// a page, an action, a score threshold and the dead-building rules each named
// once, with the bindings they need and stillmark_addresses.ini, where the
// settings in effect ask for them (on [General] or a map's section), and none
// where they do not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/stillmark-host/cli/ini_listing.h"
#include "tools/stillmark-host/cli/left_out_notes.h"
#include "tools/stillmark-host/cli/settings_check.h"

namespace {

// Nothing asked for but the score threshold, which is always in effect: no
// page, no action, no dead-building rule.
const std::string QUIET =
    "[General]\npm_afk_marked_player=false\nno_pointscheck_dead_pp=false\n"
    "no_pointscheck_dead_ref=false\n";

const std::string SCORE = "score_threshold=1 ([General]) needs Read_Player_Score, which";

struct NoteCase {
  const char* name;
  std::string text;
  std::vector<std::string> notes;  // the start of each note, in order
};

const NoteCase NOTE_CASES[] = {
    {"NothingButTheScore", QUIET, {SCORE}},
    // The defaults page and keep the dead-building rules.
    {"TheDefaults",
     "",
     {"pm_afk_marked_player=true ([General]) needs Host_Console_Input, which", SCORE,
      "no_pointscheck_dead_pp=true ([General]) needs Team_Base_Of, Find_Base_Building, which "
      "the address book has only as placeholders"}},
    {"APageOnOneMap",
     QUIET + "[Dunmoor]\npm_afk_marked_player=true\n",
     {"pm_afk_marked_player=true ([Dunmoor]) needs Host_Console_Input", SCORE}},
    {"AnAction",
     QUIET + "action_after=3\naction_command=remove_idle %d\n",
     {"action_after=3 ([General]) needs Host_Console_Input", SCORE}},
    // No action without a command the plug-in runs.
    {"AnActionWithoutItsPlayer", QUIET + "action_after=3\naction_command=remove_idle\n", {SCORE}},
    {"AnActionAfterNone", QUIET + "action_after=0\naction_command=remove_idle %d\n", {SCORE}},
    {"AScoreThreshold",
     QUIET + "score_threshold=5\n",
     {"score_threshold=5 ([General]) needs Read_Player_Score"}},
    {"ARefineryRule",
     QUIET + "[Glasswater]\nno_pointscheck_dead_ref=true\n",
     {SCORE, "no_pointscheck_dead_ref=true ([Glasswater]) needs Team_Base_Of"}},
};

class LeftOutNotes : public testing::TestWithParam<NoteCase> {};

TEST_P(LeftOutNotes, NameWhatTheSettingsAskFor) {
  const NoteCase& c = GetParam();
  const stillmark_host::cli::SettingsCheck check =
      stillmark_host::cli::Check_Settings(stillmark_host::cli::Read_Ini_Listing(c.text));
  const std::vector<std::string> notes = stillmark_host::cli::Left_Out_Notes(check);
  ASSERT_EQ(notes.size(), c.notes.size()) << (notes.empty() ? "" : notes[0]);
  for (size_t i = 0; i < notes.size(); ++i) {
    EXPECT_EQ(notes[i].rfind(c.notes[i], 0), 0u) << notes[i];
    EXPECT_NE(notes[i].find("unless stillmark_addresses.ini binds"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(CheckIni, LeftOutNotes, testing::ValuesIn(NOTE_CASES),
                         [](const testing::TestParamInfo<NoteCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
