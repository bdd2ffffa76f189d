/*
 * Reads a settings file once from start to end and writes a game-log line for each entry whose key
 * is unknown, whose value does not parse for the key's type, or which stands above the first
 * section. Report_Settings_Findings cuts the bytes into lines and hands them to one Scan, which
 * carries the current section from line to line, so lines must arrive in file order and End must
 * come last. Nothing here changes a setting. Past SETTINGS_FINDING_LINES the findings are only
 * counted, and End writes that count.
 */
#include "settings/settings_file_findings.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "log/format_string.h"
#include "log/game_log.h"
#include "settings/ini_values.h"
#include "settings/setting_lookup.h"

namespace {

// A line holds at most this many bytes; the rest of a longer one is passed
// over (its key stands in the first part).
constexpr size_t LINE_BYTES = 1024;
// A name or a value is shown with at most this many characters.
constexpr size_t SHOWN_BYTES = 120;

bool Is_Blank(char c) { return c == ' ' || c == '\t'; }

// Half-open and not NUL-terminated. In a scan it points into the line buffer, so it is good only
// until the next line is read.
struct Span {
  const char* begin;
  const char* end;
  size_t Length() const { return static_cast<size_t>(end - begin); }
};

// Both loops stop where the ends meet, so a text of blanks alone gives an empty span.
Span Trimmed(const char* begin, const char* end) {
  while (begin < end && Is_Blank(*begin)) ++begin;
  while (end > begin && Is_Blank(end[-1])) --end;
  return Span{begin, end};
}

// A span as a line shows it: control characters as '?', cut to SHOWN_BYTES.
struct Shown {
  // Room for the cut text, three dots and the terminator: a span of 130 bytes fills 120 + 3 + 1 =
  // 124.
  char text[SHOWN_BYTES + 4];
  explicit Shown(Span span) {
    size_t at = 0;
    for (const char* c = span.begin; c < span.end && at < SHOWN_BYTES; ++c) {
      // As a signed char, a UTF-8 byte from 0x80 up would be negative, fall below 0x20 and be
      // shown as '?'.
      const auto byte = static_cast<unsigned char>(*c);
      text[at++] = byte < 0x20 || byte == 0x7F ? '?' : *c;
    }
    if (span.Length() > SHOWN_BYTES) text[at++] = '.', text[at++] = '.', text[at++] = '.';
    text[at] = '\0';
  }
};

class Scan {
 public:
  explicit Scan(const char* file_name) : file_name_(file_name) {}

  void Line(int number, const char* begin, const char* end) {
    const Span text = Trimmed(begin, end);
    if (text.Length() == 0 || *text.begin == ';' || *text.begin == '#') return;
    if (*text.begin == '[') {
      Header(text);
      return;
    }
    // The first '=' divides the line, so "a = b=c" has the key "a" and the value "b=c".
    const char* equals = static_cast<const char*>(std::memchr(text.begin, '=', text.Length()));
    if (equals == nullptr || equals == text.begin) return;
    Entry(number, Trimmed(text.begin, equals), Trimmed(equals + 1, text.end));
  }

  void End() {
    if (left_out_ == 0) return;
    const FormattedText message = Format_String(
        "%s: %d more finding%s not written; stillmark-host --check-ini %s lists them all",
        file_name_, left_out_, left_out_ == 1 ? "" : "s", file_name_);
    Write_Game_Log(GENERAL_LOG_HEADER, message.text);
  }

 private:
  void Header(Span text) {
    const char* close = static_cast<const char*>(std::memchr(text.begin, ']', text.Length()));
    // Set even for a broken header, so that the keys under it are not reported as standing above
    // the first section.
    has_header_ = true;
    // A header without ']' or without a name opens no section a read finds:
    // its keys are the check's to name.
    readable_ = close != nullptr;
    if (!readable_) return;
    const Span name = Trimmed(text.begin + 1, close);
    // A name of 255 bytes is the longest that fits with its terminator. After a longer one
    // section_ and general_ keep their old values, which Entry does not reach while readable_ is
    // false.
    readable_ = name.Length() > 0 && name.Length() < sizeof(section_);
    if (!readable_) return;
    std::memcpy(section_, name.begin, name.Length());
    section_[name.Length()] = '\0';
    general_ = name.Length() == 7 && Same_Letters(name.begin, "general");
  }

  // Compares as many characters as `lower` has, which must be in small letters; the caller checks
  // the length first, as `text` has no terminator of its own.
  static bool Same_Letters(const char* text, const char* lower) {
    for (; *lower != '\0'; ++text, ++lower) {
      const char c = *text >= 'A' && *text <= 'Z' ? static_cast<char>(*text - 'A' + 'a') : *text;
      if (c != *lower) return false;
    }
    return true;
  }

