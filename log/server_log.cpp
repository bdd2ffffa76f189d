#include "log/server_log.h"

#include "log/daily_file_name.h"
#include "log/local_clock.h"
#include "log/log_file.h"
#include "log/log_line.h"

namespace {
DailyFileName file_name;
}  // namespace

void Write_Server_Log(const char* message, size_t length) {
  // The date names the file; the time of day is read again for the line.
  const char* name = file_name.Server_Log(Read_Local_Date());
  LogLine line;
  Compose_Log_Line(line, Read_Local_Time(), LogText{message, length});
  Append_Log_Line(LogKind::SERVER_LOG, name, line);
}

void Write_Server_Log(const char* message) {
  const LogText text = Log_Text_Of(message);
  Write_Server_Log(text.text, text.length);
}
