// The Linux build's look at its own code: the mappings of /proc/self/maps
// that are readable and executable, and reads that report a fault as an error.
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include "platform/platform.h"

namespace platform {

namespace {

int Hex_Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "start-end perms ...": the span and whether it is code (r and x).
bool Parse_Mapping(const char* line, size_t length, AddressSpan& span, bool& code) {
  size_t at = 0;
  uintptr_t values[2] = {0, 0};
  for (int field = 0; field < 2; ++field) {
    const size_t begin = at;
    while (at < length && Hex_Digit(line[at]) >= 0) {
      values[field] = values[field] * 16 + static_cast<uintptr_t>(Hex_Digit(line[at]));
      ++at;
    }
    if (at == begin || at >= length || line[at] != (field == 0 ? '-' : ' ')) return false;
    ++at;
  }
  if (at + 3 > length) return false;
  span = AddressSpan{values[0], values[1]};
  code = line[at] == 'r' && line[at + 2] == 'x';
  return true;
}

}  // namespace

bool Next_Executable_Region(uintptr_t address, uintptr_t limit, AddressSpan& region) {
  const int maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (maps < 0) return false;
  // Only a line's start matters: the rest of a long one (its path) is skipped.
  char line[128];
  size_t length = 0;
  bool found = false;
  char chunk[4096];
  ssize_t got;
  while (!found && (got = read(maps, chunk, sizeof(chunk))) > 0) {
    for (ssize_t i = 0; i < got && !found; ++i) {
      const char c = chunk[i];
      if (c != '\n') {
        if (length < sizeof(line)) line[length++] = c;
        continue;
      }
      AddressSpan span{};
      bool code = false;
      if (Parse_Mapping(line, length, span, code) && code && span.end > address &&
          span.start < limit) {
        region = span;
        found = true;
      }
      length = 0;
    }
  }
  close(maps);
  return found;
}

bool Read_Own_Memory(const void* address, void* out, size_t size) {
  if (size == 0) return true;
  iovec local{out, size};
  iovec remote{const_cast<void*>(address), size};
  return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(size);
}

}  // namespace platform
