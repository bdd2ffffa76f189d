// The host executable's address range, 0x401000 to 0x800000, as the plug-in
// probes and calls it. Filled with int3 so that a call to an address the build
// does not bind traps; the signature goes at the chosen probe addresses, a
// 5-byte jmp to the stand-in's own function at every known address of the
// build, and at every placeholder address either the row's signature with the
// jmp right after it (a call runs through the signature's short jump) or, as
// on a real server, other code; in the moved layout the functions themselves
// lie elsewhere (moved_functions.h), reachable only through an address file.
#pragma once

#include <bitset>
#include <cstdint>
#include <string_view>

#include "simhost/contract/binding.h"

namespace simhost {

enum class Probe { Absent, Signature, Unreadable };

// What the image holds at the placeholder addresses of the laid-out build.
enum class PlaceholderCode {
  Signature,  // the row's signature, then the jmp: the plug-in binds it
  Foreign,    // a real server's case: a function's usual prologue, then int3
  // A real server's code at the placeholders as with Foreign, and every
  // function the build has no known address for laid out at its moved address
  // (MOVED_FUNCTIONS) with bytes of its own: bound only through rows of an
  // address file.
  Moved,
};

struct HostImageLayout {
  Probe probes[3] = {Probe::Absent, Probe::Absent, Probe::Absent};
  PlaceholderCode placeholder_code = PlaceholderCode::Signature;
  // Placeholders that get foreign code whatever placeholder_code says (known
  // addresses are never foreign); in the moved layout their moved address
  // holds foreign code too, so the function is nowhere.
  std::bitset<BINDING_COUNT> foreign_bindings;

  // Whether the image gives this placeholder foreign code at the book's address.
  bool Foreign(Binding binding) const {
    return placeholder_code != PlaceholderCode::Signature ||
           foreign_bindings.test(static_cast<size_t>(binding));
  }
};

// "signature", "foreign" and "moved", as options and scenarios name them.
const char* Placeholder_Code_Name(PlaceholderCode code);
bool Placeholder_Code_Of_Name(std::string_view name, PlaceholderCode& code);

// The bytes a foreign function begins with: push ebp; mov ebp, esp; sub esp,
// 16; push ebx; push esi. What follows is int3, so a call there traps.
inline constexpr uint8_t FOREIGN_CODE[8] = {0x55, 0x8B, 0xEC, 0x83, 0xEC, 0x10, 0x53, 0x56};

// The layouts of the recognised builds, and of none.
HostImageLayout Layout_For_Build(int build);  // 0, 1, 4; anything else: no probe matches

// The build the plug-in must detect for a layout: the last matching probe, 6 for none.
int Expected_Build(const HostImageLayout& layout);

// Writes the whole range anew for the layout, with jmps for Expected_Build(layout).
void Lay_Out_Host_Image(const HostImageLayout& layout);

// A binding as the laid-out image serves it.
struct LaidOutBinding {
  AddressKind kind;  // in the laid-out build
  uint32_t address;  // HOST_ADDRESS_EMPTY for none
  // What the plug-in's rule makes of the bytes there: a known address is
  // bound, a placeholder only where the code begins with the row's signature.
  bool bound;
};
LaidOutBinding Laid_Out_Binding(Binding binding);

// Where the laid-out image holds the binding's function at its moved address
// (moved layout only); HOST_ADDRESS_EMPTY when it holds none there.
uint32_t Laid_Out_Moved_Address(Binding binding);

// Makes the page that holds the address unreadable until the image is laid
// out again (Laid_Out_Binding must not be asked about a binding in it).
void Hide_Page_Of(uint32_t address);

// Base address of the range.
uint8_t* Host_Image_Base();

// Points the jmp at a binding's address in the laid-out build (right after
// the signature, for a placeholder) at another function (a test's stand-in of
// another kind, or a spy in front of the stand-in's own), until the image is
// laid out again; in the moved layout, the jmp of the moved function. False
// when nothing leads to the binding's function: the build has no address for
// it, or the image gives it foreign code (and, moved, no moved function).
bool Redirect_Binding(Binding binding, const void* target);

}  // namespace simhost
