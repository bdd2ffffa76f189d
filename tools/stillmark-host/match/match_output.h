// The printed timeline of a match: what happens in the game, and, marked
// apart, what the plug-in writes as it happens. Every line starts with the
// match time, e.g.
//     12.0s  Kestrel moves to (40, 0, 5)
//     15.0s  [server log] [AFK] Kestrel's position(count: 1) hasn't changed.
// Quiet output prints nothing of the timeline.
#pragma once

#include <cstdio>
#include <string>

#include "tools/stillmark-host/match/plugin_output.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

class MatchOutput {
 public:
  MatchOutput(std::FILE* out, bool quiet) : out_(out), quiet_(quiet) {}

  // A line of its own (headings, notes).
  void Line(const std::string& text);
  // Something that happens in the game at a time.
  void Event(double at, const std::string& what);
  // A line the plug-in produced.
  void Produced(const ProducedLine& line);
  // Written out now, before the plug-in runs again: what it prints itself
  // (a game-log echo) then appears in its place.
  void Flush() { std::fflush(out_); }

 private:
  std::FILE* out_;
  bool quiet_;
};

}  // namespace stillmark_host::match
