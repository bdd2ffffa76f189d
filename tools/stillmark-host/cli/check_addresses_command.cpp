/*
 * Checks the rows of an address file and prints one line for each row it looks at, then a count.
 * Without an executable it judges only the form of the rows; with one it reads the executable as a
 * PE image, settles on a build, and resolves that build's section against the code. Both ways run
 * the whole file through Parse_Lines into one address_file::Parser, whose line results and kept
 * section supply the rows. The exit status tells refused rows from input that could not be checked
 * at all.
 */
#include "tools/stillmark-host/cli/check_addresses_command.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "host/address_book.h"
#include "host/address_file.h"
#include "host/address_resolver.h"
#include "tools/stillmark-host/cli/pe_code_view.h"
#include "tools/stillmark-host/cli/pe_image.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

namespace {

// At least one row was refused, by its form or on resolving.
constexpr int STATUS_REFUSED = 1;
// No rows were judged: a file could not be read, the executable did not parse, or no build could
// be settled on. Kept apart from STATUS_REFUSED so that a script can tell bad rows from a bad
// call.
constexpr int STATUS_UNREADABLE = 2;

using address_file::LineKind;
using address_file::Refusal;
using address_file::Row;
using address_file::RowForm;
using address_file::RowPlace;

// Returns false for a missing path or a directory; an empty file is read as no bytes. The
// error_code form of is_regular_file reports a failure by its result instead of throwing.
bool Read_Bytes(const std::string& path, std::vector<uint8_t>& bytes) {
  std::error_code failure;
  if (!std::filesystem::is_regular_file(path, failure)) return false;
  // Binary mode, so that CR bytes reach the parser as they stand in the file on Windows too.
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

// Keeps the line number beside the result, because a section line has no row to take it from when
// it is reported.
struct ParsedLine {
  uint32_t number;
  address_file::LineResult result;
};

// Every line of the file, in order, to the parser: split at LF, as the
// plug-in reads it (the parser drops a CR before the LF).
std::vector<ParsedLine> Parse_Lines(const std::vector<uint8_t>& bytes,
                                    address_file::Parser& parser) {
  std::vector<ParsedLine> lines;
  const char* text = reinterpret_cast<const char*>(bytes.data());
  size_t start = 0;
  uint32_t number = 0;
  // A final LF opens no extra line: for "a\nb\n" the starts are 0 and 2, and the next start, 4,
  // equals the size and ends the loop.
  while (start < bytes.size()) {
    // The bytes have no closing zero, so the search is bounded by what is left. When no LF is
    // found the line runs to the end of the data, and an unended last line is still parsed.
    const void* found = std::memchr(text + start, '\n', bytes.size() - start);
    const size_t end = found != nullptr
                           ? static_cast<size_t>(static_cast<const char*>(found) - text)
                           : bytes.size();
    // Counted before the call, so the first line is number 1.
    ++number;
    lines.push_back({number, parser.Parse_Line(text + start, end - start, number)});
    start = end + 1;
  }
  return lines;
}

std::string Why(const Row& row) {
  char text[160];
  address_file::Describe_Refusal(row, text, sizeof(text));
  return text;
}

// A row whose form is sound, before anything is resolved.
std::string Form_Of(const Row& row) {
  char text[96];
  // A row gives either a fixed address or a pattern to scan for. Only the second form has an
  // offset to show, and only the first an address.
  if (row.form == RowForm::ADDRESS) {
    std::snprintf(text, sizeof(text), "sound: %u bytes at 0x%X",
                  static_cast<unsigned>(row.pattern.length), static_cast<unsigned>(row.address));
  } else {
    std::snprintf(text, sizeof(text), "sound: a scan for %u bytes, +%u",
                  static_cast<unsigned>(row.pattern.length), static_cast<unsigned>(row.offset));
  }
  return text;
}

void Print_Row(const std::string& file, const Row& row, const std::string& text, std::FILE* out) {
  std::fprintf(out, "%s:%u: %s: %s\n", file.c_str(), static_cast<unsigned>(row.line),
               address_file::Shown_Name(row), text.c_str());
}

// The form of every row (of one build's section, when the request names one).
int Check_Form(const CheckAddressesRequest& request, const std::vector<uint8_t>& bytes,
               std::FILE* out) {
  // No build is chosen here, since rows of every section may be wanted. They are taken from the
  // line results, not from the parser's kept section.
  address_file::Parser parser(HOST_BUILD_NONE);
  size_t rows = 0;
  size_t refused = 0;
  for (const ParsedLine& parsed : Parse_Lines(bytes, parser)) {
    const address_file::LineResult& line = parsed.result;
    // Only a note: it does not add to refused, so an unknown section alone leaves the status at 0.
    // It is left out when the request names a build, as other sections are then of no interest.
    if (line.kind == LineKind::IGNORED_SECTION && request.build < 0) {
      std::fprintf(out,
                   "%s:%u: a section of no host build the plug-in knows (0, 1 or 4): its rows "
                   "bind nothing\n",
                   request.file.c_str(), static_cast<unsigned>(parsed.number));
    }
    if (line.kind != LineKind::ROW) continue;
    // With a build named, rows outside a build section are skipped as well as those of other
    // builds. They are not counted either, so the totals speak of that build alone.
    if (request.build >= 0 &&
        (line.place != RowPlace::BUILD_SECTION || line.build != request.build)) {
      continue;
    }
    ++rows;
    const bool sound = line.row.refusal == Refusal::NONE;
    refused += sound ? 0 : 1;
    Print_Row(request.file, line.row, sound ? Form_Of(line.row) : Why(line.row), out);
  }
  std::fprintf(out, "%s: %zu row%s, %zu refused by form%s\n", request.file.c_str(), rows,
               rows == 1 ? "" : "s", refused,
               request.host_exe.empty() ? " (give --host-exe to resolve them)" : "");
  return refused == 0 ? 0 : STATUS_REFUSED;
}

// The build the executable's code names by the build signature, as the
// plug-in detects it: the last probe that matches; HOST_BUILD_NONE for none.
int Build_Of(const PeCodeView& code) {
  int build = HOST_BUILD_NONE;
  for (const HostBuildProbe& probe : HOST_BUILD_PROBES) {
    uint8_t bytes[sizeof(HostBuildSignature)];
    // The read comes first, so that bytes is compared only after the probe's address could be read
    // from this image.
    if (code.Read(probe.address, bytes, sizeof(bytes)) &&
        std::memcmp(bytes, HostBuildSignature, sizeof(bytes)) == 0) {
      // No break here: a later match replaces an earlier one, so the order of HOST_BUILD_PROBES
      // decides when more than one matches.
      build = probe.build;
    }
  }
  return build;
}

// Both builds are needed because --build may differ from what the code shows. With build 4 asked
// for and 0 detected, the text says the signature names build 0.
std::string Detection_Text(int detected, int build) {
  if (detected == build) return "its build signature names that build";
  if (detected == HOST_BUILD_NONE) return "it carries no build signature the plug-in knows";
  return "its build signature names build " + std::to_string(detected);
}

}  // namespace

// Returns 0 when no row was refused, otherwise one of the two statuses above. Messages about
// unreadable input go to err and the row report to out.
int Run_Check_Addresses(const CheckAddressesRequest& request, std::FILE* out, std::FILE* err) {
  std::vector<uint8_t> bytes;
  if (!Read_Bytes(request.file, bytes)) {
    std::fprintf(err, "stillmark-host: --check-addresses %s: cannot read the file\n",
                 request.file.c_str());
    return STATUS_UNREADABLE;
  }
  if (request.host_exe.empty()) return Check_Form(request, bytes, out);

  std::vector<uint8_t> exe;
  if (!Read_Bytes(request.host_exe, exe)) {
    std::fprintf(err, "stillmark-host: --host-exe %s: cannot read the file\n",
                 request.host_exe.c_str());
    return STATUS_UNREADABLE;
  }
  PeImage image;
  std::string error;
  if (!Read_Pe_Image(std::move(exe), image, error)) {
    std::fprintf(err, "stillmark-host: --host-exe %s: %s\n", request.host_exe.c_str(),
                 error.c_str());
    return STATUS_UNREADABLE;
  }
  const PeCodeView code(image);
  const int detected = Build_Of(code);
  int build = request.build;
  // A negative build means none was asked for, and the signature decides. A build given with
  // --build is used even if the signature disagrees; the line printed next shows the difference.
  if (build < 0) {
    if (detected == HOST_BUILD_NONE) {
      std::fprintf(err,
                   "stillmark-host: --host-exe %s: no build signature the plug-in knows; name "
                   "the build with --build\n",
                   request.host_exe.c_str());
      return STATUS_UNREADABLE;
    }
    build = detected;
  }
  std::fprintf(out, "%s: [build %d] against %s (%s)\n", request.file.c_str(), build,
               request.host_exe.c_str(), Detection_Text(detected, build).c_str());

  address_file::Parser parser(build);
  std::vector<Row> rows;
  bool section_found = false;
  for (const ParsedLine& parsed : Parse_Lines(bytes, parser)) {
    const address_file::LineResult& line = parsed.result;
    section_found |= line.kind == LineKind::SECTION && line.build == build;
    // Rows refused by form are collected here. The others come from the kept section once it has
    // been resolved.
    if (line.kind == LineKind::ROW && line.in_kept_section && line.row.refusal != Refusal::NONE) {
      rows.push_back(line.row);
    }
  }
  // Taken only after the loop, since parsing the lines is what fills the section. It is a
  // reference into parser, which must stay alive while it is used.
  address_file::Section& section = parser.Kept();
  // Has to run before the rows are copied below, or the copies would lack the outcome of
  // resolving.
  address_file::Resolve_Section(section, code);
  rows.insert(rows.end(), section.rows, section.rows + section.count);
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.line < b.line; });
  size_t refused = 0;
  for (const Row& row : rows) {
    refused += row.refusal == Refusal::NONE ? 0 : 1;
    // Why is asked for bound rows too, unlike in Check_Form, so its text must also make sense for
    // a row with no refusal.
    Print_Row(request.file, row, Why(row), out);
  }
  // Not an error: with no section there are no rows to refuse, and the status stays 0.
  if (!section_found) {
    std::fprintf(out, "%s: no [build %d] section: the book's rows stand on this server\n",
                 request.file.c_str(), build);
  }
  std::fprintf(out, "%s: [build %d]: %zu bound, %zu left out\n", request.file.c_str(), build,
               rows.size() - refused, refused);
  return refused == 0 ? 0 : STATUS_REFUSED;
}

}  // namespace stillmark_host::cli
