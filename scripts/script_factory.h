// The registry of script types: one factory per type, in a singly linked list
// that Create_Named_Script walks. The host never sees a factory, so it uses
// ordinary virtual functions.
#pragma once

#include <new>

#include "host/host_memory.h"
#include "scripts/script_imp.h"

struct ScriptFactory {
  // Puts the factory at the head of factory_list.
  ScriptFactory(const char* script_name, const char* description);
  // Takes the factory off factory_list and clears its texts.
  virtual ~ScriptFactory();
  // A new script of this type, or null when the host has no memory for one.
  virtual ScriptImpClass* Create() = 0;

  ScriptFactory(const ScriptFactory&) = delete;
  ScriptFactory& operator=(const ScriptFactory&) = delete;

  ScriptFactory* next;            // the next factory in the list, or null
  const char* name;               // the name Create_Named_Script matches; not owned
  const char* param_description;  // never read by the module; not owned
};

// The head of the list: the factory registered last, or null.
extern ScriptFactory* factory_list;

// A new script from the first factory whose name matches `name` (see
// scripts/script_name.h); null for a null name, an unknown one, or when the
// host has no memory for the script. The work of the Create_Script export.
ScriptImpClass* Create_Named_Script(const char* name);

// The initialisation priorities of the two static registrants, each defined in
// its script's file: the vehicle script is registered first, then the
// detector, whatever the order of the files, so that the detector heads
// factory_list and "Veld_Stillmark" is tried first. Static finalisation
// removes them in the reverse order.
constexpr int VEHICLE_CHECK_REGISTRATION = 1001;
constexpr int DETECTOR_REGISTRATION = 1002;

// The factory of script type T. T is constructed in a block of the host's,
// with no arguments.
template <typename T>
struct ScriptRegistrant final : ScriptFactory {
  using ScriptFactory::ScriptFactory;

  ScriptImpClass* Create() override {
    void* block = Host_Alloc(sizeof(T));
    if (block == nullptr) return nullptr;
    T* script = new (block) T();
    script->factory = this;
    script->slots->After_Create(script);
    return script;
  }
};
