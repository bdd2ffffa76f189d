#include "host/address_resolver.h"

namespace address_file {

namespace {

// The view's region that ends after address, cut to the code range.
bool Code_Region_After(const CodeView& code, uint32_t address, CodeRegion& region) {
  if (address >= HOST_IMAGE_END) return false;
  if (!code.Next_Region(address, region)) return false;
  if (region.start < HOST_IMAGE_CODE_START) region.start = HOST_IMAGE_CODE_START;
  if (region.end > HOST_IMAGE_END) region.end = HOST_IMAGE_END;
  // A view that answers with a region behind the address has no more.
  return region.end > address && region.start < region.end;
}

// Whether [start, start + size) lies in executable code, over regions that touch.
bool In_Executable_Code(const CodeView& code, uint32_t start, uint32_t size) {
  const uint64_t end = uint64_t{start} + size;
  uint32_t at = start;
  do {
    CodeRegion region;
    if (!Code_Region_After(code, at, region) || region.start > at) return false;
    at = region.end;
  } while (at < end);
  return true;
}

// Outside the range when any byte of [start, start + size) is.
bool Outside_Code_Range(uint64_t start, uint64_t size) {
  return start < HOST_IMAGE_CODE_START || start + size > HOST_IMAGE_END;
}

void Resolve_Address_Row(Row& row, const CodeView& code) {
  const uint32_t length = row.pattern.length;
  if (Outside_Code_Range(row.address, length)) {
    row.refusal = Refusal::OUTSIDE_CODE_RANGE;
    return;
  }
  if (!In_Executable_Code(code, row.address, length)) {
    row.refusal = Refusal::NOT_EXECUTABLE;
    return;
  }
  uint8_t bytes[MAX_PATTERN_BYTES];
  if (!code.Read(row.address, bytes, length)) {
    row.refusal = Refusal::UNREADABLE;
    return;
  }
  if (!row.pattern.Matches(bytes)) {
    row.refusal = Refusal::BYTES_DIFFER;
    return;
  }
  row.bound_address = row.address;
}

// The scan rows of a section, grouped by the position of the byte each is
// looked up by (its first that is not ??): per position of the code one table
// look-up per group, and a row's whole pattern compared only where that byte
// matches.
struct ScanGroups {
  struct Group {
    uint8_t anchor;         // position in the pattern of the byte looked up
    uint16_t rows_of[256];  // bit i: scan row i has that byte there
  };
  static_assert(FILE_BINDING_COUNT <= 16, "a group's mask holds a bit per scan row");

  Row* rows[FILE_BINDING_COUNT];
  uint8_t matches[FILE_BINDING_COUNT] = {};
  size_t row_count = 0;
  Group groups[FILE_BINDING_COUNT];
  size_t group_count = 0;

  void Add(Row& row) {
    size_t anchor = 0;
    while (row.pattern.Is_Any(anchor)) ++anchor;  // a pattern has at least one fixed byte
    Group* group = nullptr;
    for (size_t g = 0; g < group_count; ++g) {
      if (groups[g].anchor == anchor) group = &groups[g];
    }
    if (group == nullptr) {
      group = &groups[group_count++];
      group->anchor = static_cast<uint8_t>(anchor);
      for (uint16_t& mask : group->rows_of) mask = 0;
    }
    group->rows_of[row.pattern.bytes[anchor]] |= static_cast<uint16_t>(1u << row_count);
    rows[row_count++] = &row;
  }

