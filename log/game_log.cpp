#include "log/game_log.h"

#include <cstdio>
#include <cstring>

#include "host/host_handovers.h"
#include "log/daily_file_name.h"
#include "log/local_clock.h"
#include "log/log_file.h"
#include "log/log_line.h"

namespace {

// The host's own category: exactly these eight bytes, case counts, no trimming.
bool Is_Game_Log_Header(const char* header) { return std::strcmp(header, "_GAMELOG") == 0; }

}  // namespace

void Write_Game_Log(const char* header, const char* message) {
  // Received with Orvex_Plugin_Load. A host that accepts the command table
  // before that gives no flags and no prefix: nothing is written.
  const HostConfig* config = host_config;
  if (config == nullptr) return;
  const bool game_log_header = Is_Game_Log_Header(header);
  if (config->write_general_log == 0 && !game_log_header) return;

  static DailyFileName daily_name;
  const char* file_name =
      daily_name.Game_Log(Host_String_Text(config->log_file_prefix), Read_Local_Date());

  // The echo does not depend on the file. It is flushed at once: a console
  // that goes to a pipe or a file would otherwise get it only when the
  // server exits.
  if (config->echo_general_log != 0 && !game_log_header) {
    std::printf("%s\n", message);
    std::fflush(stdout);
  }

  const LogText texts[] = {Log_Text_Of(header), Log_Text_Of(message)};
  LogLine line;
  Compose_Log_Line(line, Read_Local_Time(), texts, 2);
  Append_Log_Line(LogKind::GAME_LOG, file_name, line);
}
