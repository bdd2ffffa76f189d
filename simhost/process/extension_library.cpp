/*
 * Loads the host's extension library and works from the state block its Vorn_State export returns.
 * The library writes each call into that block and passes it to Report_Call, which sorts it into
 * the call log as expected or unexpected. The query methods and the two event methods,
 * Create_Object and Purchase, all start from the copy of the records that Calls makes. Without a
 * state block that copy is empty, so the events then call nobody.
 */
#include "simhost/process/extension_library.h"

#include <cstdio>
#include <cstring>

#include "simhost/process/call_log.h"
#include "simhost/process/module_symbols.h"
#include "simhost/stand_in_state.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace simhost {

namespace {

// The host's own view of the hook record: handler at byte 0, data word at 4.
constexpr size_t HOOK_RECORD_HANDLER = 0;
constexpr size_t HOOK_RECORD_DATA = 4;

using Object_Create_Handler = void(HOST_CDECL*)(void* data, void* object);
using Purchase_Monitor_Handler = void(HOST_CDECL*)(void* first, void* buyer, int cost,
                                                   const char* preset, const char* data);

// The module registers only the object-create hook and the three purchase
// monitors; any other registration (chat, key, the purchase hooks that are not
// monitors, ...) is as foreign to it as every other entry point.
void HOST_CDECL Report_Call(const vorn::Call* call) {
  if (call->kind == vorn::CALL_OTHER || call->kind == vorn::CALL_OTHER_HOOK) {
    StandIn().call_log.Unexpected(std::string("extension entry point ") + call->entry_point);
    return;
  }
  // A refused removal is logged as unexpected and returns here, so only registrations and accepted
  // removals reach Record below. The id text needs at most 11 bytes ("0x", eight hex digits and
  // the terminator), which fits in the 16.
  if (call->kind == vorn::CALL_REMOVAL && call->refused != 0) {
    char id[16];
    std::snprintf(id, sizeof(id), "0x%X", call->id);
    StandIn().call_log.Unexpected(std::string("extension entry point ") + call->entry_point +
                                  " with id " + id +
                                  ", which it never gave or was given back already");
    return;
  }
  StandIn().call_log.Record(call->entry_point, {call->words[0], call->words[1]});
}

// Recorded words are 32 bits wide; going through uintptr_t makes the integer pointer-sized before
// the cast.
template <typename T>
T* Address(uint32_t word) {
  return reinterpret_cast<T*>(static_cast<uintptr_t>(word));
}

}  // namespace

std::string Extension_Library_Path() { return STILLMARK_EXTENSION_PATH; }

const char* Purchase_Monitor_Entry_Point(PurchaseKind kind) {
  switch (kind) {
    case PurchaseKind::VEHICLE:
      return "AddVehiclePurchaseMonHook";
    case PurchaseKind::CHARACTER:
      return "AddCharacterPurchaseMonHook";
    case PurchaseKind::POWERUP:
      return "AddPowerupPurchaseMonHook";
  }
  return "";
}

ExtensionLibrary::ExtensionLibrary() {
  const std::string path = Extension_Library_Path();
#ifdef _WIN32
  handle_ = LoadLibraryA(path.c_str());
  if (handle_ == nullptr) {
    std::fprintf(stderr, "simhost: cannot load %s (error %lu)\n", path.c_str(), GetLastError());
    return;
  }
#else
  // RTLD_NOW resolves every function symbol here, so a missing one fails the load rather than a
  // later call; RTLD_LOCAL keeps the library's symbols from resolving those of modules loaded
  // afterwards.
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    std::fprintf(stderr, "simhost: cannot load %s: %s\n", path.c_str(), dlerror());
    return;
  }
#endif
  auto state_of = reinterpret_cast<vorn::Vorn_State_Fn>(Export("Vorn_State"));
  // The handle is kept although state_ stays null: Loaded() is then false, and the destructor
  // still closes the library.
  if (state_of == nullptr) return;
  state_ = state_of();
  state_->call_count = 0;
  state_->dropped = 0;
  state_->report = &Report_Call;
}

ExtensionLibrary::~ExtensionLibrary() {
  // Must come before the unload, while the state can still be written. If something else keeps the
  // library loaded, its later calls no longer reach Report_Call.
  if (state_ != nullptr) state_->report = nullptr;
  if (handle_ == nullptr) return;
#ifdef _WIN32
  FreeLibrary(static_cast<HMODULE>(handle_));
#else
  dlclose(handle_);
#endif
}

void* ExtensionLibrary::Export(const char* name) const { return Module_Export(handle_, name); }

std::vector<vorn::Call> ExtensionLibrary::Calls() const {
  if (state_ == nullptr) return {};
  return std::vector<vorn::Call>(state_->calls, state_->calls + state_->call_count);
}

std::vector<vorn::Call> ExtensionLibrary::Calls_To(const std::string& entry_point) const {
  std::vector<vorn::Call> found;
  for (const vorn::Call& call : Calls()) {
    if (entry_point == call.entry_point) found.push_back(call);
  }
  return found;
}

std::vector<std::string> ExtensionLibrary::Called_Names() const {
  std::vector<std::string> names;
  for (const vorn::Call& call : Calls()) names.emplace_back(call.entry_point);
  return names;
}

std::vector<vorn::Call> ExtensionLibrary::Standing_Registrations() const {
  std::vector<vorn::Call> standing;
  for (const vorn::Call& call : Calls()) {
    const bool registration =
        call.kind == vorn::CALL_OBJECT_CREATE_HOOK || call.kind == vorn::CALL_PURCHASE_MONITOR;
    if (registration && call.withdrawn == 0) standing.push_back(call);
  }
  return standing;
}

void ExtensionLibrary::Create_Object(void* object) {
  // The loop walks a copy, so a hook that a handler registers meanwhile is not called for this
  // object.
  for (const vorn::Call& call : Calls()) {
    if (call.kind != vorn::CALL_OBJECT_CREATE_HOOK || call.withdrawn != 0) continue;
    const auto* record = Address<const uint8_t>(call.words[0]);
    Object_Create_Handler handler;
    void* data;
    // Copies bytes 0 to 3 into the handler and 4 to 7 into the data pointer, which relies on
    // pointers being four bytes wide.
    std::memcpy(&handler, record + HOOK_RECORD_HANDLER, 4);
    std::memcpy(&data, record + HOOK_RECORD_DATA, 4);
    handler(data, object);
  }
}

void ExtensionLibrary::Purchase(PurchaseKind kind, void* buyer, int cost, const char* preset) {
  const char* entry_point = Purchase_Monitor_Entry_Point(kind);
  for (const vorn::Call& call : Calls_To(entry_point)) {
    if (call.withdrawn != 0) continue;
    // Here words[0] is the handler itself, whereas for an object-create hook it is the address of
    // a record holding the handler.
    auto handler = reinterpret_cast<Purchase_Monitor_Handler>(Address<void>(call.words[0]));
    handler(Address<void>(PURCHASE_FIRST_WORD), buyer, cost, preset,
            Address<const char>(call.words[1]));
  }
}

}  // namespace simhost
