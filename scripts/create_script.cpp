// The export through which the host gets new instances of the module's scripts by name.
#include "scripts/script_factory.h"
#include "scripts/script_name.h"

STILLMARK_EXPORT ScriptImpClass* HOST_CDECL Create_Script(const char* name) {
  if (name == nullptr) return nullptr;
  for (ScriptFactory* factory = factory_list; factory != nullptr; factory = factory->next) {
    if (Same_Script_Name(factory->name, name)) return factory->Create();
  }
  return nullptr;
}
