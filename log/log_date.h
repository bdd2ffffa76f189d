// The date text of the daily log file names: month-day-year, month and day
// without leading zeros, the year in four digits (8-5-2011, 12-25-2011).
#pragma once

// Today's date text, from the local clock. The text lives in one module-wide
// buffer and stays valid until the next call.
const char* Format_Log_Date();

// The date text of the given date, in the same module-wide buffer.
const char* Format_Log_Date_For(int month, int day, int year);
