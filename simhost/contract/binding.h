// The address book's bindings as values, one per row of STILLMARK_HOST_BINDINGS
// and in its order, so that the stand-in host names a binding without a text
// and every list of bindings is expanded from the address book's one list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/address_book.h"

namespace simhost {

enum class Binding : uint32_t {
#define SIMHOST_BINDING_ENUMERATOR(name, ...) name,
  STILLMARK_HOST_BINDINGS(SIMHOST_BINDING_ENUMERATOR)
#undef SIMHOST_BINDING_ENUMERATOR
};

// Every binding, in the address book's order.
inline constexpr Binding ALL_BINDINGS[] = {
#define SIMHOST_BINDING_VALUE(name, ...) Binding::name,
    STILLMARK_HOST_BINDINGS(SIMHOST_BINDING_VALUE)
#undef SIMHOST_BINDING_VALUE
};
inline constexpr size_t BINDING_COUNT = sizeof(ALL_BINDINGS) / sizeof(ALL_BINDINGS[0]);

namespace binding_rows {
inline constexpr const char* NAMES[] = {
#define SIMHOST_BINDING_NAME(name, ...) #name,
    STILLMARK_HOST_BINDINGS(SIMHOST_BINDING_NAME)
#undef SIMHOST_BINDING_NAME
};
inline constexpr const HostAddressTable* TABLES[] = {
#define SIMHOST_BINDING_TABLE(name, ...) &address_book::name,
    STILLMARK_HOST_BINDINGS(SIMHOST_BINDING_TABLE)
#undef SIMHOST_BINDING_TABLE
};
}  // namespace binding_rows

// The binding's name as the address book spells it.
constexpr const char* Binding_Name(Binding binding) {
  return binding_rows::NAMES[static_cast<size_t>(binding)];
}

// The binding's address in a host build: HOST_ADDRESS_EMPTY where the build
// has none, and for a build that is none of the address book's.
constexpr uint32_t Binding_Address(Binding binding, int build) {
  if (build < 0 || build >= HOST_BUILD_COUNT) return HOST_ADDRESS_EMPTY;
  return binding_rows::TABLES[static_cast<size_t>(binding)]->by_build[build];
}

// Whether the binding's address in a build is the host's own, a placeholder
// or none.
constexpr AddressKind Binding_Kind(Binding binding, int build) {
  return binding_rows::TABLES[static_cast<size_t>(binding)]->Kind(build);
}

// The signature of the code expected at the binding's address in a build
// (no bytes for a known address or none).
constexpr const CodeSignature& Binding_Signature(Binding binding, int build) {
  if (build < 0 || build >= HOST_BUILD_COUNT) return NO_CODE;
  return binding_rows::TABLES[static_cast<size_t>(binding)]->code_by_build[build];
}

// Whether the row is a placeholder in any build (no row is known in one build
// and a placeholder in another).
constexpr bool Is_Placeholder(Binding binding) {
  for (int build = 0; build < HOST_BUILD_COUNT; ++build) {
    if (Binding_Kind(binding, build) == AddressKind::PLACEHOLDER) return true;
  }
  return false;
}

// The binding the address book spells so; false for a name it has not.
constexpr bool Binding_Of_Name(std::string_view name, Binding& binding) {
  for (Binding candidate : ALL_BINDINGS) {
    if (name == Binding_Name(candidate)) {
      binding = candidate;
      return true;
    }
  }
  return false;
}

}  // namespace simhost
