/*
 * Turns the outcome of the address file load into log text. Address_File_Piece reads
 * address_file_record and returns a fixed-size piece by value, built through a bounded Builder.
 * Write_Left_Out_Feature_Lines compares the loaded settings with host_bindings and logs a line for
 * each requested feature whose binding is null. Both only read that shared state, so the bindings
 * must be filled and the settings loaded before they run.
 */
#include "plugin/address_file_status.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "host/address_file.h"
#include "host/file_bindings.h"
#include "host/host_build.h"
#include "host/plugin_identity.h"
#include "log/format_string.h"
#include "log/game_log.h"
#include "plugin/module_state.h"
#include "settings/idle_settings.h"

namespace {

// The refused bindings' names take at most this much of the piece; more end in "...".
constexpr size_t REFUSED_NAMES_SHOWN = 100;

// Every binding the file can give, joined by ", ".
constexpr size_t Bound_Names_Length() {
  size_t length = 0;
  for (size_t i = address_file::MEMORY_OPERATION_COUNT; i < address_file::BINDING_COUNT; ++i) {
    // The 2 is the separator, counted for the last name too, so the sum is slightly more than the
    // joined list and Append_Names never shortens a list of just these names.
    length += std::char_traits<char>::length(address_file::BINDING_NAMES[i]) + 2;
  }
  return length;
}
constexpr size_t BOUND_NAMES_SHOWN = Bound_Names_Length();
// "stillmark_addresses.ini: bound " and every name, then "; N lines refused (",
// the refused names and ", ...)": all of it fits, so no piece is cut.
static_assert(sizeof("stillmark_addresses.ini: bound ") + BOUND_NAMES_SHOWN +
                  sizeof("; 4294967295 lines refused (") + REFUSED_NAMES_SHOWN + sizeof(", ...)") <=
              ADDRESS_FILE_PIECE_SIZE);

// A text built within its buffer; what does not fit is cut.
struct Builder {
  char* text;
  size_t size;
  size_t length = 0;

  void Append(const char* piece) {
    // One byte stays reserved for the terminator; a full buffer ignores further pieces.
    if (length + 1 >= size) return;
    const int written = std::snprintf(text + length, size - length, "%s", piece);
    if (written < 0) return;
    length += static_cast<size_t>(written);
    // snprintf returns the length it wanted, not what it stored. With size 10 and length 6, an
    // 8-character piece stores 3 and gives 14, which is pulled back to 9, the terminator's index.
    if (length >= size) length = size - 1;
  }
};

// The names of the bindings whose file row is in this state, joined by ", ";
// "none" for none. Past `shown` characters the list ends in "...".
void Append_Names(Builder& builder, FileRowState state, size_t shown) {
  const size_t start = builder.length;
  size_t named = 0;
  for (size_t i = 0; i < address_file::BINDING_COUNT; ++i) {
    if (address_file_record.rows[i].state != state) continue;
    const char* name = address_file::BINDING_NAMES[i];
    // Tested before appending, so a name is never cut. With shown at 100 and 85 characters used, a
    // 13-letter name fits (100) but a 14-letter one gives 101 and ends the list. The ending itself
    // may pass the limit by 5 characters, which the static_assert allows for.
    if (builder.length - start + std::strlen(name) + 2 > shown) {
      builder.Append(", ...");
      return;
    }
    if (named++ > 0) builder.Append(", ");
    builder.Append(name);
  }
  if (named == 0) builder.Append("none");
}

bool Any_Refused() {
  for (const FileBinding& row : address_file_record.rows) {
    if (row.state == FileRowState::REFUSED) return true;
  }
  return false;
}

bool Bound(const void* binding) { return binding != nullptr; }

// One line for a thing the settings ask for: the bindings it lacks, if any.
void Write_Needs(const char* what, const char* needs, const char* first, const void* first_binding,
                 const char* second = nullptr, const void* second_binding = nullptr) {
  const bool first_missing = !Bound(first_binding);
  // A null second name means the feature depends on one binding only, so its null pointer is not
  // reported as missing.
  const bool second_missing = second != nullptr && !Bound(second_binding);
  if (!first_missing && !second_missing) return;
  const FormattedText message =
      Format_String("%s %s: %s %s %s%s%s, left out in this host build; a row in %s can give %s",
                    PLUGIN_DISPLAY_NAME, PLUGIN_VERSION, what, needs, first_missing ? first : "",
                    first_missing && second_missing ? " and " : "", second_missing ? second : "",
                    address_file::FILE_NAME, first_missing && second_missing ? "them" : "it");
  Write_Game_Log(GENERAL_LOG_HEADER, message.text);
}

}  // namespace

AddressFilePiece Address_File_Piece() {
  AddressFilePiece piece{};
  Builder builder{piece.text, sizeof(piece.text)};
  switch (address_file_record.state) {
    case AddressFileState::NOT_READ:
    case AddressFileState::NO_FILE:
      builder.Append("no ");
      builder.Append(address_file::FILE_NAME);
      return piece;
    case AddressFileState::NO_BUILD:
      builder.Append(address_file::FILE_NAME);
      builder.Append(" not read: no host build to read it for");
      return piece;
    case AddressFileState::READ:
      break;
  }
  builder.Append(address_file::FILE_NAME);
  builder.Append(": bound ");
  Append_Names(builder, FileRowState::BOUND, BOUND_NAMES_SHOWN);
  if (address_file_record.refused_lines > 0) {
    // The longest text, with 4294967295 lines, takes 26 characters and the terminator.
    char count[48];
    std::snprintf(count, sizeof(count), "; %u line%s refused",
                  static_cast<unsigned>(address_file_record.refused_lines),
                  address_file_record.refused_lines == 1 ? "" : "s");
    builder.Append(count);
    // A refused line need not mark a binding: it may be no row at all, or repeat one already
    // bound. The count then stands alone rather than with "(none)".
    if (Any_Refused()) {
      builder.Append(" (");
      Append_Names(builder, FileRowState::REFUSED, REFUSED_NAMES_SHOWN);
      builder.Append(")");
    }
  }
  return piece;
}

void Write_Left_Out_Feature_Lines() {
  if (settings == nullptr) return;
  // The cast serves only the null test in Write_Needs; the function is not called through it.
  const void* console = reinterpret_cast<const void*>(host_bindings.Host_Console_Input);
  const bool page = settings->pm_afk_marked_player && settings->pm_marked_player_string != nullptr;
  if (page) Write_Needs("the page", "needs", "Host_Console_Input", console);
  // The null test must come before the first character is read; an empty command counts as no
  // action.
  const bool action = settings->action_after > 0 && settings->action_command != nullptr &&
                      settings->action_command[0] != '\0';
  if (action) Write_Needs("the action", "needs", "Host_Console_Input", console);
  {
    Write_Needs("the score threshold", "needs", "Find_Player_Record",
                reinterpret_cast<const void*>(host_bindings.Find_Player_Record),
                "Read_Player_Score",
                reinterpret_cast<const void*>(host_bindings.Read_Player_Score));
  }
  if (settings->no_pointscheck_dead_ref || settings->no_pointscheck_dead_pp) {
    Write_Needs("the dead-building rules", "need", "Team_Base_Of",
                reinterpret_cast<const void*>(host_bindings.Team_Base_Of), "Find_Base_Building",
                reinterpret_cast<const void*>(host_bindings.Find_Base_Building));
  }
}
