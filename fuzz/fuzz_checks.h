// What a fuzz target checks after each input, besides the sanitizers: the
// stand-in host's own records of a fault (a bad release of a host block, a
// call the host did not expect) and a target's expectations of what the
// plug-in wrote. A finding prints what went wrong and aborts, so that
// libFuzzer keeps the input as a crash artifact.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

[[noreturn]] void Finding(const std::string& what);

// Aborts with `what` unless the condition holds.
void Expect(bool condition, const std::string& what);

// Aborts when the texts differ, showing both with their control characters
// and bytes above 0x7E escaped.
void Expect_Same_Text(std::string_view got, std::string_view expected, const std::string& what);

// A text with every byte outside 0x20 to 0x7E written as \xNN.
std::string Escaped(std::string_view text);

// The stand-in host's count of host blocks alive now (the plug-in's and the
// host's own): allocations less releases, in constant time.
uint64_t Live_Host_Blocks();

// Aborts when the checking heap has recorded a bad release or overwritten
// guard since the process started, when the host has recorded a call it did
// not expect, or when the live host blocks are not `live_blocks`. `after`
// names the step for the message.
void Expect_Sound_Host(const char* after, uint64_t live_blocks);

}  // namespace fuzz
