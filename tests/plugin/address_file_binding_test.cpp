// stillmark_addresses.ini in the stand-in host: the console's function laid
// at an address the address book does not know (the book's own address holds
// a real server's code), and a file row that finds it. A row that verifies,
// by address or by scan, binds the console and the page reaches it; a wrong
// byte, an ambiguous scan, a short pattern, an address outside the code
// range, a memory operation and a misspelt name each leave the console out
// (never called: the stand-in counts every call) with one game-log line
// naming the row's line. The file binds before the settings load, and a later
// run of the build binding keeps its rows.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/address_file.h"
#include "simhost/contract/bound_functions.h"
#include "simhost/host.h"
#include "simhost/process/call_log.h"
#include "simhost/process/host_image.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_events.h"
#include "tests/support/clean_host_fixture.h"
#include "tests/support/log_file_fixture.h"
#include "tests/support/probe_host_fixture.h"
#include "tests/support/scratch_fixture.h"

namespace {

using simhost::Binding;
using simhost::StandIn;

// Where the test lays the console's function: an address no row of the book has.
constexpr uint32_t MOVED = 0x6F0000;
// It begins with a short jump over the marker "MOVEDC", then a jmp to the function.
const std::vector<uint8_t> MOVED_LEAD = {0xEB, 0x06, 'M', 'O', 'V', 'E', 'D', 'C'};
constexpr const char* MOVED_LEAD_TEXT = "EB 06 4D 4F 56 45 44 43";
// Where a scan finds it: the marker "SCANMARK" (data, never run), the jmp right after it.
constexpr uint32_t MARKED = 0x6F1000;
constexpr uint32_t MARKED_TWIN = 0x6F2000;
const std::vector<uint8_t> SCAN_MARK = {'S', 'C', 'A', 'N', 'M', 'A', 'R', 'K'};
constexpr const char* SCAN_MARK_TEXT = "53 43 41 4E 4D 41 52 4B";

uint8_t* Code_At(uint32_t address) {
  return reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(address));
}

// Lays the bytes at the address and a 5-byte jmp to the target right after them.
void Lay_Function(uint32_t address, const std::vector<uint8_t>& lead, const void* target) {
  std::memcpy(Code_At(address), lead.data(), lead.size());
  const uint32_t jump = address + static_cast<uint32_t>(lead.size());
  const int32_t relative = static_cast<int32_t>(reinterpret_cast<uintptr_t>(target) -
                                                (static_cast<uintptr_t>(jump) + 5));
  Code_At(jump)[0] = 0xE9;
  std::memcpy(Code_At(jump) + 1, &relative, sizeof(relative));
}

// Build 0 as a server whose console function is elsewhere: the book's
// console address holds other code, every other row is the stand-in's.
simhost::HostImageLayout Moved_Console_Layout() {
  simhost::HostImageLayout layout = simhost::Layout_For_Build(0);
  layout.foreign_bindings.set(static_cast<size_t>(Binding::Host_Console_Input));
  return layout;
}

// Paging on, and a second player so that the watched one is examined.
const char* const SETTINGS =
    "[General]\nwait_time=10\nscore_threshold=5\npm_afk_marked_player=true\n"
    "no_pointscheck_dead_pp=false\nno_pointscheck_dead_ref=false\n"
    "pm_marked_player_string=wake up\n";

std::vector<std::string> Game_Log() {
  return log_file_fixture::Log_Lines(
      scratch_fixture::Read_Binary("game_" + log_file_fixture::Today_Text() + ".txt"));
}

// What a start with this file made of the console, and what reached it.
struct Outcome {
  std::vector<std::string> game_log;
  std::vector<std::string> console;
  size_t console_calls;
};

// Starts the host with the address file in its working directory (after
// `lay` has laid the test's code into the image), has one idle player checked
// once, and unloads.
template <typename Lay>
Outcome Run_With_File(const std::string& address_file, Lay lay,
                      const simhost::HostImageLayout& layout = Moved_Console_Layout()) {
  scratch_fixture::ServerDirectory scratch(SETTINGS);
  scratch_fixture::Write_Binary("stillmark_addresses.ini", address_file);
  Outcome outcome;
  {
    simhost::HostOptions options;
    options.image = layout;
    simhost::Host host(options);
    host.Records().Set_Log_Flags(1, 0);
    host.Records().Set_Log_Prefix("game");
    lay();
    EXPECT_TRUE(host.Start());
    StandIn().world.Add_Player(2, "Orrin", 1);
    StandIn().world.Add_Player(1, "Kestrel", 0);
    simhost::Spawn_Soldier(host, 1, Vector3{100.0f, 20.0f, -60.0f}, 90.0f);
    StandIn().clock.Run_Until(StandIn().clock.Now() + 3.0 + 10.0);
    outcome.game_log = Game_Log();
    outcome.console = StandIn().world.Console().Commands();
    outcome.console_calls = StandIn().call_log.Count("Host_Console_Input");
    clean_host_fixture::Unload_And_Expect_Clean(host);
  }
  return outcome;
}

