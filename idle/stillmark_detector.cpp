// The detector script: what it does on each of its three event slots, its
// slot table and its registrant.
#include "idle/stillmark_detector.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "host/accessors.h"
#include "host/host_handovers.h"
#include "host/host_memory.h"
#include "idle/action_text.h"
#include "idle/activity_events.h"
#include "idle/detector_settings.h"
#include "idle/near_building.h"
#include "idle/page_placeholders.h"
#include "idle/player_gate.h"
#include "idle/report_policy.h"
#include "idle/report_text.h"
#include "idle/team_buildings.h"
#include "log/server_log.h"
#include "scripts/script_imp_slots.h"

namespace {

// Timer numbers of the cycle.
constexpr int IDLE_TIMER_SNAPSHOT = 1;
constexpr int IDLE_TIMER_CHECK = 2;

// The first snapshot comes this long after the soldier is created.
constexpr float IDLE_FIRST_SNAPSHOT_DELAY = 3.0f;

constexpr float POSITION_TOLERANCE = 2.0f;

// The score of a reading the host build cannot give (the score's bindings
// empty): not a number, so that no comparison with it holds.
constexpr float SCORE_NOT_READ = std::numeric_limits<float>::quiet_NaN();
// The score of a player the host has no record of, where the bindings are there.
constexpr float SCORE_WITHOUT_RECORD = 0.0f;

// The detectors the host holds: made by the host's creation of the script,
// gone with its destruction.
uint32_t detectors_held = 0;

// What the check looks up besides the four quantities, so that the rest of
// the check and the report ask the host for none of it again: the soldier's
// player is read once, his record found once, each building once.
struct CheckLookups {
  SoldierPlayer player;
  PlayerRecord* record;
  bool buildings_readable;  // Team_Buildings_Readable(), as the score's rule found it
  TeamBuildings buildings;
};

// The fields one reading fills: the snapshot's or the current ones.
struct ReadingFields {
  Vector3& position;
  float& score;
  float& facing;
  int32_t& shots;
};

// The four quantities, always in this order, each written straight into its
// field (a reading returned and copied into the fields cost a check some 25
// instructions). Always inlined: left to the compiler, a change elsewhere in
// the check can make it a call of its own with the look-ups passed through
// memory, some 40 instructions more per check.
inline __attribute__((always_inline)) void Read_Quantities(HostObject soldier,
                                                           const ReadingFields& into,
                                                           CheckLookups& lookups) {
  Read_Object_Position(soldier, into.position);
  lookups.player = Player_Of(soldier);
  // Tested before the host is asked, so that the bindings are not loaded again after.
  const bool scores_readable = Player_Scores_Readable();
  lookups.record = Find_Player_Record(lookups.player.player_id);
  if (!scores_readable) {
    into.score = SCORE_NOT_READ;
  } else {
    into.score =
        lookups.record != nullptr ? Read_Bound_Player_Score(*lookups.record) : SCORE_WITHOUT_RECORD;
  }
  into.facing = commands->Get_Object_Facing(soldier);
  into.shots = Record_Shots_Fired(lookups.record);
}

void Start_Timer(Veld_Stillmark* self, HostObject soldier, float seconds, int number) {
  commands->Start_Object_Timer(soldier, self, seconds, number);
}

// Strictly closer than 2.0 on every axis; a NaN difference is a change.
bool Within_Tolerance(float before, float after) {
  return std::fabs(before - after) < POSITION_TOLERANCE;
}

bool Position_Unchanged(const Vector3& before, const Vector3& after) {
  return Within_Tolerance(before.x, after.x) && Within_Tolerance(before.y, after.y) &&
         Within_Tolerance(before.z, after.z);
}

// A count stops at its largest value instead of turning negative.
void Count(bool unchanged, int32_t& count, bool& flag) {
  flag = unchanged;
  if (!unchanged) {
    count = 0;
  } else if (count < INT32_MAX) {
    ++count;
  }
}

void Take_Snapshot(Veld_Stillmark* self, HostObject soldier) {
  CheckLookups lookups;
  Read_Quantities(soldier,
                  {self->prev_position, self->prev_score, self->prev_facing, self->prev_shots},
                  lookups);
  self->chatted = self->used_vehicle = self->purchased = false;
  self->snapshot_taken = true;
  Start_Timer(self, soldier, Detector_Wait_Seconds(), IDLE_TIMER_CHECK);
}

// Whether the score was read, now and at the snapshot.
bool Score_Read(const Veld_Stillmark* self) {
  return !std::isnan(self->prev_score) && !std::isnan(self->new_score);
}

// A score the plug-in could not read, now or at the snapshot, is no sign of
// idleness: it is NaN, and so is the gain, which no threshold is above.
bool Score_Unchanged(const Veld_Stillmark* self) {
  const float gain = self->new_score - self->prev_score;
  return gain <= static_cast<float>(Detector_Score_Threshold());
}

// What the comparisons found, for the report rules; whether the score was
// taken only where the rules look at it.
CheckFindings Findings_Of(const Veld_Stillmark* self, bool score_suspended,
                          const DetectorRules& rules) {
  CheckFindings findings{self->position_unchanged, self->score_unchanged, self->facing_unchanged,
                         false};
  if (rules.report_all) findings.score_taken = Score_Read(self) && !score_suspended;
  return findings;
}

// The number of players for the check: the host's game data, or where the
// host build gives none, the detectors the host holds, one per human
// player's soldier.
uint32_t Players_In_Game() { return Game_Data_Readable() ? Game_Player_Count() : detectors_held; }

// A lost refinery (or power plant) makes the score no sign of idleness. Where
// the host build cannot find the teams' buildings, the rule does not apply.
// The buildings it finds are kept for the nearby-building text.
bool Score_Check_Suspended(HostObject soldier, const DetectorRules& rules, CheckLookups& lookups) {
  lookups.buildings_readable = Team_Buildings_Readable();
  if (!lookups.buildings_readable) return false;
  TeamBuildings& buildings = lookups.buildings;
  buildings.Set_Team(commands->Get_Object_Team(soldier));
  if (rules.no_pointscheck_dead_ref && Is_Building_Destroyed(buildings.Find(REFINERY))) {
    return true;
  }
  return rules.no_pointscheck_dead_pp && Is_Building_Destroyed(buildings.Find(POWER_PLANT));
}

// The player's name for the report: narrowed into the caller's buffer, no
// host text needed. Only a name too long for the report line takes a host
// text (released by the caller with Host_Free_Array), so that the exempt
// list and the action line still see all of it; null when there is no block
// for it.
const char* Name_For_Report(HostObject soldier, const SoldierPlayer& player,
                            char (&buffer)[IDLE_REPORT_BYTES], char*& held) {
  held = nullptr;
  if (Player_Name_Into(player, buffer, sizeof(buffer))) return buffer;
  held = Player_Name_Of(soldier);
  return held;
}

// What a report is followed by, composed while the detector and its soldier
// are still at hand: the page, the operator's action, or both.
struct FollowUps {
  bool page = false;
  bool act = false;
  char page_command[IDLE_PAGE_BYTES];
  char action_command[IDLE_ACTION_BYTES];
};

// Writes the report line, and the action's line when the action is due, and
// composes what follows. An exempt player is not reported: his check counts
// as one that reports nothing. A player who may be one of the exempt (his
// name, or the list, could not be had) is reported, but neither paged nor
// acted on, and his report is not counted as one in a row.
void Report(Veld_Stillmark* self, HostObject soldier, CheckLookups& lookups,
            const DetectorRules& rules, FollowUps& follow) {
  char name_buffer[IDLE_REPORT_BYTES];
  char* held = nullptr;
  const char* name = Name_For_Report(soldier, lookups.player, name_buffer, held);
  bool compared = true;
  if (Is_Exempt_Player(lookups.player, compared, rules)) {
    Host_Free_Array(held);
    self->reports_in_a_row = 0;
    return;
  }
  // A name not compared with the list is as one not read.
  const bool act_on = May_Act_On(compared ? name : nullptr, rules);
  IdleReport report{};
  report.name = name;
  // Without a block for the name the report names the player by his ID.
  if (name == nullptr) report.player_id = lookups.player.player_id;
  report.position_unchanged = self->position_unchanged;
  report.position_count = self->position_count;
  if (self->position_unchanged) {
    report.near_building =
        Near_Building_Text(soldier, lookups.record, lookups.buildings_readable, lookups.buildings);
  }
  report.score_unchanged = self->score_unchanged;
  report.new_score = self->new_score;
  report.score_count = self->score_count;
  report.facing_unchanged = self->facing_unchanged;
  report.facing_count = self->facing_count;
  report.shots_unchanged = self->shots_unchanged;
  report.shots_count = self->shots_count;
  char line[IDLE_REPORT_BYTES];
  const size_t line_length = Compose_Idle_Report(report, line);
  if (!act_on) {
    Host_Free_Array(held);
    Write_Server_Log(line, line_length);
    return;
  }

  const int32_t reports = self->reports_in_a_row = One_More_Report(self->reports_in_a_row);
  char action_line[IDLE_ACTION_LINE_BYTES];
  if (Action_Due(reports, rules)) {
    // A soldier without a player gives no ID the action could name, and a
    // command cut short could name another player: neither is run.
    const int32_t player_id = lookups.player.player_id;
    if (player_id >= 0 &&
        Compose_Action_Command(rules.action_command, player_id, follow.action_command)) {
      Compose_Action_Line(name, player_id, reports, follow.action_command, action_line);
      follow.act = true;
      self->reports_in_a_row = 0;
    }
  }
  Host_Free_Array(held);
  Write_Server_Log(line, line_length);
  if (follow.act) Write_Server_Log(action_line);

  if (!Page_Due(reports, rules)) return;
  // A page cut short is not sent.
  follow.page = Compose_Page(lookups.player.player_id, Page_Numbers(reports), follow.page_command);
}

// The snapshot replaced by the current reading, and the next check's timer.
inline void Next_Check(Veld_Stillmark* self, HostObject soldier) {
  self->prev_score = self->new_score;
  self->prev_facing = self->new_facing;
  self->prev_position = self->new_position;
  self->prev_shots = self->new_shots;
  Start_Timer(self, soldier, Detector_Wait_Seconds(), IDLE_TIMER_CHECK);
}

void Check(Veld_Stillmark* self, HostObject soldier) {
  // A check timer before the first snapshot (the host's, not the detector's)
  // has nothing to compare with: it takes the snapshot instead.
  if (!self->snapshot_taken) {
    Take_Snapshot(self, soldier);
    return;
  }
  // The settings do not change within a check: it takes their rules once.
  const DetectorRules& rules = Detector_Rules();
  if (!Enough_Players(Players_In_Game(), Players_Needed(rules))) {
    Start_Timer(self, soldier, Detector_Wait_Seconds(), IDLE_TIMER_SNAPSHOT);
    return;
  }
  CheckLookups lookups;
  Read_Quantities(soldier, {self->new_position, self->new_score, self->new_facing, self->new_shots},
                  lookups);
  // The rule's host calls first, then the comparisons, which call nothing.
  const bool score_suspended = Score_Check_Suspended(soldier, rules, lookups);
  Count(Position_Unchanged(self->prev_position, self->new_position), self->position_count,
        self->position_unchanged);
  Count(!score_suspended && Score_Unchanged(self), self->score_count, self->score_unchanged);
  Count(self->new_facing == self->prev_facing, self->facing_count, self->facing_unchanged);
  Count(self->new_shots <= self->prev_shots, self->shots_count, self->shots_unchanged);

  // Activity in the interval: no report, and the snapshot stays as it was.
  if (self->chatted || self->used_vehicle || self->purchased) {
    self->chatted = self->used_vehicle = self->purchased = false;
    self->reports_in_a_row = 0;
    Start_Timer(self, soldier, Detector_Wait_Seconds(), IDLE_TIMER_CHECK);
    return;
  }
  // Nothing unchanged, the usual check, is reported under no rule: then the
  // rules are not looked at.
  const bool none_unchanged =
      !self->position_unchanged && !self->score_unchanged && !self->facing_unchanged;
  if (none_unchanged || !Report_Due(Findings_Of(self, score_suspended, rules), rules)) {
    self->reports_in_a_row = 0;
    Next_Check(self, soldier);
    return;
  }
  FollowUps follow;
  Report(self, soldier, lookups, rules, follow);
  Next_Check(self, soldier);
  // The host may act on a console command at once and take the player, the
  // soldier and this detector away inside the call: the commands are the
  // check's last acts, composed beforehand, and nothing touches the detector
  // or the soldier once the first has gone out.
  if (follow.page) Run_Console_Command(follow.page_command);
  if (follow.act) Run_Console_Command(follow.action_command);
}

// The script a slot is called on, as the detector it is.
Veld_Stillmark* Detector_Of(ScriptImpClass* script) { return static_cast<Veld_Stillmark*>(script); }

void* HOST_THISCALL Detector_Deleting_Destructor(ScriptImpClass* script, uint32_t flags) {
  if (detectors_held > 0) --detectors_held;
  return ScriptImpClass::Deleting_Destructor(script, flags);
}

// The host may create a script and deliver its events before it handed over a
// table the module accepted: then there is nothing to call, and the event does nothing.
void HOST_THISCALL Detector_On_Created(ScriptImpClass* script, HostObject soldier) {
  if (!command_table_accepted) return;
  Veld_Stillmark* self = Detector_Of(script);
  self->position_count = self->score_count = self->shots_count = self->facing_count = 0;
  self->reports_in_a_row = 0;
  Start_Timer(self, soldier, IDLE_FIRST_SNAPSHOT_DELAY, IDLE_TIMER_SNAPSHOT);
}

void HOST_THISCALL Detector_On_Custom_Event(ScriptImpClass* script, HostObject /*soldier*/,
                                            int code, int /*parameter*/, HostObject /*sender*/) {
  if (!command_table_accepted) return;
  Veld_Stillmark* self = Detector_Of(script);
  if (code == IDLE_EVENT_PURCHASE) self->purchased = true;
  if (code == IDLE_EVENT_CHAT) self->chatted = true;
  if (code == IDLE_EVENT_VEHICLE) self->used_vehicle = true;
}

void HOST_THISCALL Detector_On_Timer_Expired(ScriptImpClass* script, HostObject soldier,
                                             int number) {
  if (!command_table_accepted) return;
  Veld_Stillmark* self = Detector_Of(script);
  // The check first: it comes due far more often than the snapshot.
  if (number == IDLE_TIMER_CHECK) {
    Check(self, soldier);
  } else if (number == IDLE_TIMER_SNAPSHOT) {
    Take_Snapshot(self, soldier);
  }
}

// The base table with the detector's own event slots in place.
constexpr ScriptSlotTable Detector_Slots() {
  ScriptSlotTable slots = script_imp_slots;
  slots.observer.Deleting_Destructor = &Detector_Deleting_Destructor;
  slots.observer.On_Created = &Detector_On_Created;
  slots.observer.On_Custom_Event = &Detector_On_Custom_Event;
  slots.observer.On_Timer_Expired = &Detector_On_Timer_Expired;
  return slots;
}

constexpr ScriptSlotTable detector_slots = Detector_Slots();

}  // namespace

Veld_Stillmark::Veld_Stillmark()
    : ScriptImpClass(&detector_slots),
      position_count(0),
      score_count(0),
      shots_count(0),
      facing_count(0),
      position_unchanged(false),
      score_unchanged(false),
      facing_unchanged(false),
      shots_unchanged(false),
      prev_position{0.0f, 0.0f, 0.0f},
      new_position{0.0f, 0.0f, 0.0f},
      prev_score(0.0f),
      new_score(0.0f),
      prev_facing(0.0f),
      new_facing(0.0f),
      prev_shots(0),
      new_shots(0),
      chatted(false),
      used_vehicle(false),
      purchased(false),
      snapshot_taken(false),
      reports_in_a_row(0) {
  ++detectors_held;
}

uint32_t Detectors_Held() { return detectors_held; }

// Static, never deleted; registered after the vehicle script (scripts/script_factory.h).
__attribute__((init_priority(DETECTOR_REGISTRATION))) ScriptRegistrant<Veld_Stillmark>
    veld_stillmark_registrant{"Veld_Stillmark", ""};
