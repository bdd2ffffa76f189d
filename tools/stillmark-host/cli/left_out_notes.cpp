/*
 * Works through a table of four needs, each pairing a function that looks for a request in one
 * section with the bindings that request depends on. Left_Out_Notes tries each need on [General]
 * first and then on the maps in their order, and stops at the first section that asks, so a need
 * gives one note at most and the notes come in table order. The request functions read the
 * settings values alone: no address is looked up here, so which bindings count as placeholders is
 * fixed by the table.
 */
#include "tools/stillmark-host/cli/left_out_notes.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "simhost/contract/binding.h"
#include "tools/stillmark-host/cli/setting_value.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

namespace {

// The result points into values.keys, so it is good only as long as that vector stays unchanged;
// null means the section holds no such key.
const KeyInEffect* Key(const SectionValues& values, const char* name) {
  for (const KeyInEffect& effect : values.keys) {
    if (std::strcmp(effect.key->name, name) == 0) return &effect;
  }
  return nullptr;
}

// Only the exact text "true" counts: a missing key and any other spelling read as off.
bool Is_True(const SectionValues& values, const char* name) {
  const KeyInEffect* key = Key(values, name);
  return key != nullptr && key->value == "true";
}

std::string Names(const std::vector<Binding>& bindings) {
  std::string names;
  for (Binding binding : bindings) {
    names += (names.empty() ? "" : ", ") + std::string(Binding_Name(binding));
  }
  return names;
}

// What the settings of one section ask for, and the bindings each needs.
struct Asked {
  const char* what;  // nullptr: nothing asked for here
  std::string setting;
};

Asked Page(const SectionValues& values) {
  if (!Is_True(values, "pm_afk_marked_player")) return {nullptr, ""};
  return {"no page is sent", "pm_afk_marked_player=true"};
}

Asked Action(const SectionValues& values) {
  const KeyInEffect* after = Key(values, "action_after");
  const KeyInEffect* command = Key(values, "action_command");
  // The null tests must come first, as the value is read right after them. atoi gives 0 for text
  // that does not begin with a number, so "0" and "abc" both ask for nothing, while "3" goes on to
  // the test of the command.
  if (after == nullptr || command == nullptr || std::atoi(after->value.c_str()) < 1 ||
      !Is_Console_Action(command->value)) {
    return {nullptr, ""};
  }
  return {"the action never runs", "action_after=" + after->value};
}

// The score threshold is always in effect: every check compares the score.
Asked Score(const SectionValues& values) {
  const KeyInEffect* threshold = Key(values, "score_threshold");
  if (threshold == nullptr) return {nullptr, ""};
  return {"the score is never compared", "score_threshold=" + threshold->value};
}

Asked Dead_Buildings(const SectionValues& values) {
  // Both rules need the same bindings, so one answer is enough: with both set to true, the note
  // names no_pointscheck_dead_pp.
  for (const char* name : {"no_pointscheck_dead_pp", "no_pointscheck_dead_ref"}) {
    if (Is_True(values, name)) {
      return {"the rule has no effect", std::string(name) + "=true"};
    }
  }
  return {nullptr, ""};
}

struct Need {
  Asked (*asked)(const SectionValues&);
  std::vector<Binding> bindings;
};

std::string Note(const Asked& asked, const std::string& section, const Need& need) {
  const bool one = need.bindings.size() == 1;
  return asked.setting + " (" + section + ") needs " + Names(need.bindings) +
         (one ? ", which the address book has only as a placeholder"
              : ", which the address book has only as placeholders") +
         ": on a real server today " + asked.what + " unless stillmark_addresses.ini binds " +
         (one ? "it" : "them");
}

}  // namespace

std::vector<std::string> Left_Out_Notes(const SettingsCheck& check) {
  const Need needs[] = {
      {&Page, {Binding::Host_Console_Input}},
      {&Action, {Binding::Host_Console_Input}},
      {&Score, {Binding::Read_Player_Score}},
      {&Dead_Buildings, {Binding::Team_Base_Of, Binding::Find_Base_Building}},
  };
  // The pointers borrow from check. [General] stands first, so a setting given there and in a map
  // is reported for [General].
  std::vector<const SectionValues*> sections = {&check.general};
  for (const SectionValues& map : check.maps) sections.push_back(&map);
  std::vector<std::string> notes;
  for (const Need& need : needs) {
    for (const SectionValues* section : sections) {
      const Asked asked = need.asked(*section);
      if (asked.what == nullptr) continue;
      // [General] is told apart by its address, not by a name; a map's name gets its brackets
      // here.
      notes.push_back(
          Note(asked, section == &check.general ? "[General]" : "[" + section->name + "]", need));
      break;
    }
  }
  return notes;
}

}  // namespace stillmark_host::cli