  void Entry(int number, Span key_name, Span value) {
    const Shown key_shown(key_name);
    if (!has_header_) {
      Finding(number,
              "%s is above the first section; the plug-in never reads it (put it under "
              "[General])",
              key_shown.text);
      return;
    }
    if (!readable_) return;
    const SettingKey* key = Find_Setting_Key(key_name.begin, key_name.Length());
    if (key == nullptr) {
      Finding(number, "[%s] %s: unknown key; did you mean %s?", section_, key_shown.text,
              Nearest_Setting_Key(key_name.begin, key_name.Length()).name);
      return;
    }
    // The parsers take terminated text. A value is part of one line, so it has at most LINE_BYTES
    // bytes and the terminator still fits.
    char written[LINE_BYTES + 1];
    std::memcpy(written, value.begin, value.Length());
    written[value.Length()] = '\0';
    const Shown value_shown(value);
    // What a value no read takes leaves in place.
    char fallback[80];
    // A map section is read with the [General] value as its default, so a bad value there falls
    // back to that one first.
    if (general_) {
      std::snprintf(fallback, sizeof(fallback), "the default %s", key->default_value);
    } else {
      std::snprintf(fallback, sizeof(fallback), "the [General] value (or the default %s)",
                    key->default_value);
    }
    if (key->type == SettingType::INTEGER) {
      int32_t read = 0;
      if (!Parse_Ini_Int(written, read)) {
        Finding(number, "[%s] %s = %s: not a whole number; %s applies", section_, key->name,
                value_shown.text, fallback);
        return;
      }
      // Finds where the number ends in a value that did parse: for "-5x" the count starts at 1
      // behind the sign, stops at 2 and leaves "x" as the ignored rest.
      size_t end = written[0] == '+' || written[0] == '-' ? 1 : 0;
      while (written[end] >= '0' && written[end] <= '9') ++end;
      if (written[end] != '\0') {
        const Shown rest(Span{value.begin + end, value.end});
        Finding(number, "[%s] %s = %s: not a whole number; the plug-in reads %d and ignores \"%s\"",
                section_, key->name, value_shown.text, static_cast<int>(read), rest.text);
      }
    } else if (key->type == SettingType::BOOLEAN) {
      bool read = false;
      if (!Parse_Ini_Bool(written, read)) {
        Finding(number,
                "[%s] %s = %s: not true or false (true, yes, on, 1 or false, no, off, 0); %s "
                "applies",
                section_, key->name, value_shown.text, fallback);
      }
    }
  }

  // The attribute counts the hidden object pointer as parameter 1, so the format is 3 and its
  // values start at 4.
  __attribute__((format(printf, 3, 4))) void Finding(int number, const char* format, ...) {
    if (written_ >= SETTINGS_FINDING_LINES) {
      ++left_out_;
      return;
    }
    ++written_;
    va_list values;
    va_start(values, format);
    const FormattedText finding = Format_String_List(format, values);
    va_end(values);
    // The finished finding goes in as a value, so a '%' that came from the file is not read as a
    // format.
    const FormattedText message = Format_String("%s line %d: %s", file_name_, number, finding.text);
    Write_Game_Log(GENERAL_LOG_HEADER, message.text);
  }

  // Not copied: the caller's text must outlive the scan.
  const char* file_name_;
  char section_[256] = {};
  bool has_header_ = false;
  bool readable_ = false;
  bool general_ = false;
  int written_ = 0;
  int left_out_ = 0;
};

}  // namespace

// `path` is what is opened; `file_name` only names the file in the log lines. A file that cannot
// be opened gives no line.
void Report_Settings_Findings(const char* path, const char* file_name) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return;
  const int first = std::fgetc(file);
  const int second = first == EOF ? EOF : std::fgetc(file);
  // A UTF-16 file is no text the plug-in can read.
  if ((first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF)) {
    std::fclose(file);
    return;
  }
  // The two bytes read for the check belong to the first line and are read again.
  std::rewind(file);
  Scan scan(file_name);
  char line[LINE_BYTES];
  size_t length = 0;
  int number = 1;
  bool at_start = true;
  for (int c = std::fgetc(file);; c = std::fgetc(file)) {
    // The host's reader stops at a NUL byte, as at the end.
    const bool end = c == EOF || c == '\0';
    // The end of the file closes a line too, so a last line without a line break is still checked.
    if (end || c == '\n' || c == '\r') {
      const char* begin = line;
      // A UTF-8 byte order mark before the first line is no part of it.
      if (at_start && length >= 3 && std::memcmp(line, "\xEF\xBB\xBF", 3) == 0) begin += 3;
      at_start = false;
      scan.Line(number++, begin, line + length);
      length = 0;
      if (end) break;
      // "\r\n" is one line break; counted as two it would put every later line number off. Another
      // byte is put back as the start of the next line.
      if (c == '\r') {
        const int next = std::fgetc(file);
        if (next != '\n' && next != EOF) std::ungetc(next, file);
      }
      continue;
    }
    // Bytes past the buffer are dropped, but reading goes on to the line break, so the rest is not
    // taken for a new line.
    if (length < sizeof(line)) line[length++] = static_cast<char>(c);
  }
  std::fclose(file);
  scan.End();
}
