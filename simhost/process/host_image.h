// The host executable's address range, 0x401000 to 0x800000, as the plug-in
// probes and calls it. Filled with int3 so that a call to an address the build
// does not bind traps; the signature goes at the chosen probe addresses and a
// 5-byte jmp to the stand-in's own function at every address of the build.
#pragma once

#include <cstdint>

#include "simhost/contract/binding.h"

namespace simhost {

enum class Probe { Absent, Signature, Unreadable };

struct HostImageLayout {
  Probe probes[3] = {Probe::Absent, Probe::Absent, Probe::Absent};
};

// The layouts of the recognised builds, and of none.
HostImageLayout Layout_For_Build(int build);  // 0, 1, 4; anything else: no probe matches

// The build the plug-in must detect for a layout: the last matching probe, 6 for none.
int Expected_Build(const HostImageLayout& layout);

// Writes the whole range anew for the layout, with jmps for Expected_Build(layout).
void Lay_Out_Host_Image(const HostImageLayout& layout);

// Base address of the range.
uint8_t* Host_Image_Base();

// Points the jmp at a binding's address in the laid-out build at another
// function (a test's stand-in of another kind, or a spy in front of the
// stand-in's own), until the image is laid out again. False when the build
// has no address for the binding.
bool Redirect_Binding(Binding binding, const void* target);

}  // namespace simhost
