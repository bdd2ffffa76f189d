#include "scripts/script_factory.h"

#include "scripts/script_name.h"

ScriptFactory* factory_list = nullptr;

ScriptImpClass* Create_Named_Script(const char* name) {
  if (name == nullptr) return nullptr;
  for (ScriptFactory* factory = factory_list; factory != nullptr; factory = factory->next) {
    if (Same_Script_Name(factory->name, name)) return factory->Create();
  }
  return nullptr;
}

ScriptFactory::ScriptFactory(const char* script_name, const char* description)
    : next(factory_list), name(script_name), param_description(description) {
  factory_list = this;
}

ScriptFactory::~ScriptFactory() {
  // The walk goes on to the end, so a factory linked twice is unlinked twice.
  ScriptFactory* previous = nullptr;
  for (ScriptFactory* factory = factory_list; factory != nullptr;) {
    ScriptFactory* following = factory->next;
    if (factory == this) {
      if (previous != nullptr) {
        previous->next = following;
      } else {
        factory_list = following;
      }
    } else {
      previous = factory;
    }
    factory = following;
  }
  // A finalised factory keeps its cleared texts for anything that still holds
  // it. The stores go through volatile so that the compiler does not drop them
  // as dead at the end of the object's lifetime.
  const char* volatile* cleared_name = &name;
  const char* volatile* cleared_description = &param_description;
  *cleared_name = nullptr;
  *cleared_description = nullptr;
}
