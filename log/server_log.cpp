#include "log/server_log.h"

#include "log/format_string.h"
#include "log/local_clock.h"
#include "log/log_date.h"
#include "log/log_file.h"

void Write_Server_Log(const char* message) {
  // The date names the file; the time of day is read again for the line.
  const FormattedText file_name = Format_String("tarlog_%s.txt", Format_Log_Date());
  std::FILE* file = Open_Log_File(file_name.text);
  if (file == nullptr) return;
  const LocalTime now = Read_Local_Time();
  const FormattedText line =
      Format_String("[%02d:%02d:%02d] %s", now.hour, now.minute, now.second, message);
  Write_Log_Line(file, line.text);
}
