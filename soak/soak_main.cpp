// stillmark_soak: the long match of soak_schedule.h against the real plug-in
// (the bench32 build's stillmark.so) in the stand-in host, with the figures
// read at every full hour of play. It passes when the plug-in's live host
// blocks stay the same from the first hour to the end, the process's peak
// resident memory grows after the first hour by no more than the limit beyond
// the records of the soldiers and players taken out of the game (which the
// stand-in keeps on purpose), the server log holds exactly the report lines
// the schedule gives (one page each), and the host is clean after the unload.
//
//   stillmark_soak [--hours N] [--rss-growth-limit-mib M] [--without-call-log]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "soak/process_memory.h"
#include "soak/soak_match.h"
#include "soak/soak_schedule.h"

namespace {

using soak::SECONDS_PER_HOUR;

struct Options {
  int hours = soak::DEFAULT_HOURS;
  double rss_growth_limit_mib = 8.0;
  bool call_log = true;
};

// A call log holding more than this many calls is taken for the cause of the growth.
constexpr size_t GROWING_CALL_LOG = 100000;

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--hours" && i + 1 < argc) {
      options.hours = std::atoi(argv[++i]);
      if (options.hours < 1) return false;
    } else if (argument == "--rss-growth-limit-mib" && i + 1 < argc) {
      options.rss_growth_limit_mib = std::atof(argv[++i]);
    } else if (argument == "--without-call-log") {
      options.call_log = false;
    } else {
      return false;
    }
  }
  return true;
}

double MiB(uint64_t kib) { return static_cast<double>(kib) / 1024.0; }

struct HourFigures {
  int hour;
  size_t blocks;
  uint64_t peak_kib;
  uint64_t resident_kib;
  uint64_t lines;
  uint64_t expected_lines;
  size_t calls;
  uint64_t kept_kib;  // the records of soldiers and players out of the game
  double wall_seconds;
};

// The growth since hour 1 that the kept records do not account for.
double Unexplained_Growth_MiB(const HourFigures& first, const HourFigures& now) {
  return MiB(now.peak_kib) - MiB(first.peak_kib) - (MiB(now.kept_kib) - MiB(first.kept_kib));
}

void Print(const HourFigures& f) {
  std::printf("%5d %15zu %13.1f %8.1f %9.1f %13llu %9llu %13zu %8.1f\n", f.hour, f.blocks,
              MiB(f.peak_kib), MiB(f.resident_kib), MiB(f.kept_kib),
              static_cast<unsigned long long>(f.lines),
              static_cast<unsigned long long>(f.expected_lines), f.calls, f.wall_seconds);
  std::fflush(stdout);
}

int Fail(const std::string& why) {
  std::printf("soak: %s\nsoak: failed\n", why.c_str());
  return 1;
}

