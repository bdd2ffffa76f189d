#include "tools/stillmark-host/match/match_runner.h"

#include <filesystem>
#include <utility>

#include "simhost/clean_host_check.h"
#include "simhost/scratch_server.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_world.h"
#include "simhost/world/host_clock.h"
#include "simhost/world/host_console.h"
#include "simhost/world/host_ini_model.h"
#include "tools/stillmark-host/match/log_watch.h"
#include "tools/stillmark-host/match/match_game.h"
#include "tools/stillmark-host/match/match_text.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

namespace {

constexpr const char* ADDRESS_FILE_NAME = "stillmark_addresses.ini";

std::string Settings_Description(const SettingsSource& source) {
  switch (source.kind) {
    case SettingsSource::Kind::NONE:
      return "no stillmark.ini (the plug-in's defaults)";
    case SettingsSource::Kind::FILE:
      return "stillmark.ini from " + source.path;
    case SettingsSource::Kind::TEXT:
      return "stillmark.ini as written in the scenario";
  }
  return "";
}

std::string Addresses_Description(const SettingsSource& source) {
  return std::string(ADDRESS_FILE_NAME) + (source.kind == SettingsSource::Kind::FILE
                                               ? " from " + source.path
                                               : " as written in the scenario");
}

// What the placeholder addresses hold, when it is not the signatures.
std::string Placeholder_Description(const HostImageLayout& layout) {
  if (layout.placeholder_code == PlaceholderCode::Foreign) {
    return "other code at every placeholder address, as on a real server";
  }
  if (layout.placeholder_code == PlaceholderCode::Moved) {
    return "other code at every placeholder address, the functions moved to addresses of "
           "their own";
  }
  std::string names;
  for (Binding binding : ALL_BINDINGS) {
    if (!layout.foreign_bindings.test(static_cast<size_t>(binding))) continue;
    names += (names.empty() ? "" : ", ") + std::string(Binding_Name(binding));
  }
  return names.empty() ? "" : "other code at the placeholder address of " + names;
}

// Collects what the plug-in produces, as it appears, with the match time.
class Collector {
 public:
  Collector(const std::filesystem::path& run_directory, const std::string& prefix,
            MatchOutput& output, MatchResult& result, bool keep_produced)
      : watch_(run_directory, prefix),
        output_(output),
        result_(result),
        keep_produced_(keep_produced) {}

  // Each console command is taken once: the console keeps none between two
  // looks, however long the match.
  void Collect(double at) {
    for (const WatchedLine& line : watch_.Read_New_Lines()) Add({at, line.kind, line.text});
    HostConsole& console = StandIn().world.Console();
    for (const std::string& command : console.Commands()) Add({at, OutputKind::CONSOLE, command});
    console.Reset();
  }

  // Every timer the host delivers is followed by a look at the output, so
  // that each line carries the time of the timer that wrote it and lines
  // keep the order in which they were written.
  void Watch_Timers() {
    HostClock& clock = StandIn().clock;
    clock.Set_Timer_Handler([this, deliver = clock.Handler()](const PendingTimer& timer) {
      output_.Flush();
      if (deliver) deliver(timer);
      Collect(timer.due);
    });
  }

  void Advance_To(double time) {
    output_.Flush();
    StandIn().clock.Run_Until(time);
    Collect(time);
  }

 private:
  void Add(const ProducedLine& line) {
    ++result_.counts[static_cast<int>(line.kind)];
    if (keep_produced_) result_.produced.push_back(line);
    output_.Produced(line);
  }

  LogWatch watch_;
  MatchOutput& output_;
  MatchResult& result_;
  bool keep_produced_;
};

// A long match with a short wait_time makes millions of host calls: the call
// log keeps none of them while the match runs, only a count per operation
// (unexpected calls are still kept), and records again after it.
class CallsNotRecorded {
 public:
  CallsNotRecorded()
      : was_recording_(StandIn().call_log.Recording()),
        was_counting_(StandIn().call_log.Counting()) {
    StandIn().call_log.Set_Recording(false);
    StandIn().call_log.Set_Counting(true);
  }
  ~CallsNotRecorded() {
    StandIn().call_log.Set_Recording(was_recording_);
    StandIn().call_log.Set_Counting(was_counting_);
  }
  CallsNotRecorded(const CallsNotRecorded&) = delete;
  CallsNotRecorded& operator=(const CallsNotRecorded&) = delete;

