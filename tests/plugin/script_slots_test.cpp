// Every slot of both scripts, called by position with its documented words,
// through the stand-in host's thiscall caller and, in the win32 build, through
// a caller compiled with the host's own C++ ABI. Each call must leave the
// stack as it found it and do exactly its slot's work.
#include <cctype>
#include <cstring>
#include <functional>
#include <iterator>
#include <ostream>

#include "simhost/stand_in_state.h"
#include "tests/support/script_fixture.h"

#ifdef STILLMARK_HOST_ABI_CALLERS
#include "tests/contract/msvc/script_caller.h"
#endif

namespace script_fixture {
namespace {

using simhost::HostCall;
using simhost::StandIn;
using simhost::ThiscallResult;
namespace offsets = simhost::script_offsets;

// Calls the slots of both scripts by number and checks each call's effect and its stack balance.
// Slot_Cases lists the calls, each with a function that builds the argument words and one that
// checks the outcome. The parameterised test runs that table once for each pairing of a caller and
// a script name from Slot_Runs, with a fresh script and SlotContext for each case. The context
// carries the state from before the call to the check, and the check reports back through it
// whether the script is already gone. A last test gives slots wrong word counts to show that the
// table caller notices them.
constexpr uint32_t OWNER = 0x100;
constexpr uint32_t OTHER_OBJECT = 0x200;
constexpr uint32_t SAVED_ID = 7;

// One way of calling a slot: the words are the slot's arguments.
struct SlotCaller {
  const char* name;
  // Returns the slot's result together with the stack shift, which is 0 when the slot popped
  // exactly the words it was given.
  ThiscallResult (*call)(void* script, uint32_t slot, const std::vector<uint32_t>& words);
};

ThiscallResult Call_By_Table(void* script, uint32_t slot, const std::vector<uint32_t>& words) {
  return simhost::Call_Script_Slot_Words(script, slot, words.data(),
                                         static_cast<uint32_t>(words.size()));
}

#ifdef STILLMARK_HOST_ABI_CALLERS
// The value comes back as the return value and the shift through the pointer, so both are packed
// into the same result the table caller gives.
ThiscallResult Call_By_Host_Abi(void* script, uint32_t slot, const std::vector<uint32_t>& words) {
  ThiscallResult result{0, 0};
  result.value = Host_Abi_Call_Script_Slot(script, slot, words.data(), &result.stack_shift);
  return result;
}
#endif

// Static storage matters here: each SlotRun keeps a pointer to an entry, and the test framework
// holds the runs long after Slot_Runs has returned.
const SlotCaller callers[] = {
    {"thiscall table view", &Call_By_Table},
#ifdef STILLMARK_HOST_ABI_CALLERS
    {"host compiler", &Call_By_Host_Abi},
#endif
};

// A script as each case finds it: attached to OWNER, parameters "alpha,beta",
// one saved variable, and a save file with nothing in it.
struct SlotContext {
  void* script = nullptr;
  std::vector<uint8_t> bytes_before;  // the script's base fields before the call
  // The script is given this variable's address, so the context has to outlive the script; the
  // test destroys the script before the context goes out of scope.
  uint32_t saved_data = 0x01020304;
  char buffer[32] = {};
  const char* text = "x,y,z";
  simhost::SaveFile file;
  // Set by a check whose slot ended the script, so that the test does not destroy it a second
  // time.
  bool destroyed = false;
};

// Copies only the base part that both scripts share; fields a script adds behind it are not
// compared.
std::vector<uint8_t> Base_Bytes(const void* script) {
  const auto* bytes = static_cast<const uint8_t*>(script);
  return std::vector<uint8_t>(bytes, bytes + offsets::SCRIPT_IMP_SIZE);
}

// The base bytes hold the address of the parameter array but not the texts, so the parameters are
// compared separately. An empty log shows that the slot did not call the host either.
void Expect_No_Effect(SlotContext& context, uint32_t /*result*/) {
  EXPECT_EQ(Base_Bytes(context.script), context.bytes_before);
  EXPECT_EQ(Parameters_Of(context.script), (std::vector<std::string>{"alpha", "beta"}));
  EXPECT_EQ(StandIn().call_log.Names(), std::vector<std::string>{});
}

std::vector<HostCall> Calls() { return StandIn().call_log.Calls(); }

struct SlotCase {
  uint32_t slot;
  const char* what;
  std::function<std::vector<uint32_t>(SlotContext&)> words;
  std::function<void(SlotContext&, uint32_t result)> check;
  // When set, the case is skipped for the detector, because Expect_No_Effect holds there only for
  // the other script.
  bool replaced_by_detector = false;  // the detector has its own behaviour there
};

std::vector<uint32_t> Words(std::initializer_list<uint32_t> words) { return words; }

// Built on first use and then shared by every run, so the functions in it keep no state of their
// own; whatever changes lives in the SlotContext passed in. A slot may have several entries, as
// slot 0 has for its two flag values.
const std::vector<SlotCase>& Slot_Cases() {
  static const std::vector<SlotCase> cases = {
      {0, "deleting destructor, delete flag", [](SlotContext&) { return Words({1}); },
       [](SlotContext& c, uint32_t) {
         EXPECT_FALSE(StandIn().heap.Is_Live(c.script));
         ASSERT_FALSE(Calls().empty());
         EXPECT_EQ(Calls().back().words, Words({Word_Of(c.script)}));
         c.destroyed = true;
       }},
      {0, "deleting destructor, no flag", [](SlotContext&) { return Words({0}); },
       [](SlotContext& c, uint32_t) {
         // Saved variable, two texts and the array go; the script's own block stays.
         EXPECT_TRUE(StandIn().heap.Is_Live(c.script));
         // One saved-variable record, two texts and the array make four releases.
         EXPECT_EQ(StandIn().call_log.Count("Host_Free"), 4u);
         EXPECT_EQ(Script_Blocks(), 1u);
         // Without the delete flag the block is left to the caller. Releasing it here directly
         // keeps the test's final count of script blocks at zero.
         StandIn().heap.Release(c.script);
         c.destroyed = true;
       }},
      {1, "Get_Script_Name", [](SlotContext&) { return Words({}); },
       [](SlotContext& c, uint32_t result) {
         // The slot hands out the registrant's own text, so the address is compared and not just
         // the characters.
         EXPECT_EQ(result, Word_Of(Factory_Name(Factory_Of(c.script))));
         EXPECT_EQ(Base_Bytes(c.script), c.bytes_before);
       }},
      {2, "Attach_To", [](SlotContext&) { return Words({OTHER_OBJECT}); },
       [](SlotContext& c, uint32_t) {
         EXPECT_EQ(simhost::Script_Word(c.script, offsets::OWNER), OTHER_OBJECT);
         // Only the owner word is replaced in the copy, so a change to any other base field makes
         // the comparison fail.
         std::vector<uint8_t> expected = c.bytes_before;
         std::memcpy(expected.data() + offsets::OWNER, &OTHER_OBJECT, 4);
         EXPECT_EQ(Base_Bytes(c.script), expected);
       }},
      {3, "Detach_From", [](SlotContext&) { return Words({OWNER}); },
       [](SlotContext& c, uint32_t) {
         // The host's callback destroys the script at once.
         ASSERT_FALSE(Calls().empty());
         // The request has to come first, since the releases follow from it.
         EXPECT_EQ(Calls().front().name, "Request_Script_Destroy");
         EXPECT_EQ(Calls().front().words, Words({Word_Of(c.script)}));
         EXPECT_FALSE(StandIn().heap.Is_Live(c.script));
         c.destroyed = true;
       }},
      {4, "On_Created", [](SlotContext&) { return Words({OWNER}); }, &Expect_No_Effect, true},
      {5, "event, one word", [](SlotContext&) { return Words({0x55555555}); }, &Expect_No_Effect},
      {6, "event, two words",
       [](SlotContext&) {
         return Words({0x66, 0x6666});
       },
       &Expect_No_Effect},
      {7, "event, three words",
       [](SlotContext&) {
         return Words({0x7, 0x77, 0x777});
       },
       &Expect_No_Effect},
      {8, "On_Custom_Event",
       [](SlotContext&) {
         return Words({OWNER, 0x5EED, 77, OTHER_OBJECT});
       },
       &Expect_No_Effect, true},
      {9, "event, two words",
       [](SlotContext&) {
         return Words({0x9, 0x99});
       },
       &Expect_No_Effect},
      {10, "event, two words",
       [](SlotContext&) {
         return Words({0xA, 0xAA});
       },
       &Expect_No_Effect},
      {11, "event, three words",
       [](SlotContext&) {
         return Words({0xB, 0xBB, 0xBBB});
       },
       &Expect_No_Effect},
      {12, "On_Timer_Expired",
       [](SlotContext&) {
         return Words({OWNER, 9});
       },
       &Expect_No_Effect, true},
      {13, "event, two words",
       [](SlotContext&) {
         return Words({0xD, 0xDD});
       },
       &Expect_No_Effect},
      {14, "event, two words",
       [](SlotContext&) {
         return Words({0xE, 0xEE});
       },
       &Expect_No_Effect},
      {15, "event, two words",
       [](SlotContext&) {
         return Words({0xF, 0xFF});
       },
       &Expect_No_Effect},
      {16, "event, two words",
       [](SlotContext&) {
         return Words({0x10, 0x1010});
       },
       &Expect_No_Effect},
      {17, "Owner_Object", [](SlotContext&) { return Words({}); },
       [](SlotContext& c, uint32_t result) {
         // The slot only reads: it gives the owner set before the call and must leave everything
         // else alone.
         EXPECT_EQ(result, OWNER);
         Expect_No_Effect(c, result);
       }},
      {18, "Owner_Field", [](SlotContext&) { return Words({}); },
       [](SlotContext& c, uint32_t result) {
         EXPECT_EQ(result, Word_Of(c.script) + offsets::OWNER);
         Expect_No_Effect(c, result);
       }},
      {19, "Parse_Parameters", [](SlotContext& c) { return Words({Word_Of(c.text)}); },
       [](SlotContext& c, uint32_t) {
         // The new text replaces "alpha,beta" entirely; nothing of the old list is kept.
         EXPECT_EQ(Parameters_Of(c.script), (std::vector<std::string>{"x", "y", "z"}));
       }},
      {20, "Format_Parameters",
       [](SlotContext& c) {
         // The second word is the buffer's size, 32, which leaves room for the ten characters of
         // "alpha,beta" and the terminator.
         return Words({Word_Of(c.buffer), sizeof(c.buffer)});
       },
       [](SlotContext& c, uint32_t result) {
         EXPECT_STREQ(c.buffer, "alpha,beta");
         Expect_No_Effect(c, result);
       }},
      {21, "Save_State", [](SlotContext& c) { return Words({Word_Of(c.file.Saver())}); },
       [](SlotContext& c, uint32_t) {
         const uint32_t saver = Word_Of(c.file.Saver());
         // The names are asserted before the calls are indexed, so the three lookups below cannot
         // run past the end of the log.
         ASSERT_EQ(
             StandIn().call_log.Names(),
             (std::vector<std::string>{"Begin_Save_Chunk", "Save_Micro_Chunk", "End_Save_Chunk"}));
         EXPECT_EQ(Calls()[0].words, Words({saver, 0x63736176}));
         // The record is written with its id, its size of 4 bytes and the address of the variable
         // itself, so the host reads the variable's current value.
         EXPECT_EQ(Calls()[1].words, Words({saver, SAVED_ID, 4, Word_Of(&c.saved_data)}));
         EXPECT_EQ(Calls()[2].words, Words({saver}));
       }},
      {22, "Load_State", [](SlotContext& c) { return Words({Word_Of(c.file.Loader())}); },
       [](SlotContext& c, uint32_t) {
         // The file is empty, so loading stops after the attempt to open a chunk.
         ASSERT_EQ(StandIn().call_log.Names(), std::vector<std::string>{"Open_Load_Chunk"});
         EXPECT_EQ(Calls()[0].words.at(0), Word_Of(c.file.Loader()));
       }},
      {23, "operation, one word", [](SlotContext&) { return Words({0x23232323}); },
       &Expect_No_Effect},
      {24, "operation, one word", [](SlotContext&) { return Words({0x24242424}); },
       &Expect_No_Effect},
      {25, "After_Create", [](SlotContext&) { return Words({}); }, &Expect_No_Effect},
  };
  return cases;
}

struct SlotRun {
  const SlotCaller* caller;
  const char* script_name;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a run
// would show up as raw bytes, pointers included.
void PrintTo(const SlotRun& run, std::ostream* out) {
  *out << run.caller->name << ", " << run.script_name;
}

class ScriptSlots : public ScriptTest, public ::testing::WithParamInterface<SlotRun> {};

// Each case starts from a new script, because several slots destroy it or change its owner or
// parameters. The stack is checked before the slot's effect, and the block count at the end shows
// that the case left nothing behind.
TEST_P(ScriptSlots, EverySlotByPositionKeepsTheStackAndDoesItsWork) {
  const SlotRun run = GetParam();
  const bool detector = std::string(run.script_name) == "Veld_Stillmark";
  for (const SlotCase& slot_case : Slot_Cases()) {
    // For the detector this leaves out slots 4, 8 and 12.
    if (detector && slot_case.replaced_by_detector) continue;
    SCOPED_TRACE(std::string(run.caller->name) + ", slot " + std::to_string(slot_case.slot) + " (" +
                 slot_case.what + ")");
    SlotContext context;
    context.script = scripts_.Create(run.script_name);
    ASSERT_NE(context.script, nullptr);
    scripts_.Attach_To(context.script, Object(OWNER));
    scripts_.Parse_Parameters(context.script, "alpha,beta");
    ASSERT_TRUE(internals_->Add_Saved_Variable(context.script, &context.saved_data, 4, SAVED_ID));
    // Taken after the owner, parameters and saved variable are in place, and the log is cleared
    // next, so that the checks see only what the slot does.
    context.bytes_before = Base_Bytes(context.script);
    StandIn().call_log.Clear();

    const std::vector<uint32_t> words = slot_case.words(context);
    // A thiscall slot pops its own arguments, so a table entry with the wrong number of words
    // would upset the stack. Stopping here reports the faulty entry before the call is made.
    ASSERT_EQ(words.size(), simhost::SCRIPT_SLOT_WORDS[slot_case.slot]);
    const ThiscallResult result = run.caller->call(context.script, slot_case.slot, words);
    EXPECT_EQ(result.stack_shift, 0) << "the slot popped the wrong number of words";
    slot_case.check(context, result.value);

    if (!context.destroyed) scripts_.Destroy(context.script);
    // Counts the whole case: the script, its parameter array and texts, and its saved-variable
    // record must all be gone.
    EXPECT_EQ(Script_Blocks(), 0u);
  }
}

// Two script names per caller: two runs with the table caller alone, four when the host compiler's
// caller is built in.
std::vector<SlotRun> Slot_Runs() {
  std::vector<SlotRun> runs;
  for (const SlotCaller& caller : callers) {
    for (const char* name : {"Veld_AFK_Vehicle_Check", "Veld_Stillmark"}) {
      runs.push_back({&caller, name});
    }
  }
  return runs;
}

std::string Run_Name(const ::testing::TestParamInfo<SlotRun>& info) {
  std::string name = std::string(info.param.caller->name) + "_" + info.param.script_name;
  // Test names may hold only letters, digits and underscores, so "host compiler" becomes
  // "host_compiler". The cast is needed because isalnum is undefined for negative char values.
  for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Callers, ScriptSlots, ::testing::ValuesIn(Slot_Runs()), &Run_Name);

// The stand-in host's caller must itself see a wrong count, or the test above
// proves nothing: a slot given more or fewer words than it pops shifts the stack.
using SlotCallCheck = ScriptTest;

// Makes wrong calls on purpose and expects the caller to measure each shift and still return.
TEST_F(SlotCallCheck, AWrongWordCountShowsAsAStackShift) {
  struct Miscount {
    uint32_t slot;
    uint32_t words;
    int32_t shift;
  };
  // The shift is four bytes for each word popped beyond those given: slot 8 pops four, so three
  // words give (4 - 3) * 4 = 4 and five give (4 - 5) * 4 = -4.
  const Miscount miscounts[] = {
      {8, 3, 4},   // pops four words, given three
      {8, 5, -4},  // pops four words, given five
      {1, 1, -4},  // pops none, given one
      {23, 0, 4},  // pops one, given none
  };
  void* script = scripts_.Create("Veld_AFK_Vehicle_Check");
  ASSERT_NE(script, nullptr);
  // Long enough for the largest count in the table; each call passes only the first words of it.
  const uint32_t words[5] = {0, 0x5EED, 0, 0, 0};
  for (const Miscount& miscount : miscounts) {
    SCOPED_TRACE("slot " + std::to_string(miscount.slot));
    EXPECT_EQ(
        simhost::Call_Script_Slot_Words(script, miscount.slot, words, miscount.words).stack_shift,
        miscount.shift);
  }
  // Each miscounted call is also recorded as unexpected, one entry per row of the table. The log
  // is then cleared, since these entries were provoked.
  EXPECT_EQ(StandIn().call_log.Unexpected_Calls().size(), std::size(miscounts));
  StandIn().call_log.Clear();
  scripts_.Destroy(script);
}

}  // namespace
}  // namespace script_fixture