// Memory that grows past the limit before the end: stop now, with the figures,
// rather than run a 32-bit process out of its address space.
std::string Growth_Text(const HourFigures& first, const HourFigures& now, const Options& options) {
  char text[512];
  std::snprintf(text, sizeof(text),
                "the process's peak resident memory grew from %.1f MiB at hour 1 to %.1f MiB at "
                "hour %d, %+.1f MiB beyond the kept records (the limit is %+.1f MiB for the whole "
                "match)",
                MiB(first.peak_kib), MiB(now.peak_kib), now.hour,
                Unexplained_Growth_MiB(first, now), options.rss_growth_limit_mib);
  std::string why = text;
  if (options.call_log && now.calls > GROWING_CALL_LOG) {
    why += ".\n      The stand-in's call log holds " + std::to_string(now.calls) +
           " calls: it keeps every host call of the match, so a long match outgrows the"
           " process until the call log is bounded (--without-call-log plays the same match"
           " with it off, as the benchmarks do)";
  }
  return why;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: stillmark_soak [--hours N] [--rss-growth-limit-mib M] "
                 "[--without-call-log]\n");
    return 2;
  }
  int idle = 0;
  for (int id = 1; id <= soak::PLAYERS; ++id) idle += soak::Is_Idle(id) ? 1 : 0;
  std::printf(
      "stillmark soak: %d players (%d idle) for %d h of play, wait_time %d, the stand-in's call "
      "log %s\n",
      soak::PLAYERS, idle, options.hours, soak::WAIT_SECONDS, options.call_log ? "on" : "off");
  std::printf(
      " hour  plug-in blocks  peak RSS MiB  RSS MiB  kept MiB  report lines  expected"
      "  calls logged   wall s\n");

  const auto started = std::chrono::steady_clock::now();
  const auto wall = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  };
  soak::SoakMatch match(options.call_log);
  if (!match.Started()) return Fail("the plug-in did not accept the command table");

  std::vector<HourFigures> hours;
  const int64_t end = static_cast<int64_t>(options.hours) * SECONDS_PER_HOUR;
  for (int64_t second = 1; second <= end; ++second) {
    match.Play_Second(second);
    if (second % SECONDS_PER_HOUR != 0) continue;
    const HourFigures figures{static_cast<int>(second / SECONDS_PER_HOUR),
                              match.Live_Plugin_Blocks(),
                              soak::Peak_Resident_KiB(),
                              soak::Resident_KiB(),
                              match.Report_Lines(),
                              soak::Expected_Report_Lines(static_cast<double>(second)),
                              match.Logged_Calls(),
                              match.Kept_Record_Bytes() / 1024,
                              wall()};
    Print(figures);
    hours.push_back(figures);
    if (figures.lines != figures.expected_lines) {
      return Fail("hour " + std::to_string(figures.hour) + ": " + std::to_string(figures.lines) +
                  " report lines, the schedule gives " + std::to_string(figures.expected_lines));
    }
    if (Unexplained_Growth_MiB(hours.front(), figures) > options.rss_growth_limit_mib) {
      return Fail(Growth_Text(hours.front(), figures, options));
    }
  }
  const uint64_t lines = match.Report_Lines();
  const std::string left_behind = match.Finish();
  const uint64_t pages = match.Pages();
  const double seconds = wall();

  const HourFigures& first = hours.front();
  const HourFigures& last = hours.back();
  bool constant = true;
  for (const HourFigures& hour : hours) constant = constant && hour.blocks == first.blocks;
  const uint64_t expected = soak::Expected_Report_Lines(static_cast<double>(end));

  std::printf("soak: %d h of play in %.1f s\n", options.hours, seconds);
  std::printf("  plug-in blocks  %zu at hour 1, %zu at hour %d: %s\n", first.blocks, last.blocks,
              last.hour, constant ? "the same at every hour" : "NOT the same at every hour");
  std::printf("  peak RSS        %.1f MiB at hour 1, %.1f MiB at the end (%+.1f MiB)\n",
              MiB(first.peak_kib), MiB(last.peak_kib), MiB(last.peak_kib) - MiB(first.peak_kib));
  std::printf(
      "  kept records    %.1f MiB: %llu soldiers and %llu players taken out of the game, "
      "kept by the stand-in until it resets\n",
      MiB(last.kept_kib), static_cast<unsigned long long>(match.Soldiers_Removed()),
      static_cast<unsigned long long>(match.Players_Departed()));
  std::printf("  beyond those    %+.1f MiB from hour 1 to the end (limit %+.1f)\n",
              Unexplained_Growth_MiB(first, last), options.rss_growth_limit_mib);
  std::printf(
      "  report lines    %llu, the schedule gives %llu (%d idle players, one report "
      "per check); pages %llu\n",
      static_cast<unsigned long long>(lines), static_cast<unsigned long long>(expected), idle,
      static_cast<unsigned long long>(pages));
  std::printf("  after unload    %s\n", left_behind.empty() ? "the host is clean" : "not clean:");
  if (!left_behind.empty()) std::printf("%s", left_behind.c_str());

  if (!constant) return Fail("the plug-in's live host blocks changed after the first hour");
  if (lines != expected || pages != lines) {
    return Fail("the report lines or pages are not the schedule's");
  }
  if (!left_behind.empty()) return Fail("the plug-in left something behind");
  std::printf("soak: passed\n");
  return 0;
}
