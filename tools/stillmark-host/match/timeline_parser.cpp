// The scenario's timeline: [[event]] tables, each with a time, a player and
// one or more actions.
#include "tools/stillmark-host/match/match_text.h"
#include "tools/stillmark-host/match/scenario_parser_parts.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

namespace {

// Pairs the key written in an [[event]] table with the action it stands for.
struct ActionKey {
  const char* key;
  Action action;
};

// The order of the rows is behaviour, not just layout: an event with both "chat" and "die" yields
// the chat first, however the file orders them. RESPAWN, DESTROY_BUILDING, CHANGE_MAP and
// NEW_SOLDIER have no row, so a timeline cannot name them. A new row also needs a case in
// Read_Action.
constexpr ActionKey ACTION_KEYS[] = {
    {"move_to", Action::MOVE_TO},
    {"move_by", Action::MOVE_BY},
    {"turn_to", Action::TURN_TO},
    {"turn_by", Action::TURN_BY},
    {"score", Action::SET_SCORE},
    {"add_score", Action::ADD_SCORE},
    {"fire", Action::FIRE},
    {"chat", Action::CHAT},
    {"buy", Action::BUY},
    {"enter", Action::ENTER_VEHICLE},
    {"leave_vehicle", Action::LEAVE_VEHICLE},
    {"die", Action::DIE},
    {"join", Action::JOIN},
    {"leave", Action::LEAVE},
};

// Built from the table, so the error message that lists the possible actions follows any change to
// it.
std::string Action_Key_List() {
  std::string list;
  for (const ActionKey& known : ACTION_KEYS) {
    list += std::string(list.empty() ? "" : ", ") + known.key;
  }
  return list;
}

// Actions such as die = true: the value only says that it happens.
void Require_True(TableReader& event, const char* key) {
  // The value is dereferenced untested, so the key must be present; Read_Timeline calls
  // Read_Action only for keys that event.Has has confirmed.
  const auto value = event.Bool(key);
  if (!*value) Fail_At(*event.Find(key), std::string("\"") + key + "\" can only be true");
}

// Returns an index into Scenario::players, as TimelineEvent stores it, so the order of players
// must not change afterwards. The match is exact, and of two equal names the first is taken.
// Fail_At does not return, hence no return at the end.
size_t Find_Player(const Scenario& scenario, const toml::node& node) {
  const auto* name = node.as_string();
  if (name == nullptr) Fail_At(node, "\"player\" must be a player's name in quotes");
  for (size_t i = 0; i < scenario.players.size(); ++i) {
    if (scenario.players[i].name == name->get()) return i;
  }
  Fail_At(node, "unknown player \"" + name->get() + "\" (no [[player]] has that name)");
}

size_t Find_Vehicle(const Scenario& scenario, const toml::node& node) {
  const auto* name = node.as_string();
  if (name == nullptr) Fail_At(node, "\"enter\" must be a vehicle's name in quotes");
  for (size_t i = 0; i < scenario.vehicles.size(); ++i) {
    if (scenario.vehicles[i].name == name->get()) return i;
  }
  Fail_At(node, "unknown vehicle \"" + name->get() + "\" (no [[vehicle]] has that name)");
}

// A value of the wrong type and an unknown word both fall through to the same message. The
// comparison is exact, so "Vehicle" is refused.
PurchaseKind Read_Purchase(const toml::node& node) {
  const auto* kind = node.as_string();
  if (kind != nullptr && kind->get() == "vehicle") return PurchaseKind::VEHICLE;
  if (kind != nullptr && kind->get() == "character") return PurchaseKind::CHARACTER;
  if (kind != nullptr && kind->get() == "powerup") return PurchaseKind::POWERUP;
  Fail_At(node, "\"buy\" must be \"vehicle\", \"character\" or \"powerup\"");
}

// Stores the respawn as an absolute match time, whichever key gives it: a death at 30 with
// respawn_after = 5 gives 35. This needs read.at, which Read_Timeline has set before the action is
// read. With neither key respawn_at stays empty.
void Read_Respawn(TableReader& event, TimelineEvent& read) {
  const auto after = event.Time("respawn_after");
  const auto at = event.Time("respawn_at");
  if (after && at) {
    Fail_At(*event.Find("respawn_at"),
            "a death takes \"respawn_after\" or \"respawn_at\", not both");
  }
  if (after) {
    // Zero is refused so that the respawn comes strictly after the death, the same rule that
    // respawn_at follows below.
    if (*after <= 0.0)
      Fail_At(*event.Find("respawn_after"), "\"respawn_after\" must be more than 0");
    read.respawn_at = read.at + *after;
  }
  if (at) {
    if (*at <= read.at) {
      Fail_At(*event.Find("respawn_at"), "\"respawn_at\" must come after the death itself");
    }
    read.respawn_at = *at;
  }
  read.position = event.Position("respawn_position");
  // A place without a time would never be used, so it is reported instead of being dropped
  // silently.
  if (read.position && !read.respawn_at) {
    Fail_At(*event.Find("respawn_position"),
            "\"respawn_position\" needs \"respawn_after\" or \"respawn_at\"");
  }
}

// Fills only the fields that belong to the action; the rest keep what the caller copied in. The
// key is known to be present, so the Require calls here mainly check the value's type.
void Read_Action(const Scenario& scenario, TableReader& event, const ActionKey& key,
                 TimelineEvent& read) {
  read.action = key.action;
  const std::string what = std::string("\"") + key.key + "\"";
  switch (key.action) {
    case Action::MOVE_TO:
    case Action::MOVE_BY:
      read.vector = event.Require_Position(key.key);
      break;
    case Action::TURN_TO:
    case Action::TURN_BY:
    case Action::SET_SCORE:
    case Action::ADD_SCORE:
      read.number = event.Require_Number(key.key);
      break;
    case Action::FIRE:
      read.shots = event.Require_Integer(key.key);
      if (read.shots < 1) Fail_At(*event.Find(key.key), what + " must be 1 shot or more");
      break;
    case Action::CHAT:
      read.text = event.Require_String(key.key);
      break;
    case Action::BUY:
      read.purchase = Read_Purchase(event.Require(key.key));
      break;
    case Action::ENTER_VEHICLE:
      read.vehicle = Find_Vehicle(scenario, event.Require(key.key));
      break;
    case Action::DIE:
      Require_True(event, key.key);
      Read_Respawn(event, read);
      break;
    case Action::JOIN:
      Require_True(event, key.key);
      read.position = event.Position("position");
      // The id is optional here: a join without one leaves it empty, and the lower bound is tested
      // only when a value was written.
      read.id = event.Integer("id");
      if (read.id && *read.id < 1)
        Fail_At(*event.Find("id"), "a player's \"id\" must be 1 or more");
      break;
    case Action::LEAVE_VEHICLE:
    case Action::LEAVE:
      Require_True(event, key.key);
      break;
    // No row of ACTION_KEYS leads here; the cases are listed so that the switch covers the whole
    // enum.
    case Action::RESPAWN:
    case Action::DESTROY_BUILDING:
    case Action::CHANGE_MAP:
    case Action::NEW_SOLDIER:
      break;
  }
}

// Keys that only go with one action.
void Check_Companions(const TableReader& event) {
  struct Companion {
    const char* key;
    const char* action;
  };
  constexpr Companion COMPANIONS[] = {{"respawn_after", "die"},
                                      {"respawn_at", "die"},
                                      {"respawn_position", "die"},
                                      {"position", "join"},
                                      {"id", "join"}};
  for (const Companion& companion : COMPANIONS) {
    // A companion key is accepted only beside its own action: "position" with "move_to" but no
    // "join" fails. Without this check Read_Action would leave the key unread, as only the DIE and
    // JOIN cases look at these keys.
    if (event.Has(companion.key) && !event.Has(companion.action)) {
      Fail_At(*event.Table().get(companion.key),
              std::string("\"") + companion.key + "\" goes with " + companion.action + " = true");
    }
  }
}

}  // namespace

