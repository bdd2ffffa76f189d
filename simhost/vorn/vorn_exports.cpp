// The stand-in of the host's extension library: every entry point of the list
// is an export of its own. The registrations record their arguments, answer
// an id of their own and keep the handlers for the host to call until the
// removal of their kind takes the id back; every other entry point only
// records that it was called, which the module has no business doing.
#include <cstring>

#include "simhost/vorn/vorn_entry_points.h"
#include "simhost/vorn/vorn_state.h"

#ifdef _WIN32
#define VORN_EXPORT extern "C" __declspec(dllexport)
#else
#define VORN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

// Registration ids start high so a caller mistaking one for a pointer shows.
constexpr uint32_t FIRST_REGISTRATION_ID = 0x7000;

vorn::State state = {nullptr, 0, 0, FIRST_REGISTRATION_ID, {}};

void Copy_Text(char* destination, uint32_t bytes, const char* text) {
  if (text == nullptr) text = "";
  std::strncpy(destination, text, bytes - 1);
  destination[bytes - 1] = '\0';
}

// A full record keeps the registrations that still stand and lets the rest
// go (counted as dropped): a removal must always find the registration whose
// id it brings back, however many calls came before it.
void Compact() {
  uint32_t kept = 0;
  for (uint32_t i = 0; i < state.call_count; ++i) {
    const vorn::Call& call = state.calls[i];
    const bool standing =
        call.kind != vorn::CALL_REMOVAL && call.kind != vorn::CALL_OTHER && call.withdrawn == 0;
    if (standing) {
      state.calls[kept++] = call;
    } else {
      ++state.dropped;
    }
  }
  state.call_count = kept;
}

void Keep(const vorn::Call& call) {
  if (state.call_count == vorn::MAX_CALLS) Compact();
  if (state.call_count < vorn::MAX_CALLS) {
    state.calls[state.call_count++] = call;
  } else {
    ++state.dropped;
  }
  if (state.report != nullptr) state.report(&call);
}

vorn::Call Call_Of(const char* name, uint32_t kind, uint32_t first, uint32_t second,
                   const char* data_text) {
  vorn::Call call{};
  Copy_Text(call.entry_point, vorn::NAME_BYTES, name);
  call.kind = kind;
  call.words[0] = first;
  call.words[1] = second;
  Copy_Text(call.data_text, vorn::DATA_TEXT_BYTES, data_text);
  return call;
}

// Every registration gets an id of its own; every other entry point answers 0.
uint32_t Record(const char* name, uint32_t kind, uint32_t first, uint32_t second,
                const char* data_text) {
  vorn::Call call = Call_Of(name, kind, first, second, data_text);
  if (kind != vorn::CALL_OTHER) call.id = state.next_registration_id++;
  Keep(call);
  return call.id;
}

// A removal takes back the standing registration that the entry point of its
// kind gave this id; any other id is refused and removes nothing. The host
// calls a withdrawn hook no more.
void Remove(const char* name, const char* added_by, uint32_t id) {
  vorn::Call call = Call_Of(name, vorn::CALL_REMOVAL, id, 0, nullptr);
  call.id = id;
  call.refused = 1;
  for (uint32_t i = 0; i < state.call_count; ++i) {
    vorn::Call& registration = state.calls[i];
    if (registration.kind == vorn::CALL_REMOVAL || registration.kind == vorn::CALL_OTHER) continue;
    if (registration.id != id || registration.withdrawn != 0) continue;
    if (std::strcmp(registration.entry_point, added_by) != 0) continue;
    registration.withdrawn = 1;
    call.refused = 0;
    break;
  }
  Keep(call);
}

uint32_t Word(const void* pointer) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
}

}  // namespace

VORN_EXPORT vorn::State* HOST_CDECL Vorn_State() { return &state; }

#define VORN_OBJECT_CREATE(name)                                                   \
  VORN_EXPORT uint32_t HOST_CDECL name(void* record) {                             \
    return Record(#name, vorn::CALL_OBJECT_CREATE_HOOK, Word(record), 0, nullptr); \
  }
#define VORN_PURCHASE_MONITOR(name)                                                     \
  VORN_EXPORT uint32_t HOST_CDECL name(void* handler, const char* data) {               \
    return Record(#name, vorn::CALL_PURCHASE_MONITOR, Word(handler), Word(data), data); \
  }
#define VORN_HOOK(name)                                                          \
  VORN_EXPORT uint32_t HOST_CDECL name(void* handler, uint32_t second) {         \
    return Record(#name, vorn::CALL_OTHER_HOOK, Word(handler), second, nullptr); \
  }
#define VORN_REMOVAL(name, added_by) \
  VORN_EXPORT void HOST_CDECL name(uint32_t id) { Remove(#name, #added_by, id); }
#define VORN_OTHER(name) \
  VORN_EXPORT uint32_t HOST_CDECL name() { return Record(#name, vorn::CALL_OTHER, 0, 0, nullptr); }

VORN_ENTRY_POINTS(VORN_OBJECT_CREATE, VORN_PURCHASE_MONITOR, VORN_HOOK, VORN_REMOVAL, VORN_OTHER)
