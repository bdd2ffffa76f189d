#include <new>
#include <string>

#include "host/host_memory.h"
#include "tests/probe/internals.h"

namespace {

struct ProbeObject {
  uint32_t words[3];
};
static_assert(sizeof(ProbeObject) == 12);

void* New_Object() { return new ProbeObject{}; }
void Delete_Object(void* object) { delete static_cast<ProbeObject*>(object); }
void* New_Array(uint32_t count) { return new ProbeObject[count]{}; }
void Delete_Array(void* array) { delete[] static_cast<ProbeObject*>(array); }
void* New_Nothrow_Object() { return new (std::nothrow) ProbeObject{}; }
void* New_Nothrow_Array(uint32_t count) { return new (std::nothrow) ProbeObject[count]{}; }

void Make_Standard_String(uint32_t length) {
  std::string text(length, 'k');
  // Keep the string from being optimised away.
  asm volatile("" : : "r"(text.data()) : "memory");
}

}  // namespace

STILLMARK_EXPORT const StillmarkInternals* HOST_CDECL Stillmark_Internals() {
  static const StillmarkInternals internals{
      &HostBuild,
      &host_bindings,
      &Bind_Host_Build,
      &Host_Alloc,
      &Host_Alloc_Array,
      &Host_Free,
      &Host_Free_Array,
      &Duplicate_Host_Text,
      &Narrow_Host_Text,
      &Assign_Host_String,
      &commands,
      &extension_module,
      &host_config,
      &host_session,
      &request_destroy_func,
      &New_Object,
      &Delete_Object,
      &New_Array,
      &Delete_Array,
      &New_Nothrow_Object,
      &New_Nothrow_Array,
      &Make_Standard_String,
  };
  return &internals;
}
