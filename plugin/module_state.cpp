/*
 * Defines the hook record pointer, null until a start-up allocates it.
 */
#include "plugin/module_state.h"

HookRecord* object_create_hook = nullptr;
