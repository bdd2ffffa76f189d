// A log line goes in whole or not at all: when the disk takes only part of a
// line (the stand-in's file limit, a full disk as the module meets it), the
// part is taken back, and the next line starts on a line of its own. Both
// writers, every place the line may stop, and the detector's report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simhost/process/platform_control.h"
#include "simhost/stand_in_state.h"
#include "tests/support/detector_fixture.h"
#include "tests/support/log_file_fixture.h"
#include "tests/support/probe_host_fixture.h"
#include "tests/support/scratch_fixture.h"

namespace {

using log_file_fixture::NEWLINE;
using probe_host_fixture::ProbeHost;
using simhost::StandIn;

enum class Writer { SERVER_LOG, GAME_LOG };

struct ShortWriteCase {
  const char* label;
  Writer writer;
  // How many bytes of the line the disk takes: counted from the end of the
  // line when negative (-1: all but the last byte of its newline).
  int fits;
};

void PrintTo(const ShortWriteCase& c, std::ostream* out) { *out << c.label; }

class LogWholeLines : public testing::TestWithParam<ShortWriteCase> {
 protected:
  void SetUp() override {
    probe_.Host().Records().Set_Log_Flags(1, 0);
    probe_.Host().Records().Set_Log_Prefix("Glasswater");
  }
  void TearDown() override {
    StandIn().platform.Lift_File_Limit();
    probe_.Unload_And_Check();
  }

  std::string File() const {
    const std::string day = log_file_fixture::Today_Text();
    return GetParam().writer == Writer::SERVER_LOG ? "tarlog_" + day + ".txt"
                                                   : "Glasswater_" + day + ".txt";
  }
  void Write(const std::string& message) {
    if (GetParam().writer == Writer::SERVER_LOG) {
      probe_.In().Write_Server_Log(message.c_str());
    } else {
      probe_.In().Write_Game_Log("_GENERAL", message.c_str());
    }
  }
  // The line the writer makes of a message, in bytes on disk.
  size_t Line_Bytes(const std::string& message) const {
    const size_t header =
        GetParam().writer == Writer::GAME_LOG ? std::string("_GENERAL ").size() : 0;
    return std::string("[07:03:09] ").size() + header + message.size() + NEWLINE.size();
  }
  std::string Text_Of(const std::string& message) const {
    return GetParam().writer == Writer::GAME_LOG ? "_GENERAL " + message : message;
  }

  scratch_fixture::ScratchDirectory scratch_;
  ProbeHost probe_;
};

TEST_P(LogWholeLines, APartOfALineIsTakenBackAndTheNextLineStandsAlone) {
  const ShortWriteCase& c = GetParam();
  Write("Kestrel first");
  const std::string before = scratch_fixture::Read_Binary(File());
  ASSERT_FALSE(before.empty());

  const std::string cut = "Orrin's position(count: 3, near Refinery) hasn't changed.";
  const int line = static_cast<int>(Line_Bytes(cut));
  const int fits = c.fits >= 0 ? c.fits : line + c.fits;
  ASSERT_GE(fits, 0);
  ASSERT_LT(fits, line);
  StandIn().platform.Limit_File_Growth(File(), static_cast<uint64_t>(fits));
  Write(cut);
  StandIn().platform.Lift_File_Limit();
  EXPECT_EQ(scratch_fixture::Read_Binary(File()), before) << "the file keeps only whole lines";

  Write("Sable third");
  EXPECT_EQ(log_file_fixture::Log_Lines(scratch_fixture::Read_Binary(File())),
            (std::vector<std::string>{Text_Of("Kestrel first"), Text_Of("Sable third")}));
}

TEST_P(LogWholeLines, ALineThatFitsExactlyStays) {
  Write("Kestrel first");
  const std::string message = "Orrin fits";
  StandIn().platform.Limit_File_Growth(File(), Line_Bytes(message));
  Write(message);
  StandIn().platform.Lift_File_Limit();
  EXPECT_EQ(log_file_fixture::Log_Lines(scratch_fixture::Read_Binary(File())),
            (std::vector<std::string>{Text_Of("Kestrel first"), Text_Of(message)}));
}

INSTANTIATE_TEST_SUITE_P(
    WhereTheDiskStops, LogWholeLines,
    testing::Values(ShortWriteCase{"ServerLogNothing", Writer::SERVER_LOG, 0},
                    ShortWriteCase{"ServerLogOneByte", Writer::SERVER_LOG, 1},
                    ShortWriteCase{"ServerLogTheStamp", Writer::SERVER_LOG, 11},
                    ShortWriteCase{"ServerLogHalf", Writer::SERVER_LOG, 40},
                    ShortWriteCase{"ServerLogAllButTheLastByte", Writer::SERVER_LOG, -1},
                    ShortWriteCase{"GameLogNothing", Writer::GAME_LOG, 0},
                    ShortWriteCase{"GameLogOneByte", Writer::GAME_LOG, 1},
                    ShortWriteCase{"GameLogTheHeader", Writer::GAME_LOG, 20},
                    ShortWriteCase{"GameLogAllButTheLastByte", Writer::GAME_LOG, -1}),
    [](const testing::TestParamInfo<ShortWriteCase>& info) {
      return std::string(info.param.label);
    });

// The detector's report on a full disk: the server log keeps its whole lines,
// and the page still goes to the console.
class DetectorOnAFullDisk : public detector_fixture::DetectorTest {};

TEST_F(DetectorOnAFullDisk, TheReportIsLostWholeAndTheNextOneIsALineOfItsOwn) {
  detector_fixture::DetectorIni ini;
  ini.page = true;
  Start_Host(ini);
  Spawn_Pair();
  EXPECT_EQ(Run_To_Check(1), std::vector<std::string>{detector_fixture::Idle_Report(1)});
  const std::string before = scratch_fixture::Read_Binary(detector_fixture::Server_Log_Name());

  Run_Into_Interval(2);
  StandIn().platform.Limit_File_Growth(detector_fixture::Server_Log_Name(), 30);
  Run_To_Check(2);
  StandIn().platform.Lift_File_Limit();
  EXPECT_EQ(scratch_fixture::Read_Binary(detector_fixture::Server_Log_Name()), before);
  ASSERT_EQ(Console().size(), 2u);
  EXPECT_EQ(Console()[1].command, "ppage 1 wake up");

  EXPECT_EQ(Run_To_Check(3), std::vector<std::string>{detector_fixture::Idle_Report(3)});
}

}  // namespace
