/*
 * Prints timeline text: Produced puts the output kind in brackets and hands the line to Event,
 * which right-aligns the time in eight columns and passes the text through Printable; Line writes
 * its text as given.
 */
#include "tools/stillmark-host/match/match_output.h"

#include "tools/stillmark-host/match/match_text.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

void MatchOutput::Line(const std::string& text) {
  if (!quiet_) std::fprintf(out_, "%s\n", text.c_str());
}

void MatchOutput::Event(double at, const std::string& what) {
  if (quiet_) return;
  const std::string time = Seconds_Text(at) + "s";
  std::fprintf(out_, "%8s  %s\n", time.c_str(), Printable(what).c_str());
}

void MatchOutput::Produced(const ProducedLine& line) {
  Event(line.at, std::string("[") + Output_Kind_Name(line.kind) + "] " + line.text);
}

}  // namespace stillmark_host::match
