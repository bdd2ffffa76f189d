// The stand-in's function for every binding, expanded from the address book:
// the function of the binding's name in simhost::bound, checked at compile time
// to have the binding's calling convention, result and arguments.
#include <type_traits>

#include "simhost/contract/bound_functions.h"

namespace simhost::bound {

namespace {

// The type the stand-in's function has for a binding of this function type:
// the binding's own.
template <typename BindingFn>
struct StandInType {
  using type = BindingFn;
};
// Get_Ini_Bool works on the whole registers a one-byte boolean travels in: its
// default arrives as a 32-bit word and its answer leaves garbage above AL.
template <>
struct StandInType<Get_Ini_Bool_Fn> {
  using type = uint32_t(HOST_THISCALL*)(HostIni ini, const char* section, const char* key,
                                        uint32_t default_word);
};

#define SIMHOST_CHECK_TARGET(name, binding_type, ...)                             \
  static_assert(std::is_same_v<StandInType<binding_type>::type, decltype(&name)>, \
                "simhost::bound::" #name " differs from its address book row");
STILLMARK_HOST_BINDINGS(SIMHOST_CHECK_TARGET)
#undef SIMHOST_CHECK_TARGET

const void* const TARGETS[] = {
#define SIMHOST_TARGET(name, ...) reinterpret_cast<const void*>(&name),
    STILLMARK_HOST_BINDINGS(SIMHOST_TARGET)
#undef SIMHOST_TARGET
};
static_assert(sizeof(TARGETS) / sizeof(TARGETS[0]) == BINDING_COUNT);

}  // namespace

const void* Target_Of(Binding binding) { return TARGETS[static_cast<size_t>(binding)]; }

}  // namespace simhost::bound
