/*
 * Looks up a symbol through the system's loader; a null handle, which glibc's dlsym would search
 * process-wide, gives null.
 */
#include "simhost/process/module_symbols.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace simhost {

void* Module_Export(void* handle, const char* name) {
  if (handle == nullptr) return nullptr;
#ifdef _WIN32
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
#else
  return dlsym(handle, name);
#endif
}

}  // namespace simhost