void Lay_Moved_Console() {
  Lay_Function(MOVED, MOVED_LEAD, simhost::bound::Target_Of(Binding::Host_Console_Input));
}
void Lay_Marked_Console() {
  Lay_Function(MARKED, SCAN_MARK, simhost::bound::Target_Of(Binding::Host_Console_Input));
}

bool Has_Line(const std::vector<std::string>& lines, const std::string& wanted) {
  for (const std::string& line : lines) {
    if (line == wanted) return true;
  }
  return false;
}

std::string Status_Of(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (line.find("; bindings left out: ") != std::string::npos) return line;
  }
  return "";
}

TEST(AddressFileBinding, WithoutTheFileTheConsoleIsLeftOut) {
  const Outcome outcome = Run_With_File("", Lay_Moved_Console);
  EXPECT_EQ(outcome.console, std::vector<std::string>{});
  EXPECT_EQ(outcome.console_calls, 0u);
  EXPECT_TRUE(Has_Line(outcome.game_log,
                       "_GENERAL Stillmark 1.0: the page needs Host_Console_Input, left out in "
                       "this host build; a row in stillmark_addresses.ini can give it"));
}

struct BoundCase {
  const char* title;
  std::string file;
  void (*lay)();
};

TEST(AddressFileBinding, AVerifiedRowBindsAndThePageReachesTheConsole) {
  const BoundCase cases[] = {
      {"address", std::string("[build 0]\nHost_Console_Input = 0x6F0000 ") + MOVED_LEAD_TEXT + "\n",
       Lay_Moved_Console},
      {"scan",
       std::string("; moved\r\n[BUILD 0]\r\nhost_console_input = scan ") + SCAN_MARK_TEXT +
           " +8\r\n",
       Lay_Marked_Console},
  };
  for (const BoundCase& c : cases) {
    const Outcome outcome = Run_With_File(c.file, c.lay);
    EXPECT_EQ(outcome.console, std::vector<std::string>{"ppage 1 wake up"}) << c.title;
    EXPECT_EQ(outcome.console_calls, 1u) << c.title;
    const std::string status = Status_Of(outcome.game_log);
    EXPECT_NE(status.find("; bindings left out: none; stillmark_addresses.ini: bound "
                          "Host_Console_Input; settings from the host's INI"),
              std::string::npos)
        << c.title << ": " << status;
    for (const std::string& line : outcome.game_log) {
      EXPECT_EQ(line.find("stillmark_addresses.ini line"), std::string::npos) << line;
      EXPECT_EQ(line.find("the page needs"), std::string::npos) << line;
    }
  }
}

struct RefusedCase {
  const char* title;
  std::string row;   // line 3 of the file, after a comment and the header
  std::string line;  // the game-log line it gives
  bool twin;         // a second marker for the scan
};

std::vector<RefusedCase> Refused_Cases() {
  const std::string lead = MOVED_LEAD_TEXT;
  const std::string mark = SCAN_MARK_TEXT;
  const std::string file = "_GENERAL stillmark_addresses.ini line 3: ";
  return {
      {"a wrong byte", "Host_Console_Input = 0x6F0000 " + lead.substr(0, 21) + "44",
       file + "Host_Console_Input: the code at 0x6F0000 does not begin with the bytes", false},
      {"an ambiguous scan", "Host_Console_Input = scan " + mark + " +8",
       file + "Host_Console_Input: the bytes are found more than once (0x6F1000, 0x6F2000)", true},
      {"a short pattern", "Host_Console_Input = scan " + mark.substr(0, 21) + "?? +8",
       file + "Host_Console_Input: fewer than 8 bytes that are not ??", false},
      {"an address outside the code range", "Host_Console_Input = 0x800000 " + lead,
       file + "Host_Console_Input: 0x800000 lies outside the host's code range 0x401000-0x800000",
       false},
      {"an offset outside the code range", "Host_Console_Input = scan " + mark + " +0x200000",
       file + "Host_Console_Input: 0x8F1000 lies outside the host's code range 0x401000-0x800000",
       false},
      {"a memory operation", "Host_Alloc = 0x6F0000 " + lead,
       file + "Host_Alloc: a memory operation is bound at process attach, never from the file",
       false},
      {"a misspelt name", "Host_Consle_Input = 0x6F0000 " + lead,
       file + "Host_Consle_Input: no such binding; did you mean Host_Console_Input?", false},
  };
}

