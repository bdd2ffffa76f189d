/*
 * Turns a failed expectation into a printed message and an abort, with every check ending in
 * Finding. A target takes Live_Host_Blocks before its input and hands that number to
 * Expect_Sound_Host afterwards.
 */
#include "fuzz/fuzz_checks.h"

#include <cstdio>
#include <cstdlib>

#include "simhost/process/call_log.h"
#include "simhost/process/checking_heap.h"
#include "simhost/stand_in_state.h"

namespace fuzz {

void Finding(const std::string& what) {
  std::fprintf(stderr, "\n== stillmark fuzz finding: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

void Expect(bool condition, const std::string& what) {
  if (!condition) Finding(what);
}

std::string Escaped(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The backslash is escaped too: a newline becomes \x0A, while those four characters typed out
    // become \x5Cx0A, so the two stay distinct.
    if (byte >= 0x20 && byte <= 0x7E && byte != '\\') {
      escaped += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof(hex), "\\x%02X", byte);
      escaped += hex;
    }
  }
  return escaped;
}

void Expect_Same_Text(std::string_view got, std::string_view expected, const std::string& what) {
  if (got == expected) return;
  Finding(what + "\n   got      \"" + Escaped(got) + "\" (" + std::to_string(got.size()) +
          " bytes)\n   expected \"" + Escaped(expected) + "\" (" + std::to_string(expected.size()) +
          " bytes)");
}

uint64_t Live_Host_Blocks() {
  const simhost::CheckingHeap& heap = simhost::StandIn().heap;
  // Failed attempts count as allocations but gave no block: 10 allocations, 1 failed and 6
  // releases leave 3 alive.
  return heap.Allocations() - heap.Failed_Allocations() - heap.Releases();
}

void Expect_Sound_Host(const char* after, uint64_t live_blocks) {
  const simhost::StandInState& stand_in = simhost::StandIn();
  if (!stand_in.heap.Errors().empty()) {
    Finding(std::string("heap fault after ") + after + ": " + stand_in.heap.Errors().front());
  }
  if (!stand_in.call_log.Unexpected_Calls().empty()) {
    Finding(std::string("unexpected host call after ") + after + ": " +
            stand_in.call_log.Unexpected_Calls().front());
  }
  const uint64_t live = Live_Host_Blocks();
  // Compared for equality, so a block too few is a finding just as a leak is.
  if (live != live_blocks) {
    Finding(std::string("after ") + after + " " + std::to_string(live) +
            " host blocks are alive, expected " + std::to_string(live_blocks));
  }
}

}  // namespace fuzz
