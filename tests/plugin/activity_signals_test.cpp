// Activity reaching a soldier's detector: purchases, getting into and out of a
// vehicle, and chat each send their event from the soldier to itself with
// parameter 0 and no delay; and a detector told about activity does not report.
#include <string>
#include <vector>

#include "simhost/scripts/attached_scripts.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/host_clock.h"
#include "tests/support/clean_host_fixture.h"
#include "tests/support/log_file_fixture.h"
#include "tests/support/scratch_fixture.h"
#include "tests/support/started_host_fixture.h"

namespace {

using simhost::PurchaseKind;
using simhost::StandIn;
using started_host_fixture::Activity_Words;
using started_host_fixture::Calls_Of;
using started_host_fixture::StartedHost;

// Follows player activity from the host's events to the idle detector. The Signals tests raise one
// event at a time and compare the words of every custom event sent, for ordinary, odd and missing
// objects. ActivitySuppression then runs the simulated clock through several check intervals and
// reads the log file, to show that activity holds back the report without resetting the counts.
constexpr int IDLE_EVENT_PURCHASE = 1232;
constexpr int IDLE_EVENT_VEHICLE = 2222;
constexpr int IDLE_EVENT_CHAT = 3444;

// Keeps just the argument words of each call, in sending order, so that a test can compare the
// complete list and notice extra or repeated events.
std::vector<std::vector<uint32_t>> Custom_Events_Sent() {
  std::vector<std::vector<uint32_t>> sent;
  for (const simhost::HostCall& call : Calls_Of("Send_Object_Custom")) sent.push_back(call.words);
  return sent;
}

class Signals : public StartedHost {
 protected:
  void SetUp() override {
    // Runs first because the spawns below need the started host.
    StartedHost::SetUp();
    StandIn().world.Add_Player(1, "Kestrel", 0);
    soldier = simhost::Spawn_Soldier(host, 1);
    vehicle = simhost::Spawn_Vehicle(host, 0);
    // Drops the calls made while spawning, so each test sees only those of the event it raises.
    StandIn().call_log.Clear();
  }

