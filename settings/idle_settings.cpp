#include "settings/idle_settings.h"

#include <new>

#include "host/host_memory.h"

namespace {
constexpr int32_t UNLOADED_VALUE = 99999;
constexpr int32_t MINIMUM_WAIT_TIME = 1;
}  // namespace

// The three flags have no meaning before the first load; they start clear so
// that the first load compares against a definite value.
IdleSettings::IdleSettings()
    : SettingsFile("stillmark.ini"),
      wait_time(UNLOADED_VALUE),
      score_threshold(UNLOADED_VALUE),
      no_pointscheck_dead_pp(false),
      no_pointscheck_dead_ref(false),
      pm_afk_marked_player(false),
      pm_marked_player_string(Duplicate_Host_Text("")) {}

IdleSettings::~IdleSettings() {
  Host_Free_Array(pm_marked_player_string);
  pm_marked_player_string = nullptr;
}

void IdleSettings::Load() {
  if (!Has_Names()) return;
  Load_File();
  change_reported = false;
  // A timer of no seconds would fire at once, again and again.
  Read_Int("wait_time", wait_time, MINIMUM_WAIT_TIME);
  Read_Int("score_threshold", score_threshold);
  Read_Bool("pm_afk_marked_player", pm_afk_marked_player);
  Read_Bool("no_pointscheck_dead_pp", no_pointscheck_dead_pp);
  Read_Bool("no_pointscheck_dead_ref", no_pointscheck_dead_ref);
  Read_Text("pm_marked_player_string", pm_marked_player_string);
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