// Adds one TimelineEvent per action, in file order and not sorted by time. The match end, players
// and vehicles must already be in the scenario.
void Read_Timeline(TableReader& top, Scenario& scenario) {
  const toml::array* events = Tables_Under(top, "event");
  if (events == nullptr) return;
  for (const toml::node& node : *events) {
    TableReader event(*node.as_table(), "[[event]]");
    TimelineEvent read;
    read.line = event.Line();
    read.at = event.Require_Time("at");
    // An event exactly at the end is allowed: with end = 60, a time of 60 passes and 60.5 fails.
    if (read.at > scenario.end) {
      Fail_At(*event.Find("at"), "this event comes after the end of the match (end = " +
                                     Number_Text(scenario.end) + " s)");
    }
    read.player = Find_Player(scenario, event.Require("player"));
    // Several actions at one time happen in the order of the action table;
    // each keeps the line of its own key.
    bool any = false;
    for (const ActionKey& key : ACTION_KEYS) {
      if (!event.Has(key.key)) continue;
      // Each action starts from a fresh copy that shares time and player, so the text of a chat
      // cannot leak into a later action of the same event.
      TimelineEvent action = read;
      action.line = static_cast<int>(event.Find(key.key)->source().begin.line);
      Read_Action(scenario, event, key, action);
      scenario.events.push_back(action);
      any = true;
    }
    // A misspelt action is named as such before the event is found to lack one.
    Check_Companions(event);
    event.Finish();
    if (!any) Fail_At(event.Table(), "an [[event]] needs one of " + Action_Key_List());
  }
}

}  // namespace stillmark_host::match
