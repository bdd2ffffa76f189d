#include "log/format_string.h"

#include <cstdio>

FormattedText Format_String_List(const char* format, va_list values) {
  FormattedText formatted;
  const int written = std::vsnprintf(formatted.text, sizeof(formatted.text), format, values);
  // A conforming vsnprintf cuts and terminates by itself; the last byte is
  // set again so the text ends inside the buffer whatever the C runtime does.
  if (written < 0) formatted.text[0] = '\0';
  formatted.text[sizeof(formatted.text) - 1] = '\0';
  return formatted;
}

FormattedText Format_String(const char* format, ...) {
  va_list values;
  va_start(values, format);
  FormattedText formatted = Format_String_List(format, values);
  va_end(values);
  return formatted;
}