TEST(AddressFileBinding, ARefusedRowLeavesTheConsoleOutAndSaysWhy) {
  for (const RefusedCase& c : Refused_Cases()) {
    const Outcome outcome = Run_With_File("# the console, moved\n[build 0]\n" + c.row + "\n", [&] {
      Lay_Moved_Console();
      Lay_Marked_Console();
      if (c.twin) {
        Lay_Function(MARKED_TWIN, SCAN_MARK,
                     simhost::bound::Target_Of(Binding::Host_Console_Input));
      }
    });
    // Nothing reached the function the row was after.
    EXPECT_EQ(outcome.console, std::vector<std::string>{}) << c.title;
    EXPECT_EQ(outcome.console_calls, 0u) << c.title;
    EXPECT_TRUE(Has_Line(outcome.game_log, c.line)) << c.title << "\n"
                                                    << testing::PrintToString(outcome.game_log);
    size_t refusals = 0;
    for (const std::string& line : outcome.game_log) {
      refusals += line.find("stillmark_addresses.ini line") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(refusals, 1u) << c.title;
    const std::string status = Status_Of(outcome.game_log);
    EXPECT_NE(status.find("; bindings left out: Host_Console_Input; stillmark_addresses.ini: bound "
                          "none; 1 line refused"),
              std::string::npos)
        << c.title << ": " << status;
    EXPECT_TRUE(Has_Line(outcome.game_log,
                         "_GENERAL Stillmark 1.0: the page needs Host_Console_Input, left out in "
                         "this host build; a row in stillmark_addresses.ini can give it"))
        << c.title;
  }
}

// A refused row leaves the book's row standing: with the stand-in's own
// signature at the book's address the console stays bound from the book.
TEST(AddressFileBinding, ARefusedRowLeavesTheBooksRowStanding) {
  const Outcome outcome = Run_With_File(
      std::string("[build 0]\nHost_Console_Input = 0x6F0000 EB 06 00 00 00 00 00 00\n"),
      Lay_Moved_Console, simhost::Layout_For_Build(0));
  EXPECT_EQ(outcome.console, std::vector<std::string>{"ppage 1 wake up"});
  const std::string status = Status_Of(outcome.game_log);
  EXPECT_NE(status.find("; bindings left out: none; stillmark_addresses.ini: bound none; 1 line "
                        "refused (Host_Console_Input); settings"),
            std::string::npos)
      << status;
}

// Only the detected build's section counts; another number's section is
// ignored with a line; a row before any section is refused.
TEST(AddressFileBinding, OnlyTheDetectedBuildsSection) {
  const std::string row = std::string("Host_Console_Input = 0x6F0000 ") + MOVED_LEAD_TEXT + "\n";
  const Outcome outcome =
      Run_With_File(row + "[build 1]\n" + row + "[build 2]\n" + row, Lay_Moved_Console);
  EXPECT_EQ(outcome.console, std::vector<std::string>{});
  EXPECT_TRUE(Has_Line(outcome.game_log,
                       "_GENERAL stillmark_addresses.ini line 1: Host_Console_Input: the row "
                       "stands before any [build N] section"));
  EXPECT_TRUE(Has_Line(outcome.game_log,
                       "_GENERAL stillmark_addresses.ini line 4: [build 2] is no host build the "
                       "plug-in knows; its rows are ignored"));
}

// The host's INI loader moved too: the file gives it before the settings
// load, which reads the settings through it.
TEST(AddressFileBinding, TheSettingsLoadUsesWhatTheFileGives) {
  simhost::HostImageLayout layout = Moved_Console_Layout();
  layout.foreign_bindings.set(static_cast<size_t>(Binding::Load_Host_Ini));
  const Outcome outcome = Run_With_File(
      std::string("[build 0]\nHost_Console_Input = 0x6F0000 ") + MOVED_LEAD_TEXT +
          "\nLoad_Host_Ini = scan 4C 4F 41 44 5F 49 4E 49 +8\n",
      [] {
        Lay_Moved_Console();
        Lay_Function(0x6F3000, {'L', 'O', 'A', 'D', '_', 'I', 'N', 'I'},
                     simhost::bound::Target_Of(Binding::Load_Host_Ini));
      },
      layout);
  const std::string status = Status_Of(outcome.game_log);
  EXPECT_NE(status.find("stillmark_addresses.ini: bound Host_Console_Input, Load_Host_Ini; "
                        "settings from the host's INI"),
            std::string::npos)
      << status;
  EXPECT_EQ(outcome.console, std::vector<std::string>{"ppage 1 wake up"});
}

// A later run of the build binding keeps the file's rows.
TEST(AddressFileBinding, ALaterBindingKeepsTheFilesRows) {
  scratch_fixture::ServerDirectory scratch(SETTINGS);
  scratch_fixture::Write_Binary(
      "stillmark_addresses.ini",
      std::string("[build 0]\nHost_Console_Input = 0x6F0000 ") + MOVED_LEAD_TEXT + "\n");
  simhost::Host host(probe_host_fixture::Probe_Options(Moved_Console_Layout()));
  const StillmarkInternals& internals = probe_host_fixture::Internals(host);
  EXPECT_EQ(internals.bindings->Host_Console_Input, nullptr);
  Lay_Moved_Console();
  ASSERT_TRUE(host.Start());
  EXPECT_EQ(probe_host_fixture::Address(internals.bindings->Host_Console_Input), MOVED);
  internals.Bind_Host_Build();
  EXPECT_EQ(probe_host_fixture::Address(internals.bindings->Host_Console_Input), MOVED);
  EXPECT_EQ(internals.binding_states->Host_Console_Input, BindingState::BOUND);
  // The file gone, the next accepted table binds from the book alone.
  std::remove("stillmark_addresses.ini");
  ASSERT_TRUE(host.Set_Commands());
  EXPECT_EQ(internals.bindings->Host_Console_Input, nullptr);
  clean_host_fixture::Unload_And_Expect_Clean(host);
}

}  // namespace

