// Veld_Stillmark: the script that watches one human player's soldier for
// idleness, in a two-timer cycle of snapshot and check.
#pragma once

#include "scripts/script_factory.h"

struct Veld_Stillmark : ScriptImpClass {
  // Every field has its value from the construction on: the positions at the
  // origin, the other readings 0, the counts 0, every flag clear. A host may
  // deliver a timer before the one the detector started.
  Veld_Stillmark();

  int32_t position_count;   // consecutive checks with the position unchanged
  int32_t score_count;      // ... with the score unchanged
  int32_t shots_count;      // ... without a new infantry shot
  int32_t facing_count;     // ... with the facing unchanged
  bool position_unchanged;  // results of the last comparisons
  bool score_unchanged;
  bool facing_unchanged;
  bool shots_unchanged;
  Vector3 prev_position;  // the previous snapshot
  Vector3 new_position;   // the current reading
  float prev_score;
  float new_score;
  float prev_facing;
  float new_facing;
  int32_t prev_shots;
  int32_t new_shots;
  bool chatted;  // activity since the last timer
  bool used_vehicle;
  bool purchased;
  bool snapshot_taken;  // a snapshot has been read: a check has something to compare with
  // Checks in a row that wrote a report (idle/report_policy.h): a check that
  // reports nothing sets it back to 0, and so does the operator's action; a
  // check that finds too few players in the game leaves it, as it leaves the
  // counts. Not part of the detector's first layout: its own last field.
  int32_t reports_in_a_row;
};

// How many detectors the host holds now (created and not yet destroyed): one
// per human player's soldier. The check counts the players by it where the
// host build gives no game data.
uint32_t Detectors_Held();

// The detector's registrant: a static object, never deleted; its destructor
// unregisters it when the module is unloaded.
extern ScriptRegistrant<Veld_Stillmark> veld_stillmark_registrant;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"  // see scripts/script_imp.h
static_assert(offsetof(Veld_Stillmark, position_count) == 28);
static_assert(offsetof(Veld_Stillmark, score_count) == 32);
static_assert(offsetof(Veld_Stillmark, shots_count) == 36);
static_assert(offsetof(Veld_Stillmark, facing_count) == 40);
static_assert(offsetof(Veld_Stillmark, position_unchanged) == 44);
static_assert(offsetof(Veld_Stillmark, score_unchanged) == 45);
static_assert(offsetof(Veld_Stillmark, facing_unchanged) == 46);
static_assert(offsetof(Veld_Stillmark, shots_unchanged) == 47);
static_assert(offsetof(Veld_Stillmark, prev_position) == 48);
static_assert(offsetof(Veld_Stillmark, new_position) == 60);
static_assert(offsetof(Veld_Stillmark, prev_score) == 72);
static_assert(offsetof(Veld_Stillmark, new_score) == 76);
static_assert(offsetof(Veld_Stillmark, prev_facing) == 80);
static_assert(offsetof(Veld_Stillmark, new_facing) == 84);
static_assert(offsetof(Veld_Stillmark, prev_shots) == 88);
static_assert(offsetof(Veld_Stillmark, new_shots) == 92);
static_assert(offsetof(Veld_Stillmark, chatted) == 96);
static_assert(offsetof(Veld_Stillmark, used_vehicle) == 97);
static_assert(offsetof(Veld_Stillmark, purchased) == 98);
static_assert(offsetof(Veld_Stillmark, snapshot_taken) == 99);
static_assert(offsetof(Veld_Stillmark, reports_in_a_row) == 100);
static_assert(sizeof(Veld_Stillmark) == 104);
#pragma GCC diagnostic pop
