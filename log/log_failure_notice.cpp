/*
 * Prints a console notice for a lost log line unless that log's previous notice named the same
 * file. Each log remembers its own name, so neither silences the other.
 */
#include "log/log_failure_notice.h"

#include <cstdio>
#include <cstring>

#include "host/plugin_identity.h"
#include "log/format_string.h"

namespace {

// The file name each log last told the console about.
struct Told {
  bool any = false;
  char file_name[FORMAT_BUFFER_SIZE];
};
Told told[2];

Told& Told_For(LogKind kind) { return told[kind == LogKind::SERVER_LOG ? 0 : 1]; }

}  // namespace

void Tell_Console_Line_Lost(LogKind kind, const char* file_name,
                            const platform::AppendFailure& failure) {
  Told& last = Told_For(kind);
  // Only the latest name is kept: after notices for A and then B, a failure on A is told again.
  if (last.any && std::strncmp(last.file_name, file_name, sizeof(last.file_name)) == 0) return;
  last.any = true;
  std::snprintf(last.file_name, sizeof(last.file_name), "%s", file_name);

  char reason[256];
  // Without a system error number the byte counts give the reason, such as 100 taken of 300.
  if (failure.error != 0) {
    platform::Describe_Error(failure.error, reason, sizeof(reason));
  } else {
    std::snprintf(reason, sizeof(reason), "the disk took only %u of the line's %u bytes",
                  static_cast<unsigned>(failure.taken), static_cast<unsigned>(failure.length));
  }
  const FormattedText notice = Format_String(
      "%s: the %s %s could not be written: %s (lines that cannot be written are lost; "
      "said once per file and day)",
      PLUGIN_DISPLAY_NAME, kind == LogKind::SERVER_LOG ? "server log" : "game log", file_name,
      reason);
  std::printf("%s\n", notice.text);
  std::fflush(stdout);
}
