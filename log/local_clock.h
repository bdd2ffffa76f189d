// The local calendar date and time of day, read from the system clock. The log
// writers read it twice per line: the date for the file name, then the time.
#pragma once

struct LocalDate {
  int month;  // 1 to 12
  int day;    // 1 to 31
  int year;   // four digits
};

struct LocalTime {
  int hour;  // 0 to 23
  int minute;
  int second;
};

LocalDate Read_Local_Date();
LocalTime Read_Local_Time();
