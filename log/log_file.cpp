#include "log/log_file.h"

#include "log/log_failure_notice.h"
#include "platform/platform.h"

void Append_Log_Line(LogKind kind, const char* file_name, const LogLine& line) {
  const platform::LinePieces pieces{line.pieces, line.count, line.length};
  platform::AppendFailure failure;  // described by Append_Line when it fails
  if (platform::Append_Line(file_name, pieces, failure)) return;
  Tell_Console_Line_Lost(kind, file_name, failure);
}
