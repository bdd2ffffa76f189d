#include "settings/idle_settings.h"

#include <cstring>
#include <initializer_list>
#include <new>

#include "host/host_memory.h"
#include "settings/setting_rules.h"

namespace {
constexpr int32_t UNLOADED_VALUE = 99999;
constexpr int32_t MINIMUM_WAIT_TIME = 1;

// The defaults of the keys read after the first six.
constexpr int32_t DEFAULT_MIN_PLAYERS = 2;
constexpr int32_t DEFAULT_PAGE_AFTER = 1;
constexpr int32_t DEFAULT_ACTION_AFTER = 0;

// A count below 0 takes the key's default.
constexpr IntRange Count_Range(int32_t default_value) { return IntRange{0, default_value}; }

constexpr TextRule REPORT_WHEN_RULE{&Is_Report_When, "is not any or all; any is used"};
// The empty text is the default: no action, and nothing to say.
bool Is_Action_Or_None(const char* command) {
  return command[0] == '\0' || Is_Player_Action(command);
}
constexpr TextRule ACTION_COMMAND_RULE{
    &Is_Action_Or_None,
    "needs exactly one %d (the player's ID) and no other % sequence; the action is off"};
}  // namespace

// The three flags have no meaning before the first load; they start clear so
// that the first load compares against a definite value. The newer texts have
// none until the first load gives them one.
IdleSettings::IdleSettings()
    : SettingsFile("stillmark.ini"),
      wait_time(UNLOADED_VALUE),
      score_threshold(UNLOADED_VALUE),
      no_pointscheck_dead_pp(false),
      no_pointscheck_dead_ref(false),
      pm_afk_marked_player(false),
      pm_marked_player_string(Duplicate_Host_Text("")),
      report_when(nullptr),
      report_all(false),
      min_players(UNLOADED_VALUE),
      page_after(UNLOADED_VALUE),
      action_after(UNLOADED_VALUE),
      action_command(nullptr),
      exempt_players(nullptr),
      reload_on_map_change(false) {}

IdleSettings::~IdleSettings() {
  for (char** text : {&pm_marked_player_string, &report_when, &action_command, &exempt_players}) {
    Host_Free_Array(*text);
    *text = nullptr;
  }
}

void IdleSettings::Load() {
  if (!Has_Names()) return;
  Load_File();
  change_reported = false;
  // A timer of no seconds would fire at once, again and again.
  Read_Int("wait_time", wait_time, 1, IntRange{MINIMUM_WAIT_TIME, MINIMUM_WAIT_TIME});
  Read_Int("score_threshold", score_threshold);
  Read_Bool("pm_afk_marked_player", pm_afk_marked_player);
  Read_Bool("no_pointscheck_dead_pp", no_pointscheck_dead_pp);
  Read_Bool("no_pointscheck_dead_ref", no_pointscheck_dead_ref);
  Read_Text("pm_marked_player_string", pm_marked_player_string);

  Read_Text("report_when", report_when, REPORT_WHEN_ANY, &REPORT_WHEN_RULE);
  report_all = report_when != nullptr && std::strcmp(report_when, REPORT_WHEN_ALL) == 0;
  Read_Int("min_players", min_players, DEFAULT_MIN_PLAYERS, Count_Range(DEFAULT_MIN_PLAYERS));
  Read_Int("page_after", page_after, DEFAULT_PAGE_AFTER, Count_Range(DEFAULT_PAGE_AFTER));
  Read_Int("action_after", action_after, DEFAULT_ACTION_AFTER, Count_Range(DEFAULT_ACTION_AFTER));
  Read_Text("action_command", action_command, "", &ACTION_COMMAND_RULE);
  Read_Text("exempt_players", exempt_players, "");
  Read_Bool("reload_on_map_change", reload_on_map_change, false);
}

IdleSettings* Create_Idle_Settings() {
  void* block = Host_Alloc(sizeof(IdleSettings));
  if (block == nullptr) return nullptr;
  return new (block) IdleSettings();
}

void Destroy_Idle_Settings(IdleSettings* settings) {
  if (settings == nullptr) return;
  settings->~IdleSettings();
  Host_Free(settings);
}
