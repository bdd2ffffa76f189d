#include "tools/stillmark-host/cli/load_report.h"

#include <cstring>
#include <string>

#include "host/address_book.h"
#include "simhost/clean_host_check.h"
#include "simhost/process/checking_heap.h"
#include "simhost/process/platform_control.h"
#include "simhost/stand_in_state.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::cli {

namespace {

// The host names a plug-in by a default of its own until the plug-in names
// itself. Longer than 15 characters, so it sits in a host block that the
// plug-in must hand back through Host_Free when it assigns its own name: the
// only host call the plug-in makes at this stage, and so the sign of which
// memory operations it bound.
constexpr const char* HOST_DEFAULT_NAME = "plug-in without a name of its own";

struct Range {
  size_t begin;
  size_t end;
};

// Bytes of a record outside the ranges the plug-in may write that no longer
// hold the host's pattern.
size_t Changed_Outside(const uint8_t* record, size_t size, std::initializer_list<Range> written) {
  size_t changed = 0;
  for (size_t i = 0; i < size; ++i) {
    bool inside = false;
    for (const Range& range : written) inside = inside || (i >= range.begin && i < range.end);
    if (!inside && record[i] != RECORD_PATTERN) ++changed;
  }
  return changed;
}

const void* Word_Pointer(const uint8_t* at) {
  uint32_t word;
  std::memcpy(&word, at, 4);
  return reinterpret_cast<const void*>(static_cast<uintptr_t>(word));
}

void Report_Image(const HostImageLayout& layout, std::FILE* out) {
  const int build = Expected_Build(layout);
  if (build == HOST_BUILD_NONE) {
    std::fprintf(out, "host image      no recognised build laid out\n");
  } else {
    std::fprintf(out, "host image      build %d laid out\n", build);
  }
  for (size_t i = 0; i < 3; ++i) {
    const char* state = layout.probes[i] == Probe::Signature    ? "build signature"
                        : layout.probes[i] == Probe::Unreadable ? "unreadable page"
                                                                : "no signature";
    std::fprintf(out, "                probe %zu at 0x%06X: %s\n", i + 1,
                 HOST_BUILD_PROBES[i].address, state);
  }
}

// Every binding as the laid-out image serves it, bound or left out by the
// plug-in's rule: a known address as it is, a placeholder only where the
// code there begins with the row's signature; in the moved layout, where the
// function lies instead.
void Report_Bindings(const HostImageLayout& layout, std::FILE* out) {
  const int build = Expected_Build(layout);
  const char* lead = "bindings        ";
  for (Binding binding : ALL_BINDINGS) {
    const LaidOutBinding laid_out = Laid_Out_Binding(binding);
    std::fprintf(out, "%s%-19s ", lead, Binding_Name(binding));
    lead = "                ";
    switch (laid_out.kind) {
      case AddressKind::NONE:
        if (build == HOST_BUILD_NONE) {
          std::fprintf(out, "no address without a build: left out\n");
        } else {
          std::fprintf(out, "no address in build %d: left out\n", build);
        }
        break;
      case AddressKind::KNOWN:
        std::fprintf(out, "known at 0x%06X: %s\n", laid_out.address,
                     laid_out.bound ? "bound" : "left out");
        break;
      case AddressKind::PLACEHOLDER:
        std::fprintf(
            out, "placeholder at 0x%06X: %s\n", laid_out.address,
            laid_out.bound ? "bound, its signature is there" : "left out, other code there");
        break;
    }
    if (const uint32_t moved = Laid_Out_Moved_Address(binding); moved != HOST_ADDRESS_EMPTY) {
      std::fprintf(out, "%s%-19s the function moved to 0x%06X: only a row of %s finds it\n", lead,
                   "", moved, "stillmark_addresses.ini");
    }
  }
}

}  // namespace

