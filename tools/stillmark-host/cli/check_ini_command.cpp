/*
 * Prints a settings file as the values in effect, then notes, findings and a verdict, and turns
 * the outcome into an exit status. The bytes are read once and made into one listing, from which
 * the check, the values on a named map and the section notes are all worked out. Values and notes
 * are left out when quiet is set, while findings and the verdict line are printed for every file
 * that could be read. Notes never change the status: it depends on the findings alone.
 */
#include "tools/stillmark-host/cli/check_ini_command.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/stillmark-host/cli/ini_listing.h"
#include "tools/stillmark-host/cli/left_out_notes.h"
#include "tools/stillmark-host/cli/map_section_notes.h"
#include "tools/stillmark-host/cli/setting_value.h"
#include "tools/stillmark-host/cli/settings_check.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

namespace {

constexpr int STATUS_FINDINGS = 1;
constexpr int STATUS_UNREADABLE = 2;

// Binary mode keeps carriage returns, NUL bytes and byte order marks as they stand, so the listing
// sees the file's real bytes. The error_code form makes a missing path answer false instead of
// throwing, and a folder is refused before it is opened.
bool Read_File(const std::string& path, std::string& bytes) {
  std::error_code failure;
  if (!std::filesystem::is_regular_file(path, failure)) return false;
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream text;
  text << file.rdbuf();
  bytes = text.str();
  // An empty file sets the fail bit on text, not on file, so it still counts as read, with no
  // bytes.
  return !file.bad();
}

// The sizes are unsigned, so the width is compared before subtracting: "wait_time" (9) at width 15
// gets 6 spaces, and a text wider than the column gets none.
std::string Padded(const std::string& text, size_t width) {
  return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

// The pointer leads into values.keys, so it holds only while values lives and its keys are not
// changed.
const KeyInEffect* Find_Key_In_Effect(const SectionValues& values, const char* name) {
  for (const KeyInEffect& effect : values.keys) {
    if (std::string(effect.key->name) == name) return &effect;
  }
  return nullptr;
}

// The keys in three columns: name, source, value (last, as a text may be long).
void Print_Section(const SectionValues& values, const std::string& heading, std::FILE* out) {
  size_t name_width = 0;
  size_t source_width = 0;
  for (const KeyInEffect& effect : values.keys) {
    name_width = std::max(name_width, std::string(effect.key->name).size());
    source_width = std::max(source_width, effect.source.size());
  }
  std::fprintf(out, "%s\n", heading.c_str());
  // Looked up once per section, so the seconds beside a key use the wait_time in effect in that
  // same section; without one, no seconds are shown.
  const KeyInEffect* wait_time = Find_Key_In_Effect(values, "wait_time");
  for (const KeyInEffect& effect : values.keys) {
    const std::string seconds =
        wait_time != nullptr
            ? Seconds_Beside(*effect.key, effect.value, *wait_time->key, wait_time->value)
            : "";
    std::fprintf(out, "  %s  %s  %s%s\n", Padded(effect.key->name, name_width).c_str(),
                 Padded(effect.source, source_width).c_str(),
                 Shown_Value(*effect.key, effect.value).c_str(), seconds.c_str());
  }
  std::fprintf(out, "\n");
}

std::string Map_Heading(const SectionValues& map) {
  if (!map.present) {
    return "[" + map.name + "]: no such section; on map " + map.name +
           " the [General] values apply";
  }
  return "[" + map.name + "]: the values on map " + map.name;
}

}  // namespace

int Run_Check_Ini(const std::string& file, const std::string& map, bool quiet, std::FILE* out,
                  std::FILE* err) {
  std::string bytes;
  if (!Read_File(file, bytes)) {
    std::fprintf(err, "stillmark-host: --check-ini %s: cannot read the file\n", file.c_str());
    return STATUS_UNREADABLE;
  }
  const IniListing listing = Read_Ini_Listing(bytes);
  const SettingsCheck check = Check_Settings(listing);
  if (!quiet) {
    std::fprintf(out,
                 "== %s: the settings as the plug-in reads them ==\n"
                 "   each key from [General], then from the map's own section; a key that\n"
                 "   neither holds takes its default\n\n",
                 file.c_str());
    Print_Section(check.general, "[General]: the values on a map without a section of its own",
                  out);
    if (!map.empty()) {
      // Worked out from the listing for the name asked, so a map without a section of its own
      // still gets its values printed, under the heading that says so.
      const SectionValues values = Values_On_Map(listing, map);
      Print_Section(values, Map_Heading(values), out);
    } else {
      for (const SectionValues& values : check.maps) {
        Print_Section(values, Map_Heading(values), out);
      }
    }
    // What a real server's code leaves out of what the settings ask for.
    for (const std::string& note : Left_Out_Notes(check)) {
      std::fprintf(out, "%s: note: %s\n", file.c_str(), note.c_str());
    }
  }
  // Notes say what a file does that is right but easily not meant; they are
  // not findings, and quiet leaves them out.
  if (!quiet) {
    for (const Finding& note : Map_Section_Notes(listing, check, map)) {
      std::fprintf(out, "%s:%d: note: %s\n", file.c_str(), note.line, note.message.c_str());
    }
  }
  for (const Finding& finding : check.findings) {
    std::fprintf(out, "%s:%d: %s\n", file.c_str(), finding.line, finding.message.c_str());
  }
  // The check was made on the whole file, so naming a map narrows the values shown but neither
  // this count nor the exit status.
  const size_t count = check.findings.size();
  if (count == 0) {
    std::fprintf(out, "%s: no findings\n", file.c_str());
    return 0;
  }
  std::fprintf(out, "%s: %zu finding%s\n", file.c_str(), count, count == 1 ? "" : "s");
  return STATUS_FINDINGS;
}

}  // namespace stillmark_host::cli