 private:
  bool was_recording_;
  bool was_counting_;
};

// The match's server folder: the run directory (kept when the operator names
// it), laid out from the settings source, the scenario's address file and its
// game log prefix.
ScratchServerOptions Server_Options(const SettingsSource& source, const SettingsSource& addresses,
                                    const std::string& run_directory,
                                    const std::string& game_log_prefix, HostOptions host) {
  ScratchServerOptions options;
  options.folder.name = "match";
  options.folder.kept = run_directory;
  options.folder.noun = "run";
  if (source.kind == SettingsSource::Kind::FILE) options.files.settings_copied_from = source.path;
  if (source.kind == SettingsSource::Kind::TEXT) options.files.settings = source.text;
  if (addresses.kind == SettingsSource::Kind::FILE) {
    options.files.addresses_copied_from = addresses.path;
  }
  if (addresses.kind == SettingsSource::Kind::TEXT) options.files.addresses = addresses.text;
  options.files.game_log_prefix = game_log_prefix;
  options.host = std::move(host);
  options.load = false;  // after the match's header
  return options;
}

}  // namespace

MatchResult Run_Match(const Scenario& scenario, const MatchPlan& plan, const RunSettings& settings,
                      MatchOutput& output) {
  MatchResult result;
  SettingsSource source = scenario.settings;
  if (!settings.ini_override.empty()) {
    source = SettingsSource{SettingsSource::Kind::FILE, settings.ini_override, {}};
  }
  HostOptions options = settings.host;
  options.map_name = settings.map_override.empty() ? scenario.map : settings.map_override;
  if (!settings.placeholder_code_override) scenario.host.Apply_To(options.image);

  const CallsNotRecorded calls_not_recorded;
  // The run directory made, laid out and entered; the host is made in it
  // after the header.
  ScratchServer server(Server_Options(source, scenario.addresses, settings.run_directory,
                                      scenario.log.prefix, options));
  if (!server.Error().empty()) {
    result.error = server.Error();
    return result;
  }

  output.Line("== " + scenario.file + ": map " + options.map_name + ", " +
              Number_Text(scenario.end) + " s of play ==");
  output.Line("   settings: " + Settings_Description(source));
  if (scenario.addresses.kind != SettingsSource::Kind::NONE) {
    output.Line("   addresses: " + Addresses_Description(scenario.addresses));
  }
  output.Line("   plug-in: " + options.plugin_path);
  if (const std::string code = Placeholder_Description(options.image); !code.empty()) {
    output.Line("   host image: " + code);
  }
  if (!settings.run_directory.empty()) {
    output.Line("   run directory: " + server.Path().string());
  }

  if (!server.Load()) {
    result.error = "the module " + options.plugin_path + " could not be loaded";
    return result;
  }
  Host& host = server.Host();
  host.Records().Set_Log_Flags(scenario.log.write_general_log, scenario.log.echo_general_log);
  host.Records().Set_Log_Prefix(scenario.log.prefix);
  result.played = true;

  Collector collector(server.Path(), scenario.log.prefix, output, result, settings.keep_produced);
  collector.Watch_Timers();
  output.Event(0.0, "the server starts on map " + options.map_name + " and loads the plug-in");
  output.Flush();
  const bool accepted = server.Start();
  collector.Collect(0.0);
  if (!accepted) {
    output.Event(0.0, "the plug-in refused the command table: it does nothing this match");
  }

  MatchGame game(host, scenario);
  game.Build_World(output);
  collector.Collect(0.0);
  for (const TimelineEvent& step : plan.steps) {
    collector.Advance_To(step.at);
    output.Event(step.at, game.Describe(step));
    output.Flush();
    game.Apply(step);
    collector.Collect(step.at);
  }
  collector.Advance_To(scenario.end);
  output.Event(scenario.end, "the match ends and the server unloads the plug-in");
  output.Flush();
  host.Unload();
  collector.Collect(scenario.end);
  // What the plug-in must leave behind once unloaded: nothing of its own.
  for (const CleanHostFinding& finding : server.Finish()) {
    result.faults.push_back(finding.text);
  }
  return result;
}

}  // namespace stillmark_host::match
