/*
 * Works out which value of each setting is in effect in [General] and in each map section, and
 * collects what is wrong with the file. Run reads [General] first, because a map's values start as
 * a copy of it, then the maps in the order of their first headers, and then makes the checks.
 * Read_Section yields the values and drops the findings of each reading; Check_Entry reads every
 * known key's entry again for those findings. All checks report through Add, and the findings are
 * sorted by line at the end.
 */
#include "tools/stillmark-host/cli/settings_check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tools/stillmark-host/cli/setting_value.h"
#include "tools/stillmark-host/match/match_text.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

namespace {

const std::string GENERAL = "General";

std::string Line_Text(int line) { return "line " + std::to_string(line); }

// A header that names a section a read can find.
bool Is_Named(const IniHeader& header) { return !header.broken && !header.name.empty(); }

// The entry must stand under a header, as NO_HEADER is no index into the headers.
std::string Section_Of(const IniListing& listing, const IniEntry& entry) {
  return "[" + listing.headers[entry.header].name + "]";
}

// What a map's read of the key falls back to when its own value counts as
// absent: the [General] value, or the default.
std::string Fallback_Text(const KeyInEffect& general) {
  const std::string shown = Plain_Value(*general.key, general.value);
  // "default" is the word Read_Section sets as the source; the two have to stay the same, or a
  // default would be announced as a [General] value.
  if (general.source == "default") return "the default " + shown;
  return "the [" + GENERAL + "] value " + shown;
}

// The values of the general section, or of a map's on top of them.
SectionValues Read_Section(const IniListing& listing, const std::string& name,
                           const SectionValues* general) {
  SectionValues values;
  values.name = name;
  const std::vector<size_t>& headers = Ini_Section_Headers(listing, name);
  if (!headers.empty()) {
    // The name as the first header spells it replaces the one asked for. Without such a section
    // the asked name stays, present is not set here, and the values are all inherited.
    values.name = listing.headers[headers.front()].name;
    values.present = true;
  }
  // The values are added in the order of SETTING_KEYS, so keys[i] belongs to SETTING_KEYS[i]. The
  // lookup in the general section here and the one in Check_Entry depend on that.
  for (size_t i = 0; i < std::size(SETTING_KEYS); ++i) {
    const SettingKey& key = SETTING_KEYS[i];
    KeyInEffect effect =
        general != nullptr ? general->keys[i] : KeyInEffect{&key, Default_Value(key), "default"};
    if (const IniEntry* entry = Find_Ini_Entry(listing, name, key.name)) {
      const ValueReading reading = Read_Written_Value(key, entry->value, Fallback_Text(effect));
      // A value that counts as absent leaves the inherited one and its source in place: with 60 in
      // [General], a map that writes "abc" for the number keeps 60 and still names [General] as
      // its source.
      if (reading.gives_value) {
        effect.value = reading.value;
        effect.source = Section_Of(listing, *entry) + " " + Line_Text(entry->line);
      }
    }
    values.keys.push_back(effect);
  }
  return values;
}

class Checker {
 public:
  explicit Checker(const IniListing& listing) : listing_(listing) {}

  SettingsCheck Run() {
    SettingsCheck check;
    check.general = Read_Section(listing_, GENERAL, nullptr);
    // Points into the local check, so it has to be set before the maps are read and serves only
    // while Run is working.
    general_ = &check.general;
    // Each map section once, at its first header.
    for (size_t h = 0; h < listing_.headers.size(); ++h) {
      const IniHeader& header = listing_.headers[h];
      if (!Is_Named(header) || Same_Ini_Name(header.name, GENERAL)) continue;
      // A later header of the same section is passed over, since Read_Section looks the section up
      // by name and not by header.
      if (Ini_Section_Headers(listing_, header.name).front() != h) continue;
      check.maps.push_back(Read_Section(listing_, header.name, general_));
    }
    Check_File();
    Check_Headers();
    for (size_t e = 0; e < listing_.entries.size(); ++e) Check_Entry(e);
    Check_Action_Without_Command(check.general);
    for (const SectionValues& map : check.maps) Check_Action_Without_Command(map);
    // Stable, so findings on the same line keep the order in which the checks added them.
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    check.findings = findings_;
    return check;
  }

 private:
  void Add(int line, const std::string& message) { findings_.push_back(Finding{line, message}); }

  void Check_File() {
    if (listing_.utf16) {
      Add(1,
          "the file is saved as UTF-16 (\"Unicode\"); the host's INI reader reads nothing of it: "
          "save it as ANSI or UTF-8");
    }
    if (listing_.nul_line != 0) {
      Add(listing_.nul_line,
          "a NUL byte; the host's INI reader stops here and nothing after it counts");
    }
    for (const IniSkippedLine& skipped : listing_.skipped) {
      const std::string shown = "\"" + match::Printable(skipped.text) + "\"";
      if (skipped.why == IniSkippedLine::Why::NO_KEY) {
        Add(skipped.line, shown + " has no key before its \"=\"; the host skips the line");
      } else {
        Add(skipped.line, shown + " is no key = value line; the host skips it");
      }
    }
  }

