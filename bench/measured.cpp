#include "bench/measured.h"

#include <cstdio>

#include "simhost/stand_in_state.h"
#include "simhost/world/host_clock.h"

namespace bench {

namespace {
Measured_Calls calls{};
uint64_t crowd_checks = 0;
}  // namespace

__attribute__((noinline)) void Measured_Active_Check(double due) {
  ++calls.active_checks;
  simhost::StandIn().clock.Run_Until(due);
}

__attribute__((noinline)) void Measured_Reporting_Check(double due) {
  ++calls.reporting_checks;
  simhost::StandIn().clock.Run_Until(due);
}

__attribute__((noinline)) void Measured_Bare_Append(const Report_Sample& sample) {
  ++calls.bare_appends;
  std::FILE* file = std::fopen(sample.file.c_str(), "a");
  if (file == nullptr) return;
  std::fputs(sample.line.c_str(), file);
  std::fflush(file);
  std::fclose(file);
}

__attribute__((noinline)) void Measured_Buffered_Append(const Report_Sample& sample) {
  ++calls.buffered_appends;
  std::FILE* file = std::fopen(sample.file.c_str(), "a");
  if (file == nullptr) return;
  char buffer[4096];
  // setvbuf must come after fopen and before the first write, and the array must outlive the
  // stream, which fclose ends in time.
  std::setvbuf(file, buffer, _IOFBF, sizeof(buffer));
  std::fputs(sample.line.c_str(), file);
  std::fflush(file);
  std::fclose(file);
}

__attribute__((noinline)) void Measured_Crowd_Step(double due, uint64_t checks) {
  // Adds the number the caller passes; the clock run is not asked how many checks it made.
  crowd_checks += checks;
  simhost::StandIn().clock.Run_Until(due);
}

uint64_t Measured_Crowd_Checks() { return crowd_checks; }

Measured_Calls Measured_Call_Counts() { return calls; }

}  // namespace bench
