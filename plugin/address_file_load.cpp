#include "plugin/address_file_load.h"

#include "host/address_file.h"
#include "host/address_resolver.h"
#include "host/file_bindings.h"
#include "host/host_build.h"
#include "host/live_code_view.h"
#include "log/format_string.h"
#include "log/game_log.h"
#include "platform/line_file.h"
#include "platform/platform.h"

namespace {

using address_file::LineKind;
using address_file::LineResult;
using address_file::Refusal;
using address_file::Row;
using address_file::RowPlace;

// Room for a refusal's words.
constexpr size_t REASON_SIZE = 160;

void Write_Refused_Row(const Row& row) {
  char why[REASON_SIZE];
  address_file::Describe_Refusal(row, why, sizeof(why));
  // A line that is no row at all has no binding to name.
  const bool named = row.refusal != Refusal::LINE_TOO_LONG && row.refusal != Refusal::NOT_A_ROW;
  const FormattedText message =
      named ? Format_String("%s line %u: %s: %s", address_file::FILE_NAME,
                            static_cast<unsigned>(row.line), address_file::Shown_Name(row), why)
            : Format_String("%s line %u: %s", address_file::FILE_NAME,
                            static_cast<unsigned>(row.line), why);
  Write_Game_Log(GENERAL_LOG_HEADER, message.text);
  ++address_file_record.refused_lines;
}

void Write_Ignored_Section(const LineResult& line, uint32_t line_number) {
  const FormattedText message =
      line.build >= 0 ? Format_String(
                            "%s line %u: [build %d] is no host build the plug-in knows; its rows "
                            "are ignored",
                            address_file::FILE_NAME, static_cast<unsigned>(line_number),
                            static_cast<int>(line.build))
                      : Format_String("%s line %u: not a [build N] section; its rows are ignored",
                                      address_file::FILE_NAME, static_cast<unsigned>(line_number));
  Write_Game_Log(GENERAL_LOG_HEADER, message.text);
}

// The first row naming a binding decides it: a later refused one (given
// twice) leaves it as it is.
void Note_Refused(const Row& row) {
  if (row.binding == address_file::NO_BINDING || row.refusal == Refusal::GIVEN_TWICE) return;
  FileBinding& record = address_file_record.rows[row.binding];
  if (record.state != FileRowState::NOT_IN_FILE) return;
  record = FileBinding{FileRowState::REFUSED, 0, row.line};
}

// What a line of the file says to the game log, before any row is resolved.
void Take_Line(const LineResult& line, uint32_t line_number) {
  if (line.kind == LineKind::IGNORED_SECTION) {
    Write_Ignored_Section(line, line_number);
    return;
  }
  if (line.kind != LineKind::ROW || line.row.refusal == Refusal::NONE) return;
  // Rows of another build's section, or of a section ignored already, are not this server's.
  if (!line.in_kept_section && line.place != RowPlace::BEFORE_ANY_SECTION) return;
  Write_Refused_Row(line.row);
  if (line.in_kept_section) Note_Refused(line.row);
}

// Parses the whole file; false when there is none to read.
bool Parse_File(address_file::Parser& parser) {
  platform::LineFile file(address_file::FILE_NAME);
  if (!file.Is_Open()) return false;
  // The line, and the CR of a CR LF ending.
  char text[address_file::LINE_CAPACITY + 1];
  size_t length = 0;
  uint32_t line_number = 0;
  for (;;) {
    const platform::LineFile::Line got = file.Next(text, sizeof(text), length);
    if (got == platform::LineFile::Line::END) break;
    ++line_number;
    Take_Line(got == platform::LineFile::Line::TOO_LONG
                  ? parser.Line_Too_Long(line_number)
                  : parser.Parse_Line(text, length, line_number),
              line_number);
  }
  return true;
}

}  // namespace

void Bind_From_Address_File() {
  if (HostBuild < 0 || HostBuild >= HOST_BUILD_COUNT) {
    Clear_File_Bindings(platform::Is_File(address_file::FILE_NAME) ? AddressFileState::NO_BUILD
                                                                   : AddressFileState::NO_FILE);
    Fill_Host_Bindings();
    return;
  }
  Clear_File_Bindings(AddressFileState::READ);
  address_file_record.build = HostBuild;
  address_file::Parser parser(HostBuild);
  if (!Parse_File(parser)) {
    Clear_File_Bindings(AddressFileState::NO_FILE);
    Fill_Host_Bindings();
    return;
  }
  address_file::Section& section = parser.Kept();
  const LiveCodeView code;
  address_file::Resolve_Section(section, code);
  for (size_t i = 0; i < section.count; ++i) {
    const Row& row = section.rows[i];
    if (row.refusal != Refusal::NONE) {
      Write_Refused_Row(row);
      Note_Refused(row);
      continue;
    }
    address_file_record.rows[row.binding] =
        FileBinding{FileRowState::BOUND, row.bound_address, row.line};
  }
  Fill_Host_Bindings();
}
