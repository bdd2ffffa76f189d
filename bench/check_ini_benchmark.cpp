// stillmark-host --check-ini on settings files of 64 KiB, 256 KiB and 1 MiB:
// the whole command (reading the file, the listing, the check of every key
// and section, the printed values and findings, written to /dev/null). A map
// section per 9 lines with a wait, a page text, a comment and a misspelt
// key, so that every section also gives a finding. The time per byte must not
// grow with the file: the runner fits the three sizes to N (Complexity).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "simhost/scratch_folder.h"
#include "tools/stillmark-host/cli/check_ini_command.h"

namespace bench {

namespace {

std::string Settings_Of_Size(size_t bytes) {
  std::string text =
      "[General]\nwait_time = 60\nscore_threshold = 1\npm_afk_marked_player = true\n"
      "no_pointscheck_dead_pp = true\nno_pointscheck_dead_ref = true\n"
      "pm_marked_player_string = You have been idle; move or you will be removed\n";
  for (int map = 1; text.size() < bytes; ++map) {
    const std::string name = "Glasswater_" + std::to_string(map);
    text += "\n; the rotation's " + name + "\n[" + name +
            "]\nwait_time = " + std::to_string(30 + map % 90) +
            "\nscore_threshold = 2\npm_afk_marked_player = yes\n" +
            "pm_marked_player_string = Kestrel and Orrin, " + name + " wants you moving\n" +
            "no_pointscheck_dead_pp = off\nwiat_time = 5\n";
  }
  text.resize(bytes);
  return text.substr(0, text.rfind('\n') + 1);
}

void BM_Check_Ini_File(benchmark::State& state) {
  simhost::ScratchFolderOptions folder;
  folder.name = "check_ini";
  const simhost::ScratchFolder scratch(folder);
  if (!scratch.Error().empty()) return state.SkipWithError(scratch.Error().c_str());
  const std::string text = Settings_Of_Size(static_cast<size_t>(state.range(0)));
  std::ofstream("stillmark.ini", std::ios::binary) << text;
  std::FILE* nowhere = std::fopen("/dev/null", "w");
  if (nowhere == nullptr) return state.SkipWithError("/dev/null cannot be opened");
  for (auto _ : state) {
    const int status =
        stillmark_host::cli::Run_Check_Ini("stillmark.ini", "", false, nowhere, nowhere);
    if (status != 1) {
      state.SkipWithError("the check gave no findings");
      break;
    }
  }
  std::fclose(nowhere);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
  state.SetComplexityN(static_cast<int64_t>(text.size()));
}

}  // namespace

BENCHMARK(BM_Check_Ini_File)
    ->Arg(64 << 10)
    ->Arg(256 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace bench
