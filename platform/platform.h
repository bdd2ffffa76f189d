// The few operating-system services the plug-in uses. windows.cpp calls Windows;
// posix.cpp stands in for it in the Linux build. Nothing else in the plug-in
// includes a system header.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Switch off thread attach and detach notifications for this module.
void Disable_Thread_Notifications(void* module);

// The named entry point of a loaded module, or null.
void* Find_Entry_Point(void* module, const char* name);

// A modal warning box with no owner, the warning icon and only an OK button.
void Show_Warning(const char* text, const char* caption);

// Copy a file over any existing target that is not read-only; the result
// says whether it worked. The copy is never read-only, whatever the source's
// attributes.
bool Copy_File(const char* source, const char* target);

// Delete a file, a read-only one too; true when no file is left at path (a
// missing file is no failure). A read-only file whose deletion fails keeps
// its attribute: it is cleared only for the deletion.
bool Delete_File(const char* path);

// What kept a line out of its file.
struct AppendFailure {
  bool opened;      // false: the file could not be opened or created
  uint32_t error;   // the system's error number (errno, GetLastError), 0 when it gave none
  uint32_t taken;   // the bytes a short write took (and the file gave back again)
  uint32_t length;  // the bytes there were to write
};

// The longest text Append_Line takes, its newline included.
constexpr size_t APPEND_LINE_LIMIT = 2048;

// A run of a line's bytes, written as they are (the newlines as below).
struct LinePiece {
  const char* bytes;
  size_t length;
};

// The most pieces Append_Line takes.
constexpr size_t APPEND_LINE_PIECES = 8;

// A line as pieces that follow each other and end in its newline.
struct LinePieces {
  const LinePiece* pieces;
  size_t count;
  size_t length;  // the bytes of all the pieces together, as the caller counted them
};

// Appends one line of text to the file at path (relative to the working
// directory), created when missing. Three system calls: an append-only open,
// one write of all the pieces, the close; no stream and no buffer of the C
// library, and on Linux no copy of the pieces either (one gathering write).
// Newlines are stored as a text-mode stream stores them: CR LF on Windows, LF
// on Linux. The line goes in whole or not at all: when the write fails or
// takes only part of it, the file is cut back to its size before the line
// (the only path that costs more calls). False, with the failure described,
// when the line is not in the file; a longer text than APPEND_LINE_LIMIT, or
// more than APPEND_LINE_PIECES pieces, is never written.
bool Append_Line(const char* path, const LinePieces& line, AppendFailure& failure);

// The system's own words for an error number of AppendFailure (strerror,
// FormatMessage), without a trailing period or line break; "error <n>" when
// the system has none. Always NUL-terminated within size bytes (size > 0).
void Describe_Error(uint32_t error, char* text, size_t size);

// True when path (relative to the working directory) names an existing file,
// not a directory.
bool Is_File(const char* path);

// The system's own INI reader: fills buffer (size bytes, size at least 1)
// with the value of key in section of the INI file at path (relative to the
// working directory), or with default_text when the file, the section or the
// key is absent; at most size - 1 characters, always NUL-terminated. Windows'
// GetPrivateProfileStringA on the file's full path; the Linux build reads the
// same format the same way:
// - the text is UTF-16 after the mark FF FE or FE FF, UTF-8 after EF BB BF,
//   else one byte per character in code page 1252; what is found comes back
//   in that code page, '?' for a character it lacks and for an ill-formed
//   UTF-8 sequence (Windows gives some characters beyond the code page as a
//   near one of it, the Linux build '?');
// - CR and LF each end a line; a NUL ends its line's text;
// - section and key names compare without regard to the case of A to Z;
// - blanks (space, tab, vertical tab, form feed, 0x1A) around names and
//   values are dropped, then one pair of quotes (" or ') around the whole
//   value;
// - only the first section of a name counts, and in it the first line of the
//   key; a key line without '=' gives the default;
// - a section header is '[' to the last ']' of its line, anything after it
//   ignored; lines before the first header belong to the section "";
// - ';' and '#' start no comment: such a line is a key no setting is named;
// - a value may be empty; trailing spaces of the default are dropped.
void Read_Ini_Text(const char* path, const char* section, const char* key, const char* default_text,
                   char* buffer, uint32_t size);

// Whether Read_Ini_Text can reach the file at path at all: on Windows, its
// full path can be formed within the reader's room; always on Linux.
bool Ini_Path_Usable(const char* path);

// The most bytes one 16-bit unit narrows to in any locale of either build.
constexpr size_t NARROW_UNIT_BYTES = 8;

// The narrow form of one 16-bit unit of a host text, as the shipped module's C
// runtime (msvcrt's wcrtomb, in its current locale) converts it: the bytes go
// to piece and their count is returned; 0 when the unit has no narrow form.
// The Linux build converts as msvcrt does in the "C" locale, whatever its own
// locale: a unit up to 0xFF is the byte of that value, any other has none.
size_t Narrow_Unit(uint16_t unit, char (&piece)[NARROW_UNIT_BYTES]);

// A moment: whole seconds since 1970-01-01 00:00:00 UTC. 64 bits wide, so that
// the clock outlives January 2038.
using Moment = int64_t;

// A moment as the local calendar and clock show it.
struct CalendarTime {
  int year;    // four digits
  int month;   // 1 to 12
  int day;     // 1 to 31
  int hour;    // 0 to 23
  int minute;  // 0 to 59
  int second;  // 0 to 59 (60 for a leap second, where the system counts one)
};

// A reading of the system clock: 100-nanosecond steps since 1601-01-01
// 00:00:00 UTC, the system's own unit on Windows (FILETIME), unsigned.
using ClockSteps = uint64_t;
constexpr uint32_t CLOCK_STEPS_PER_SECOND = 10000000;
constexpr Moment CLOCK_SECONDS_BEFORE_1970 = 11644473600;

// The system clock now, as the system keeps it: no division, so that a
// reader that counts on from an earlier reading pays none either.
ClockSteps Clock_Steps_Now();

// The moment (whole second) a reading falls in; one 64-bit division.
constexpr Moment Moment_Of(ClockSteps steps) {
  return static_cast<Moment>(steps / CLOCK_STEPS_PER_SECOND) - CLOCK_SECONDS_BEFORE_1970;
}

// The first step of a moment (of a moment from 1601 on; earlier ones wrap).
constexpr ClockSteps Steps_Of(Moment moment) {
  return static_cast<ClockSteps>(moment + CLOCK_SECONDS_BEFORE_1970) * CLOCK_STEPS_PER_SECOND;
}

// The local calendar time of a moment; false when it cannot be converted.
bool Local_Time(Moment when, CalendarTime& local);

// True when every byte of the range can be read in this process.
bool Is_Readable(const void* address, size_t size);

// [start, end) of this process's address space.
struct AddressSpan {
  uintptr_t start;
  uintptr_t end;
};

// The lowest region of this process's code that ends after address and
// begins before limit: committed pages that are both readable and executable
// (Windows: PAGE_EXECUTE_READ, PAGE_EXECUTE_READWRITE or PAGE_EXECUTE_WRITECOPY,
// never a guard page; Linux: a mapping of /proc/self/maps with r and x). Data,
// however readable, is never code. False when there is none.
bool Next_Executable_Region(uintptr_t address, uintptr_t limit, AddressSpan& region);

// Copies size bytes of this process's memory at address into out; false when
// any of them cannot be read. Never faults.
bool Read_Own_Memory(const void* address, void* out, size_t size);

}  // namespace platform
