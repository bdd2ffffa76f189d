// The host's INI operations. Placeholder: records the call and answers the
// defaults; the INI model answers here once it exists.
#include <cstring>

#include "simhost/bound_functions.h"
#include "simhost/call_log.h"

namespace simhost::bound {

// No object is made, so null is the handle that comes back and Release_Host_Ini has nothing to
// free.
HostIni HOST_CDECL Load_Host_Ini(const char* bare_name) {
  CallLog::Instance().Record("Load_Host_Ini", {Word(bare_name)});
  return nullptr;
}

void HOST_CDECL Release_Host_Ini(HostIni ini) {
  CallLog::Instance().Record("Release_Host_Ini", {Word(ini)});
}

// The handle is recorded but not followed, so the reads work with a null one.
int HOST_THISCALL Get_Ini_Int(HostIni ini, const char* section, const char* key,
                              int default_value) {
  CallLog::Instance().Record("Get_Ini_Int", {Word(ini), Word(section), Word(key)});
  return default_value;
}

uint32_t HOST_THISCALL Get_Ini_Bool(HostIni ini, const char* section, const char* key,
                                    uint32_t default_word) {
  CallLog::Instance().Record("Get_Ini_Bool", {Word(ini), Word(section), Word(key)});
  // Only the low byte holds the answer. A caller that tests the whole word takes false for true: a
  // default of 0 comes back as 0xBADBAD00.
  return 0xBADBAD00u | (default_word & 0xFFu);
}

const char* HOST_THISCALL Get_Ini_String(HostIni ini, const char* section, const char* key,
                                         const char* default_value, char* buffer, int size) {
  CallLog::Instance().Record("Get_Ini_String", {Word(ini), Word(section), Word(key)});
  // strncpy adds no terminator when the default fills the room: with size 8, 7 characters are
  // copied and the eighth byte is set to zero.
  if (size > 0) {
    std::strncpy(buffer, default_value, static_cast<size_t>(size) - 1);
    buffer[size - 1] = '\0';
  }
  return buffer;
}

}  // namespace simhost::bound
