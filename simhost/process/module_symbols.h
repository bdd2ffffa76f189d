// An exported symbol of a module the stand-in host loaded itself, straight
// from the system's loader (never through the plug-in's patched imports).
#pragma once

namespace simhost {

void* Module_Export(void* handle, const char* name);

}  // namespace simhost