  HostObject soldier = nullptr;
  HostObject vehicle = nullptr;
};

class PurchaseSignal : public Signals, public testing::WithParamInterface<PurchaseKind> {};

TEST_P(PurchaseSignal, GoesToTheBuyerItself) {
  simhost::Purchase(host, GetParam(), soldier);
  EXPECT_EQ(Custom_Events_Sent(),
            std::vector<std::vector<uint32_t>>{Activity_Words(soldier, IDLE_EVENT_PURCHASE)});
}

// Nothing is tested first: whatever the host names as the buyer receives it.
TEST_P(PurchaseSignal, IsSentWhateverTheBuyer) {
  // The cast gives both list entries the same type; a bare nullptr would keep the compiler from
  // deducing the list. The vehicle stands for a buyer that is not a soldier.
  for (HostObject buyer : {vehicle, static_cast<HostObject>(nullptr)}) {
    StandIn().call_log.Clear();
    simhost::Purchase(host, GetParam(), buyer);
    EXPECT_EQ(Custom_Events_Sent(),
              std::vector<std::vector<uint32_t>>{Activity_Words(buyer, IDLE_EVENT_PURCHASE)});
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PurchaseSignal,
                         testing::Values(PurchaseKind::VEHICLE, PurchaseKind::CHARACTER,
                                         PurchaseKind::POWERUP),
                         [](const testing::TestParamInfo<PurchaseKind>& info) {
                           // The entry point's name becomes the end of the test name, so it has to
                           // be different for each kind and contain nothing but letters, digits
                           // and underscores.
                           return std::string(simhost::Purchase_Monitor_Entry_Point(info.param));
                         });

// Entering and leaving use the same event code, so the calls are cleared in between to prove that
// each of them sends its own.
TEST_F(Signals, GettingIntoAndOutOfAVehicleEachSignalTheOccupant) {
  simhost::Enter_Vehicle(host, soldier, vehicle);
  EXPECT_EQ(Custom_Events_Sent(),
            std::vector<std::vector<uint32_t>>{Activity_Words(soldier, IDLE_EVENT_VEHICLE)});
  StandIn().call_log.Clear();
  simhost::Exit_Vehicle(host, soldier, vehicle);
  EXPECT_EQ(Custom_Events_Sent(),
            std::vector<std::vector<uint32_t>>{Activity_Words(soldier, IDLE_EVENT_VEHICLE)});
}

// Events other than the host's two occupancy events, the module's own codes
// among them, are ignored by the vehicle's script.
TEST_F(Signals, OtherEventsToTheVehicleSendNothing) {
  // The last value has the same low 16 bits as 1000000028, so a comparison of only those bits
  // could not tell the two apart.
  for (int code : {0, -1, 1, IDLE_EVENT_PURCHASE, IDLE_EVENT_VEHICLE, IDLE_EVENT_CHAT, 1000000027,
                   1000000030, 1000000028 + 0x10000}) {
    StandIn().call_log.Clear();
    simhost::StandIn().attached_scripts.Deliver_Custom(vehicle, code, 0, soldier);
    EXPECT_TRUE(Custom_Events_Sent().empty()) << code;
  }
}

struct ChatMessage {
  const char* name;
  std::u16string text;
  int type;
};

// GoogleTest finds this overload through the argument's type and prints the short name in place of
// the message contents, which may be long or not printable.
void PrintTo(const ChatMessage& message, std::ostream* out) { *out << message.name; }

class ChatSignal : public Signals, public testing::WithParamInterface<ChatMessage> {};

TEST_P(ChatSignal, EveryMessageSignalsThePlayersSoldier) {
  simhost::Chat(host, 1, GetParam().text, GetParam().type);
  const std::vector<simhost::HostCall> looked_up = Calls_Of("Find_Player_Record");
  // Stops the test here if the count is wrong, since the next line reads the first entry.
  ASSERT_EQ(looked_up.size(), 1u);
  EXPECT_EQ(looked_up[0].words, std::vector<uint32_t>{1u});
  // Text, length and type are not part of the expected event: an empty message and one of 600
  // characters must signal alike.
  EXPECT_EQ(Custom_Events_Sent(),
            std::vector<std::vector<uint32_t>>{Activity_Words(soldier, IDLE_EVENT_CHAT)});
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ChatSignal,
    testing::Values(ChatMessage{"Public", u"gg", 0}, ChatMessage{"Team", u"need a hauler", 1},
                    ChatMessage{"Private", u"psst", 2}, ChatMessage{"Empty", u"", 0},
                    ChatMessage{"Long", std::u16string(600, u'z'), 0},
                    ChatMessage{"Wide", u"\u00e9\u4e2d\uffff", 0},
                    ChatMessage{"UnknownType", u"?", 0x7FFFFFFF}),
    [](const testing::TestParamInfo<ChatMessage>& info) { return info.param.name; });

// No record, or a record with no soldier: the event still goes out, from and
// to no object.
TEST_F(Signals, AChatWithoutASoldierSendsToNoObject) {
  StandIn().world.Add_Player(2, "Orrin", 1);  // never spawned
  StandIn().world.Add_Player(3, "Tamsin", 1);
  // Spawns a soldier and removes it at once, leaving player 3 with a record whose soldier is gone.
  StandIn().world.Remove_Object(simhost::Spawn_Soldier(host, 3));
  // Players 2 and 3 have a record but no soldier, while 42 and -1 have no record. All four must
  // send the same event with a null object.
  for (int player_id : {2, 3, 42, -1}) {
    StandIn().call_log.Clear();
    simhost::Chat(host, player_id, u"anyone?");
    EXPECT_EQ(Custom_Events_Sent(),
              std::vector<std::vector<uint32_t>>{Activity_Words(nullptr, IDLE_EVENT_CHAT)})
        << player_id;
  }
}

// The detector told about activity in every interval reports nothing; the
// counts keep growing, so the first report after the activity stops carries
// all of them.
enum class Activity { CHAT, PURCHASE, ENTER_VEHICLE, EXIT_VEHICLE };

class ActivitySuppression : public testing::TestWithParam<Activity> {};

TEST_P(ActivitySuppression, NoReportWhileActiveThenTheFullCount) {
  scratch_fixture::ServerDirectory directory("[General]\nwait_time=10\nscore_threshold=5\n");
  {
    // The inner block ends the host's life before Expect_Clean_Host looks at what is left, while
    // the scratch directory lasts until the log has been read.
    simhost::Host host;
    ASSERT_TRUE(host.Start());
    StandIn().world.Add_Player(1, "Kestrel", 0);
    StandIn().world.Add_Player(2, "Orrin", 1);
    HostObject kestrel = simhost::Spawn_Soldier(host, 1, {100, 0, 100});
    // Orrin is never active in this test, so lines about him may appear in the log at any check.
    simhost::Spawn_Soldier(host, 2);
    HostObject hauler = simhost::Spawn_Vehicle(host, 0, {100, 0, 110});
    simhost::HostClock& clock = simhost::StandIn().clock;

    // Snapshot at 3 s, checks at 13, 23, 33 and 43 s; activity before the first three.
    for (double at : {5.0, 15.0, 25.0}) {
      // Moves the clock up to the moment of the activity first, so that any check due before it
      // has already run.
      clock.Run_Until(at);
      switch (GetParam()) {
        case Activity::CHAT:
          simhost::Chat(host, 1, u"brb");
          break;
        case Activity::PURCHASE:
          simhost::Purchase(host, PurchaseKind::CHARACTER, kestrel);
          break;
        case Activity::ENTER_VEHICLE:
          // Entering is announced three times with no exit in between, and the case below does the
          // reverse. Each announcement counts as activity by itself.
          simhost::Enter_Vehicle(host, kestrel, hauler);
          break;
        case Activity::EXIT_VEHICLE:
          simhost::Exit_Vehicle(host, kestrel, hauler);
          break;
      }
    }
    const std::string log_file = "tarlog_" + log_file_fixture::Today_Text() + ".txt";
    // Reads the file again on every call, so the same helper shows the state of the log at both
    // points in time below.
    auto kestrel_lines = [&] {
      std::vector<std::string> lines;
      for (const std::string& line :
           log_file_fixture::Log_Lines(scratch_fixture::Read_Binary(log_file))) {
        // Matches at position 0 only, which leaves out Orrin's reports and other log lines.
        if (line.rfind("[AFK] Kestrel's", 0) == 0) lines.push_back(line);
      }
      return lines;
    };
    // Half a second after the third check. Kestrel was active before each of the three, so nothing
    // may be reported yet.
    clock.Run_Until(33.5);
    EXPECT_TRUE(kestrel_lines().empty());
    // No activity falls between 33 and 43 s, so the fourth check reports. Its counts are 4 and not
    // 1, because the three silent checks were counted too.
    clock.Run_Until(43.5);
    EXPECT_EQ(kestrel_lines(),
              std::vector<std::string>{"[AFK] Kestrel's position(count: 4) score(0, count: 4) "
                                       "facing(count: 4) shots fired with infantry(count: 4) "
                                       "hasn't changed."});
    host.Unload();
  }
  clean_host_fixture::Expect_Clean_Host();
}

INSTANTIATE_TEST_SUITE_P(Kinds, ActivitySuppression,
                         testing::Values(Activity::CHAT, Activity::PURCHASE,
                                         Activity::ENTER_VEHICLE, Activity::EXIT_VEHICLE));

}  // namespace
