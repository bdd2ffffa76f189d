// The clean-host check in the tests. After every test (a listener that
// tests/test_main.cpp installs) and wherever a fixture unloads its host, each
// thing the module left behind in the stand-in host fails the running test:
// live plug-in blocks, heap faults, unexpected host calls, host INI objects
// still loaded and files in data/ of the working directory
// (simhost::Check_Clean_Host). Each finding fails a test once, however often
// it is checked.
#pragma once

#include <vector>

#include "simhost/clean_host_check.h"
#include "simhost/host.h"
#include "simhost/scratch_server.h"

namespace clean_host_fixture {

// Fails the running test with each of these findings not reported in this
// test yet.
void Expect_Clean(const std::vector<simhost::CleanHostFinding>& findings);

// Fails the running test with each finding of simhost::Check_Clean_Host in the
// working directory not reported in this test yet. A fixture calls it where it
// has unloaded its host, before it removes its scratch directory.
void Expect_Clean_Host();

// Unloads the host (every script it holds destroyed, Orvex_Plugin_Unload, the
// module unloaded), then Expect_Clean_Host().
void Unload_And_Expect_Clean(simhost::Host& host);

// The scratch server finished (its host unloaded, its folder checked), then
// Expect_Clean of what it found.
void Finish_And_Expect_Clean(simhost::ScratchServer& server);

// The one opt-out, for a test that breaks the checking heap on purpose (a test
// of the heap itself: a double or foreign free, a block left live): the check
// after it leaves out the heap's findings, and the stand-in is reset so that
// the next test starts with an empty heap. Every other finding still counts.
void Expect_Heap_Broken_On_Purpose();

// Installs the check after every test; main calls it once, after
// InitGoogleTest. The check runs when the test's fixture is gone (its hosts
// unloaded, its scratch directory removed), in the test program's working
// directory. Whatever it finds is reported and then cleared by a reset of the
// stand-in, so that one test's leftovers never fail the next.
void Check_After_Every_Test();

}  // namespace clean_host_fixture
