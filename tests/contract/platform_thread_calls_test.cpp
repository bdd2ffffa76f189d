// DisableThreadLibraryCalls as Windows answers it: for a module with a TLS
// directory, as this DLL has, the call fails and the loader goes on sending
// thread notifications. The module is sound with either answer: it answers
// every notification with 1 and does nothing for it, and it runs as usual.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "simhost/host.h"
#include "simhost/process/call_log.h"
#include "simhost/process/platform_control.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_events.h"
#include "simhost/world/game_world.h"
#include "simhost/world/host_clock.h"
#include "tests/support/clean_host_fixture.h"
#include "tests/support/log_file_fixture.h"
#include "tests/support/probe_host_fixture.h"
#include "tests/support/scratch_fixture.h"
#include "tests/support/started_host_fixture.h"

namespace {

using simhost::Host;
using simhost::StandIn;
using simhost::ThreadCallsAnswer;

constexpr uint32_t DLL_PROCESS_ATTACH = 1;
constexpr uint32_t DLL_THREAD_ATTACH = 2;
constexpr uint32_t DLL_THREAD_DETACH = 3;

TEST(ThreadNotifications, TheStandInAnswersAsWindowsDoesForThisModule) {
  {
    Host host;
    auto dll_main = host.Plugin().Export_As<simhost::DllMain_Fn>("DllMain");
    StandIn().platform.thread_notifications_disabled.clear();
    StandIn().platform.thread_calls_answers.clear();
    EXPECT_EQ(dll_main(host.Plugin().Handle(), DLL_PROCESS_ATTACH, nullptr), 1);
    EXPECT_EQ(StandIn().platform.thread_notifications_disabled,
              std::vector<const void*>{host.Plugin().Handle()});
    EXPECT_EQ(StandIn().platform.thread_calls_answers, std::vector<bool>{false});
    host.Unload();
  }
  clean_host_fixture::Expect_Clean_Host();
}

struct AnswerCase {
  const char* label;
  ThreadCallsAnswer answer;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.label; }

class ThreadNotificationsEitherAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(ThreadNotificationsEitherAnswer, TheModuleIgnoresThemAndRunsAsUsual) {
  scratch_fixture::ScratchDirectory scratch;
  scratch_fixture::Write_Binary("stillmark.ini",
                                "[General]\nwait_time=10\npm_afk_marked_player=false\n");
  scratch_fixture::fs::create_directory("data");
  {
    Host host;
    StandIn().platform.thread_calls_answer = GetParam().answer;
    auto dll_main = host.Plugin().Export_As<simhost::DllMain_Fn>("DllMain");
    void* module = host.Plugin().Handle();
    EXPECT_EQ(dll_main(module, DLL_PROCESS_ATTACH, nullptr), 1);
    ASSERT_TRUE(host.Start());

    // What the loader sends for every thread of the host while the
    // notifications stay on; a real thread as well, for the loader's own.
    StandIn().call_log.Clear();
    const uint64_t blocks = StandIn().heap.Allocations();
    EXPECT_EQ(dll_main(module, DLL_THREAD_ATTACH, nullptr), 1);
    std::thread([] {}).join();
    EXPECT_EQ(dll_main(module, DLL_THREAD_DETACH, nullptr), 1);
    EXPECT_TRUE(StandIn().call_log.Calls().empty());
    EXPECT_EQ(StandIn().heap.Allocations(), blocks);

    StandIn().world.Add_Player(1, "Kestrel", 0);
    StandIn().world.Add_Player(2, "Orrin", 1);
    simhost::Spawn_Soldier(host, 1, {100.0f, 20.0f, -60.0f});
    StandIn().clock.Run_Until(13.0);
    const std::vector<std::string> lines = log_file_fixture::Log_Lines(
        scratch_fixture::Read_Binary("tarlog_" + log_file_fixture::Today_Text() + ".txt"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("[AFK] Kestrel's position(count: 1)", 0), 0u) << lines[0];
    host.Unload();
  }
  clean_host_fixture::Expect_Clean_Host();
}

INSTANTIATE_TEST_SUITE_P(Answers, ThreadNotificationsEitherAnswer,
                         testing::Values(AnswerCase{"Failure", ThreadCallsAnswer::FAILURE},
                                         AnswerCase{"Success", ThreadCallsAnswer::SUCCESS},
                                         AnswerCase{"AsWindows", ThreadCallsAnswer::AS_WINDOWS}),
                         [](const testing::TestParamInfo<AnswerCase>& info) {
                           return std::string(info.param.label);
                         });

}  // namespace