namespace {

// Build 4 with every text and number of the settings at its longest (the
// status line at its longest without a file) and a file whose every row is
// refused: the status line, naming them, is still whole within the game
// log's 2047 characters.
TEST(AddressFileBinding, TheLongestStatusLineWithAFileIsWhole) {
  const std::string page(499, 'p');
  const std::string command = "%d" + std::string(497, 'c');
  const std::string exempt = std::string(499, 'e');
  const std::string map(255, 'M');
  scratch_fixture::ServerDirectory scratch(
      "[General]\nwait_time=2147483647\nscore_threshold=-2147483648\n"
      "pm_afk_marked_player=false\nno_pointscheck_dead_pp=false\nno_pointscheck_dead_ref=false\n"
      "pm_marked_player_string=" +
      page +
      "\nreport_when=all\nmin_players=2147483647\n"
      "page_after=2147483647\naction_after=2147483647\naction_command=" +
      command + "\nexempt_players=" + exempt + "\nreload_on_map_change=false\n[" + map + "]\n");
  std::string file = "[build 4]\n";
  for (size_t b = address_file::MEMORY_OPERATION_COUNT; b < address_file::BINDING_COUNT; ++b) {
    file += std::string(address_file::BINDING_NAMES[b]) + " = 0x6F0000 " + MOVED_LEAD_TEXT + "\n";
  }
  scratch_fixture::Write_Binary("stillmark_addresses.ini", file);
  std::vector<std::string> game_log;
  {
    simhost::HostOptions options;
    options.image = simhost::Layout_For_Build(4);
    options.map_name = map;
    simhost::Host host(options);
    host.Records().Set_Log_Flags(1, 0);
    host.Records().Set_Log_Prefix("game");
    EXPECT_TRUE(host.Start());
    game_log = Game_Log();
    clean_host_fixture::Unload_And_Expect_Clean(host);
  }
  size_t refusals = 0;
  for (const std::string& line : game_log) {
    refusals += line.find("stillmark_addresses.ini line") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(refusals, 12u);
  const std::string status = Status_Of(game_log);
  EXPECT_NE(status.find("; stillmark_addresses.ini: bound none; 12 lines refused "
                        "(Host_Console_Input, Find_Player_Record, Read_Player_Score, "),
            std::string::npos)
      << status;
  EXPECT_NE(status.find(", ...); settings from the system INI reader"), std::string::npos)
      << status;
  const std::string end = " reload_on_map_change=false idle_signs=\"position,score,facing\"";
  ASSERT_GE(status.size(), end.size());
  EXPECT_EQ(status.substr(status.size() - end.size()), end);
  // "[hh:mm:ss] " and the line: within 2047.
  EXPECT_LE(status.size() + 11, 2047u) << status.size();
}

}  // namespace
