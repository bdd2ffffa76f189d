// What the script tests share: a started host running the test build of the
// module, the host's side of scripts, and readers of a script's fields by
// byte offset.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "scripts/script_factory.h"
#include "simhost/host.h"
#include "simhost/process/call_log.h"
#include "simhost/process/checking_heap.h"
#include "simhost/scripts/module_script_caller.h"
#include "simhost/stand_in_state.h"
#include "tests/probe/internals.h"
#include "tests/support/clean_host_fixture.h"
#include "tests/support/probe_host_fixture.h"

namespace script_fixture {

// An opaque host object handle; the scripts never look behind it.
inline void* Object(uint32_t handle) {
  return reinterpret_cast<void*>(static_cast<uintptr_t>(handle));
}
inline uint32_t Word_Of(const void* pointer) { return simhost::Word(pointer); }

// A field of a module's object, by byte offset. The factories are read this
// way rather than through their type, which has virtual functions but no
// type information to check a member access against.
template <typename T>
T Field_At(const void* object, size_t offset) {
  T value;
  std::memcpy(&value, static_cast<const uint8_t*>(object) + offset, sizeof(value));
  return value;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"  // no virtual bases: offsets are fixed
inline ScriptFactory* Factory_Next(const ScriptFactory* factory) {
  return Field_At<ScriptFactory*>(factory, offsetof(ScriptFactory, next));
}
inline const char* Factory_Name(const ScriptFactory* factory) {
  return Field_At<const char*>(factory, offsetof(ScriptFactory, name));
}
inline const char* Factory_Description(const ScriptFactory* factory) {
  return Field_At<const char*>(factory, offsetof(ScriptFactory, param_description));
}
#pragma GCC diagnostic pop

// The factory a script was made by, from its field.
inline const ScriptFactory* Factory_Of(const void* script) {
  return reinterpret_cast<const ScriptFactory*>(
      static_cast<uintptr_t>(simhost::Script_Word(script, simhost::script_offsets::FACTORY)));
}

// The parameters of a script, read through its fields; "<null>" for an entry
// that holds no text.
inline std::vector<std::string> Parameters_Of(const void* script) {
  const auto count =
      static_cast<int32_t>(simhost::Script_Word(script, simhost::script_offsets::PARAM_COUNT));
  const auto* params = reinterpret_cast<const char* const*>(
      static_cast<uintptr_t>(simhost::Script_Word(script, simhost::script_offsets::PARAMS)));
  std::vector<std::string> texts;
  for (int32_t i = 0; i < count && params != nullptr; ++i) {
    texts.push_back(params[i] != nullptr ? params[i] : "<null>");
  }
  return texts;
}

// The module's live blocks when the test began, held by its start-up (the
// settings and the hook record), and the blocks it holds beyond them.
inline size_t started_blocks = 0;
inline size_t Script_Blocks() { return simhost::StandIn().heap.Live_Count() - started_blocks; }

// A host started with the test build of the module and its destroy callback.
// Each test ends with the module unloaded, no live block of the module's, no
// heap error and no call the module had no business making.
class ScriptTest : public ::testing::Test {
 protected:
  ScriptTest() : host_(probe_host_fixture::Probe_Options()), scripts_(host_.Plugin()) {
    started_ = host_.Start();
    internals_ = probe_host_fixture::Probe_Internals(host_);
    simhost::StandIn().call_log.Clear();
    started_blocks = simhost::StandIn().heap.Live_Count();
  }

  void SetUp() override {
    ASSERT_TRUE(started_);
    ASSERT_NE(internals_, nullptr);
  }

  void TearDown() override { clean_host_fixture::Unload_And_Expect_Clean(host_); }

  simhost::Host host_;
  simhost::ModuleScriptCaller scripts_;
  const StillmarkInternals* internals_ = nullptr;
  bool started_ = false;
};

}  // namespace script_fixture
