#include "log/server_log.h"

#include <cstring>

#include "log/format_string.h"
#include "log/local_clock.h"
#include "log/log_date.h"
#include "log/log_file.h"
#include "log/log_line.h"

namespace {

// The file name of the day's date text, formatted again only when the date
// text differs from the one it was made from.
const char* Log_File_Name_For(const char* date) {
  static FormattedText file_name;
  static char named_date[40];
  static bool named = false;
  if (!named || std::strcmp(date, named_date) != 0) {
    file_name = Format_String("tarlog_%s.txt", date);
    std::strncpy(named_date, date, sizeof(named_date) - 1);
    named_date[sizeof(named_date) - 1] = '\0';
    // A date text too long for the copy is never taken as the same again.
    named = std::strlen(date) < sizeof(named_date);
  }
  return file_name.text;
}

}  // namespace

void Write_Server_Log(const char* message) {
  // The date names the file; the time of day is read again for the line.
  const char* file_name = Log_File_Name_For(Format_Log_Date());
  LogLine line;
  Compose_Log_Line(line, Read_Local_Time(), &message, 1);
  Append_Log_Line(LogKind::SERVER_LOG, file_name, line.text, line.length);
}