int Run_Load_Report(const HostOptions& options, std::FILE* out) {
  std::fprintf(out, "stillmark-host: the Stillmark plug-in in the stand-in host\n");
  std::fprintf(out, "plug-in         %s\n", options.plugin_path.c_str());
  Report_Image(options.image, out);

  // What the data folder holds already is the operator's, not the plug-in's.
  const std::vector<std::string> data_files_before = Data_Folder_Entries();
  Host host(options);
  Report_Bindings(options.image, out);
  if (!host.Plugin().Loaded()) {
    std::fprintf(out, "loaded          no: the module could not be loaded\n");
    return 1;
  }
  std::fprintf(out, "loaded          yes: static initialisation and DllMain ran\n");

  HostRecordsModel& records = host.Records();
  uint8_t* plugin_info = records.plugin_info;
  HostRecordsModel::Write_String(plugin_info, offsets::PLUGIN_INFO_DISPLAY_NAME, HOST_DEFAULT_NAME);
  const void* default_name = Word_Pointer(plugin_info + offsets::PLUGIN_INFO_DISPLAY_NAME + 4);

  host.Plugin_Load();
  const int laid_out = Expected_Build(options.image);
  if (!StandIn().heap.Is_Live(default_name) && laid_out != HOST_BUILD_NONE) {
    // Only the laid-out build's addresses lead anywhere; every other one traps.
    std::fprintf(out,
                 "detected        build %d: the plug-in returned the host's default name\n"
                 "                through Host_Free at 0x%06X\n",
                 laid_out, address_book::Host_Free.by_build[laid_out]);
  } else {
    std::fprintf(out,
                 "detected        no build: the host's default name was not returned, so no\n"
                 "                memory operation is bound\n");
  }

  const bool version_answer = host.Check_Version();
  const uint8_t* version_info = records.version_info;
  std::fprintf(
      out, "PluginInfo      display_name \"%s\", version \"%s\"\n",
      HostRecordsModel::Read_String(plugin_info, offsets::PLUGIN_INFO_DISPLAY_NAME).c_str(),
      HostRecordsModel::Read_String(plugin_info, offsets::PLUGIN_INFO_VERSION).c_str());
  std::fprintf(
      out, "VersionInfo     framework_version \"%s\", flag byte 92 = %u; the check answered %s\n",
      HostRecordsModel::Read_String(version_info, offsets::VERSION_INFO_FRAMEWORK_VERSION).c_str(),
      version_info[offsets::VERSION_INFO_FLAG], version_answer ? "true" : "false");
  // A host string's characters, length and capacity follow its first word.
  const size_t changed =
      Changed_Outside(plugin_info, sizeof(records.plugin_info), {{8, 32}, {40, 64}}) +
      Changed_Outside(version_info, sizeof(records.version_info), {{68, 93}});
  std::fprintf(out, "records         %zu byte(s) changed outside the written fields\n", changed);

  host.Set_Destroy_Callback();
  const bool accepted = host.Set_Commands();
  const PlatformControl& control = StandIn().platform;
  std::fprintf(out, "command table   size %u, version %u: %s\n", options.table_size,
               options.table_version, accepted ? "accepted" : "refused");
  std::fprintf(out, "                entry points looked up: %zu, warning boxes: %zu\n",
               control.looked_up.size(), control.boxes.size());

  host.Unload();
  // A default name the plug-in could not return is the host's to release.
  if (StandIn().heap.Is_Live(default_name)) {
    StandIn().heap.Release(const_cast<void*>(default_name));
  }
  const std::vector<CleanHostFinding> findings = Check_Clean_Host(".", data_files_before);
  std::fprintf(out, "after unload    plug-in heap blocks live: %zu, heap faults: %zu,\n",
               Count_Of(findings, Leftover::HEAP_BLOCK), Count_Of(findings, Leftover::HEAP_FAULT));
  std::fprintf(out, "                calls the host did not expect: %zu,\n",
               Count_Of(findings, Leftover::UNEXPECTED_CALL));
  std::fprintf(out, "                host INI objects loaded: %zu, files left in data/: %zu\n",
               Count_Of(findings, Leftover::INI_OBJECT), Count_Of(findings, Leftover::DATA_FILE));
  for (const CleanHostFinding& finding : findings) std::fprintf(out, "%s\n", finding.text.c_str());

  const bool clean = changed == 0 && findings.empty();
  return clean ? 0 : 1;
}

}  // namespace stillmark_host::cli