  void Note_Match(size_t index, uint32_t address) {
    if (matches[index] < 2) rows[index]->matches[matches[index]++] = address;
  }
};

// The pass reads the code in windows of this many starting positions, with
// the longest pattern's bytes beyond them.
constexpr uint32_t SCAN_WINDOW = 0x2000;

// Looks for every scan row in [start, end), one run of code. False when a
// read failed.
bool Scan_Run(ScanGroups& scan, const CodeView& code, uint32_t start, uint32_t end) {
  uint8_t window[SCAN_WINDOW + MAX_PATTERN_BYTES - 1];
  for (uint32_t at = start; at < end;) {
    const uint32_t starts = end - at < SCAN_WINDOW ? end - at : SCAN_WINDOW;
    const uint32_t bytes_read = end - at < SCAN_WINDOW + MAX_PATTERN_BYTES - 1
                                    ? end - at
                                    : SCAN_WINDOW + MAX_PATTERN_BYTES - 1;
    if (!code.Read(at, window, bytes_read)) return false;
    // Group by group, a tight loop of one table look-up per position.
    for (size_t g = 0; g < scan.group_count; ++g) {
      const ScanGroups::Group& group = scan.groups[g];
      if (group.anchor >= bytes_read) continue;
      const uint32_t limit =
          starts < bytes_read - group.anchor ? starts : bytes_read - group.anchor;
      const uint8_t* anchored = window + group.anchor;
      for (uint32_t i = 0; i < limit; ++i) {
        uint32_t candidates = group.rows_of[anchored[i]];
        if (candidates == 0) continue;
        do {
          const size_t index = static_cast<size_t>(__builtin_ctz(candidates));
          candidates &= candidates - 1;
          const Pattern& pattern = scan.rows[index]->pattern;
          if (i + pattern.length <= bytes_read && pattern.Matches(window + i)) {
            scan.Note_Match(index, at + i);
          }
        } while (candidates != 0);
      }
    }
    at += starts;
  }
  return true;
}

// The runs of code one pass read, kept so that each row's target is checked
// against them without asking the view again; past RUNS_KEPT the view is asked.
struct ScannedRuns {
  static constexpr size_t RUNS_KEPT = 32;
  CodeRegion runs[RUNS_KEPT];
  size_t count = 0;
  bool all_kept = true;

  void Add(uint32_t start, uint32_t end) {
    if (count == RUNS_KEPT) {
      all_kept = false;
      return;
    }
    runs[count++] = CodeRegion{start, end};
  }

  bool Contain(const CodeView& code, uint32_t address) const {
    if (!all_kept) return In_Executable_Code(code, address, 1);
    for (size_t i = 0; i < count; ++i) {
      if (runs[i].start <= address && address < runs[i].end) return true;
    }
    return false;
  }
};

void Resolve_Scan_Row(Row& row, uint8_t matches, const ScannedRuns& runs, const CodeView& code) {
  if (matches == 0) {
    row.refusal = Refusal::NO_MATCH;
    return;
  }
  if (matches > 1) {
    row.refusal = Refusal::SEVERAL_MATCHES;
    return;
  }
  const uint64_t target = uint64_t{row.matches[0]} + row.offset;
  row.bound_address = static_cast<uint32_t>(target);
  if (Outside_Code_Range(target, 1)) {
    row.refusal = Refusal::OUTSIDE_CODE_RANGE;
    return;
  }
  if (!runs.Contain(code, row.bound_address)) row.refusal = Refusal::NOT_EXECUTABLE;
}

// One pass over the code for every scan row: each run of regions that touch
// is read window by window.
void Resolve_Scan_Rows(ScanGroups& scan, const CodeView& code) {
  bool readable = true;
  ScannedRuns runs;
  uint32_t at = HOST_IMAGE_CODE_START;
  CodeRegion region;
  while (readable && Code_Region_After(code, at, region)) {
    const uint32_t run_start = region.start > at ? region.start : at;
    uint32_t run_end = region.end;
    CodeRegion next;
    while (Code_Region_After(code, run_end, next) && next.start <= run_end) run_end = next.end;
    readable = Scan_Run(scan, code, run_start, run_end);
    runs.Add(run_start, run_end);
    at = run_end;
  }
  for (size_t i = 0; i < scan.row_count; ++i) {
    Row& row = *scan.rows[i];
    if (!readable) {
      // Unseen code may hold another match: no scan row can be sure of its one.
      row.refusal = Refusal::UNREADABLE;
      continue;
    }
    Resolve_Scan_Row(row, scan.matches[i], runs, code);
  }
}

}  // namespace

void Resolve_Section(Section& section, const CodeView& code) {
  ScanGroups scan;
  for (size_t i = 0; i < section.count; ++i) {
    Row& row = section.rows[i];
    if (row.refusal != Refusal::NONE) continue;
    if (row.form == RowForm::ADDRESS) {
      Resolve_Address_Row(row, code);
    } else {
      scan.Add(row);
    }
  }
  if (scan.row_count > 0) Resolve_Scan_Rows(scan, code);
}

void Resolve_Row(Row& row, const CodeView& code) {
  Section one;
  one.rows[0] = row;
  one.count = 1;
  Resolve_Section(one, code);
  row = one.rows[0];
}

}  // namespace address_file