  void Check_Headers() {
    // The headers with a key of the settings below them, found in one pass.
    std::vector<bool> sets_something(listing_.headers.size(), false);
    for (const IniEntry& entry : listing_.entries) {
      // Unknown keys do not count, so a section holding nothing but misspelt keys is also reported
      // as setting nothing.
      if (entry.header != NO_HEADER && Find_Setting_Key(entry.key) != nullptr) {
        sets_something[entry.header] = true;
      }
    }
    for (size_t h = 0; h < listing_.headers.size(); ++h) {
      const IniHeader& header = listing_.headers[h];
      // A broken or nameless header gets a single finding; the tests further down are about
      // sections a read can find.
      if (header.broken) {
        Add(header.line, "\"[" + match::Printable(header.name) +
                             "\" is no section header, it lacks \"]\"; the keys below it, up to "
                             "the next section, are read by no one");
        continue;
      }
      if (header.name.empty()) {
        Add(header.line, "[] names no section; the keys below it are read by no one");
        continue;
      }
      const size_t first = Ini_Section_Headers(listing_, header.name).front();
      if (first != h) {
        Add(header.line, "[" + header.name + "] is given again (first at " +
                             Line_Text(listing_.headers[first].line) +
                             "); the host reads both as one section, the system's INI reader "
                             "only the first");
      }
      // Judged for each header on its own: a repeated header with no known key below it gets both
      // findings.
      if (!sets_something[h]) Add(header.line, "[" + header.name + "] sets nothing");
    }
  }

  // The section's name of an entry a read can find, or null.
  const std::string* Section_Name(const IniEntry& entry) const {
    // NO_HEADER has to be ruled out before it is used as an index.
    if (entry.header == NO_HEADER || !Is_Named(listing_.headers[entry.header])) return nullptr;
    return &listing_.headers[entry.header].name;
  }

  void Check_Entry(size_t index) {
    const IniEntry& entry = listing_.entries[index];
    if (entry.header == NO_HEADER) {
      Add(entry.line, entry.key +
                          " is above the first section; the plug-in never reads it "
                          "(put it under [General])");
      return;
    }
    const std::string* section = Section_Name(entry);
    if (section == nullptr) return;  // the header's finding says it
    const std::string where = "[" + *section + "] ";
    const IniEntry* first = First_Ini_Entry(listing_, *section, entry.key);
    // Compares addresses, not contents, so entry must remain a reference into listing_.entries; a
    // copy would look like a repetition of itself.
    if (first != nullptr && first != &entry) {
      Add(entry.line, where + entry.key + " is given again (first at " + Line_Text(first->line) +
                          "); the host takes this one, the system's INI reader the first");
    }
    const SettingKey* key = Find_Setting_Key(entry.key);
    if (key == nullptr) {
      Add(entry.line, where + match::Printable(entry.key) + ": unknown key; did you mean " +
                          Nearest_Setting_Key(entry.key).name + "?");
      // Without a known key there is no type or rule to check the value against.
      return;
    }
    // The key points into SETTING_KEYS, so the difference is its index, which is also its place in
    // general_->keys.
    const size_t i = static_cast<size_t>(key - SETTING_KEYS);
    const std::string fallback = Same_Ini_Name(*section, GENERAL)
                                     ? "the default " + Plain_Value(*key, Default_Value(*key))
                                     : Fallback_Text(general_->keys[i]);
    // Runs for repeated entries as well, so a bad value is reported even where another entry of
    // the same key is the one in effect.
    for (const std::string& problem : Read_Written_Value(*key, entry.value, fallback).findings) {
      Add(entry.line, where + match::Printable(problem));
    }
  }

  // An action_after above 0 in a section whose action_command is empty: the
  // plug-in's line, at the line of the section's own action_after (or
  // action_command) that makes it so.
  void Check_Action_Without_Command(const SectionValues& section) {
    const KeyInEffect* after = nullptr;
    const KeyInEffect* command = nullptr;
    for (const KeyInEffect& key : section.keys) {
      if (std::string(key.key->name) == "action_after") after = &key;
      if (std::string(key.key->name) == "action_command") command = &key;
    }
    // Looks at the values in effect, inherited ones included. If [General] sets action_after = 3
    // with a command and a map empties action_command, the map is reported with the count 3.
    if (after == nullptr || command == nullptr || !command->value.empty()) return;
    const long reports = std::strtol(after->value.c_str(), nullptr, 10);
    if (reports <= 0) return;
    const IniEntry* entry = Find_Ini_Entry(listing_, section.name, "action_after");
    if (entry == nullptr) entry = Find_Ini_Entry(listing_, section.name, "action_command");
    // The finding belongs to [General] then and is made when that section is checked, so it is not
    // repeated for each map.
    if (entry == nullptr) return;  // the section takes both from [General]
    char line[256];
    // A message longer than the buffer is cut at 255 characters.
    std::snprintf(line, sizeof(line), ACTION_WITHOUT_COMMAND, static_cast<int>(reports));
    Add(entry->line, "[" + section.name + "] " + line);
  }

  const IniListing& listing_;
  const SectionValues* general_ = nullptr;
  std::vector<Finding> findings_;
};

}  // namespace

SettingsCheck Check_Settings(const IniListing& listing) { return Checker(listing).Run(); }

SectionValues Values_On_Map(const IniListing& listing, const std::string& map) {
  const SectionValues general = Read_Section(listing, GENERAL, nullptr);
  // A map without a section of its own gets the [General] values under the name asked for. The
  // values are copied, so the result does not depend on the local general.
  return Read_Section(listing, map, &general);
}

}  // namespace stillmark_host::cli
