// Opaque handles and small value types shared with the host.
#pragma once

#include "host/abi.h"

// A host game object (soldier, vehicle, building). May be empty; never owned.
struct HostGameObject;
using HostObject = HostGameObject*;

// Three 32-bit floats in world units.
struct Vector3 {
  float x;
  float y;
  float z;
};
static_assert(sizeof(Vector3) == 12);

// Handles the host passes to a script's save and load slots.
struct ScriptSaver;
struct ScriptLoader;

// A script object as the host sees it: its first word is the slot table.
struct ScriptImpClass;

// Host records reached through the bound host functions (layouts in the accessors).
struct PlayerRecord;
struct GameData;
struct HostBase;

// An INI file loaded by the host.
struct HostIniObject;
using HostIni = HostIniObject*;
