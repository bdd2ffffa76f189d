#include "simhost/clean_host_check.h"

#include <algorithm>
#include <sstream>
#include <system_error>

#include "simhost/process/call_log.h"
#include "simhost/process/checking_heap.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/host_ini_model.h"

namespace simhost {

std::vector<std::string> Data_Folder_Entries(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  std::error_code ignored;
  // With the error code given, a missing folder yields an empty range instead of an exception.
  // Subfolders are listed by name but not entered.
  for (const auto& entry : std::filesystem::directory_iterator(directory / "data", ignored)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified; sorting keeps the findings in the same order from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<CleanHostFinding> Check_Clean_Host(const std::filesystem::path& directory,
                                               const std::vector<std::string>& data_files_before) {
  std::vector<CleanHostFinding> findings;
  const CheckingHeap& heap = StandIn().heap;
  for (const std::string& line : heap.Leak_Lines()) {
    findings.push_back({Leftover::HEAP_BLOCK, "plug-in heap " + line + ", never released"});
  }
  for (const std::string& error : heap.Errors()) {
    findings.push_back({Leftover::HEAP_FAULT, "heap fault: " + error});
  }
  for (const std::string& guard : heap.Overwritten_Guards()) {
    findings.push_back({Leftover::HEAP_FAULT, "heap fault: " + guard});
  }
  const CallLog& calls = StandIn().call_log;
  for (const std::string& call : calls.Unexpected_Calls()) {
    findings.push_back({Leftover::UNEXPECTED_CALL, "unexpected host call: " + call});
  }
  // The log keeps a bounded number of texts; the count says how many came.
  if (calls.Unexpected_Count() > calls.Unexpected_Calls().size()) {
    // With 70 calls counted and 64 texts kept, this adds "and 6 more". The test above keeps the
    // unsigned subtraction from wrapping.
    findings.push_back(
        {Leftover::UNEXPECTED_CALL,
         "and " + std::to_string(calls.Unexpected_Count() - calls.Unexpected_Calls().size()) +
             " more unexpected host calls"});
  }
  // One line per INI object never released.
  std::istringstream ini_leaks(StandIn().ini_files.Leak_Report());
  for (std::string line; std::getline(ini_leaks, line);) {
    if (!line.empty()) findings.push_back({Leftover::INI_OBJECT, "host " + line});
  }
  for (const std::string& name : Data_Folder_Entries(directory)) {
    // Only names are compared, so a file that was there before and has since been rewritten gives
    // no finding.
    if (std::find(data_files_before.begin(), data_files_before.end(), name) !=
        data_files_before.end()) {
      continue;
    }
    findings.push_back({Leftover::DATA_FILE, "left behind in data/: " + name});
  }
  return findings;
}

// Counts findings, not what they stand for: the "and 6 more" line counts as one.
size_t Count_Of(const std::vector<CleanHostFinding>& findings, Leftover kind) {
  return static_cast<size_t>(
      std::count_if(findings.begin(), findings.end(),
                    [kind](const CleanHostFinding& f) { return f.kind == kind; }));
}

}  // namespace simhost
