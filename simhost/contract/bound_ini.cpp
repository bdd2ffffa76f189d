// The host's INI operations behind the bound addresses, over the INI model.
// Every call is recorded with its handle, its word arguments and its texts
// (file name, or section and key), so tests can check the read order.
#include <cstring>
#include <string>

#include "simhost/contract/bound_functions.h"
#include "simhost/process/call_log.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/host_ini_model.h"

namespace simhost::bound {

namespace {

std::string Text_Of(const char* text) { return text != nullptr ? text : "(null)"; }

// The answer of a one-byte boolean in AL; the rest of EAX is not the host's
// concern and holds garbage, so a reader of the whole word goes wrong.
constexpr uint32_t BOOL_RESULT_GARBAGE = 0xBADBAD00u;

}  // namespace

HostIni HOST_CDECL Load_Host_Ini(const char* bare_name) {
  HostIni ini = StandIn().ini_files.Load(bare_name);
  StandIn().call_log.Record("Load_Host_Ini", {Word(bare_name), Word(ini)}, {Text_Of(bare_name)});
  return ini;
}

void HOST_CDECL Release_Host_Ini(HostIni ini) {
  StandIn().call_log.Record("Release_Host_Ini", {Word(ini)});
  StandIn().ini_files.Release(ini);
}

int HOST_THISCALL Get_Ini_Int(HostIni ini, const char* section, const char* key,
                              int default_value) {
  StandIn().call_log.Record("Get_Ini_Int",
                            {Word(ini), Word(section), Word(key), Word(default_value)},
                            {Text_Of(section), Text_Of(key)});
  const char* text = StandIn().ini_files.Find(ini, section, key, "Get_Ini_Int");
  int value = default_value;
  if (text != nullptr && Parse_Host_Ini_Int(text, value)) return value;
  return default_value;
}

uint32_t HOST_THISCALL Get_Ini_Bool(HostIni ini, const char* section, const char* key,
                                    uint32_t default_word) {
  StandIn().call_log.Record("Get_Ini_Bool", {Word(ini), Word(section), Word(key), default_word},
                            {Text_Of(section), Text_Of(key)});
  // Only the low byte of the default is the caller's; the rest may be garbage.
  bool value = (default_word & 0xFFu) != 0;
  const char* text = StandIn().ini_files.Find(ini, section, key, "Get_Ini_Bool");
  if (text != nullptr) Parse_Host_Ini_Bool(text, value);
  return BOOL_RESULT_GARBAGE | (value ? 1u : 0u);
}

const char* HOST_THISCALL Get_Ini_String(HostIni ini, const char* section, const char* key,
                                         const char* default_value, char* buffer, int size) {
  StandIn().call_log.Record(
      "Get_Ini_String",
      {Word(ini), Word(section), Word(key), Word(default_value), Word(buffer), Word(size)},
      {Text_Of(section), Text_Of(key), Text_Of(default_value)});
  const char* text = StandIn().ini_files.Find(ini, section, key, "Get_Ini_String");
  const char* source = text != nullptr ? text : default_value;
  if (buffer == nullptr || size <= 0) return buffer;
  // Copied within the size and always terminated; the default may be the buffer itself.
  size_t length = source != nullptr ? std::strlen(source) : 0;
  if (length > static_cast<size_t>(size) - 1) length = static_cast<size_t>(size) - 1;
  if (length > 0) std::memmove(buffer, source, length);
  buffer[length] = '\0';
  return buffer;
}

}  // namespace simhost::bound
