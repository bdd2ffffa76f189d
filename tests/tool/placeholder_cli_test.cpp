// stillmark-host's placeholder options: --host-layout (a real server's code by
// default; --placeholder-code is its older name) and the repeatable
// --foreign-binding, kept whatever --build comes before or after them; and the
// load report's list of every binding, known or placeholder, bound or left
// out by the plug-in's rule from what the stand-in laid out.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "simhost/stand_in_state.h"
#include "tests/support/cli_fixture.h"
#include "tests/support/log_file_fixture.h"
#include "tests/support/scratch_fixture.h"
#include "tools/stillmark-host/cli/cli_options.h"
#include "tools/stillmark-host/cli/load_report.h"

namespace {

using cli_fixture::Parse;
using simhost::Binding;
using simhost::PlaceholderCode;
using stillmark_host::cli::CliOptions;

// The set is indexed by the enum's numeric value, the same index the load-report test uses when it
// sets a bit.
bool Foreign(const CliOptions& options, Binding binding) {
  return options.host.image.foreign_bindings.test(static_cast<size_t>(binding));
}

// The option is tried with its value as a separate word and after an equals sign, under both of
// its names, and on either side of --build.
TEST(PlaceholderCli, OptionsSetTheImagesPlaceholderCode) {
  // The rehearsal's default is a real server's code at the placeholders.
  CliOptions options;
  std::string error;
  // The default code is already Foreign, so the value alone cannot tell whether the operator chose
  // it; this flag can.
  EXPECT_FALSE(options.placeholder_code_given);
  EXPECT_EQ(options.host.image.placeholder_code, PlaceholderCode::Foreign);

  ASSERT_TRUE(Parse({"--host-layout", "signature", "--build", "1", "a.toml"}, options, error))
      << error;
  EXPECT_TRUE(options.placeholder_code_given);
  EXPECT_EQ(options.host.image.placeholder_code, PlaceholderCode::Signature);
  // The build is given after the layout option. Taking over build 1 must not put the placeholder
  // code back to its default.
  EXPECT_EQ(simhost::Expected_Build(options.host.image), 1);

  for (const char* name : {"--host-layout=moved", "--placeholder-code=moved"}) {
    // Fresh options for each spelling, so that a value set by the first name cannot make the
    // second one pass.
    CliOptions moved;
    ASSERT_TRUE(Parse({name, "a.toml"}, moved, error)) << error;
    EXPECT_EQ(moved.host.image.placeholder_code, PlaceholderCode::Moved) << name;
  }

  CliOptions repeated;
  ASSERT_TRUE(Parse({"--foreign-binding", "Get_Game_Data", "--build=4", "--placeholder-code",
                     "signature", "--foreign-binding=Load_Host_Ini", "a.toml"},
                    repeated, error))
      << error;
  EXPECT_TRUE(repeated.placeholder_code_given);
  EXPECT_EQ(repeated.host.image.placeholder_code, PlaceholderCode::Signature);
  EXPECT_TRUE(Foreign(repeated, Binding::Get_Game_Data));
  EXPECT_TRUE(Foreign(repeated, Binding::Load_Host_Ini));
  // One binding was named before --build=4 and one after it. A count of 2 shows that both were
  // kept and that no other binding was marked.
  EXPECT_EQ(repeated.host.image.foreign_bindings.count(), 2u);
  EXPECT_EQ(simhost::Expected_Build(repeated.host.image), 4);
}

TEST(PlaceholderCli, BadValues) {
  // A capital in "Foreign" is enough for a refusal, and so is a binding name that does not exist.
  // The last row ends at the option, with its value missing.
  const std::vector<std::vector<const char*>> lines = {
      {"a.toml", "--placeholder-code", "real"},
      {"a.toml", "--placeholder-code=Foreign"},
      {"a.toml", "--host-layout", "shifted"},
      {"a.toml", "--foreign-binding", "Get_Data"},
      // A known address has no placeholder code to replace.
      {"a.toml", "--foreign-binding", "Find_Player_Record"},
      {"a.toml", "--foreign-binding", "Host_Alloc"},
      {"a.toml", "--foreign-binding"},
  };
  for (const auto& args : lines) {
    CliOptions options;
    std::string error;
    // args[1] is read without a check, so a new row needs at least two entries.
    EXPECT_FALSE(Parse(args, options, error)) << args[1];
    EXPECT_NE(error.find("--"), std::string::npos) << error;
  }
}

// Sends the report to a temporary file and returns its text, leaving the exit status in the
// reference argument. The status is written before the text is read back.
std::string Report(const simhost::HostOptions& options, int& status) {
  std::FILE* out = std::tmpfile();
  EXPECT_NE(out, nullptr);
  status = stillmark_host::cli::Run_Load_Report(options, out);
  return cli_fixture::Contents(out);
}

// One host layout with the report it must give. Entries in lines carry their indentation and line
// break, so a changed column or a word added at the end of the line fails the case.
struct ReportCase {
  const char* label;
  int build;
  PlaceholderCode code;
  std::vector<Binding> foreign;
  std::vector<std::string> lines;  // each in the report
  std::vector<std::string> absent;
  size_t moved = 0;  // lines of moved functions beside one per binding
};

TEST(PlaceholderCli, TheLoadReportListsEveryBinding) {
  // Known addresses stay bound whatever code the placeholders hold: Host_Free_Array is bound in
  // the "foreign" case. "one foreign" shows that the choice is made for each binding, as
  // Read_Player_Team is left out while Read_Player_Score beside it stays bound. In "moved" the two
  // lines form one string, so the note on the new address must directly follow its binding.
  const ReportCase cases[] = {
      {"signatures",
       0,
       PlaceholderCode::Signature,
       {},
       {"bindings        Host_Alloc          known at 0x672B70: bound\n",
        "                Find_Player_Record  known at 0x4157E0: bound\n",
        "                Host_Console_Input  placeholder at 0x4287E0: bound, its signature is "
        "there\n",
        "                Get_Ini_String      placeholder at 0x5B6B80: bound, its signature is "
        "there\n"},
       {"left out"}},
      {"foreign",
       1,
       PlaceholderCode::Foreign,
       {},
       {"                Host_Free_Array     known at 0x672520: bound\n",
        "                Get_Game_Data       placeholder at 0x477A30: left out, other code "
        "there\n",
        "                Load_Host_Ini       placeholder at 0x5B42C0: left out, other code "
        "there\n"},
       {"its signature is there"}},
      {"one foreign",
       0,
       PlaceholderCode::Signature,
       {Binding::Read_Player_Team},
       {"                Read_Player_Team    placeholder at 0x416150: left out, other code "
        "there\n",
        "                Read_Player_Score   placeholder at 0x4160A0: bound, its signature is "
        "there\n"},
       {}},
      {"build 4",
       4,
       PlaceholderCode::Signature,
       {},
       {"                Host_Free           known at 0x7A7866: bound\n",
        "                Find_Player_Record  no address in build 4: left out\n",
        "                Get_Ini_Bool        no address in build 4: left out\n"},
       {"placeholder at"}},
      {"no build",
       HOST_BUILD_NONE,
       PlaceholderCode::Signature,
       {},
       {"bindings        Host_Alloc          no address without a build: left out\n",
        "                Get_Ini_String      no address without a build: left out\n"},
       {"known at", "placeholder at"}},
      // Every function without a known address lies elsewhere, the player
      // look-up's too in build 4.
      {"moved",
       4,
       PlaceholderCode::Moved,
       {},
       {"                Find_Player_Record  no address in build 4: left out\n"
        "                                    the function moved to 0x419230: only a row of "
        "stillmark_addresses.ini finds it\n"},
       {"placeholder at"},
       12},
  };
  for (const ReportCase& c : cases) {
    scratch_fixture::ScratchDirectory scratch;
    simhost::HostOptions options;
    // This assigns the whole image, so it has to come before the placeholder code and the foreign
    // bits; done later, it would overwrite them.
    options.image = simhost::Layout_For_Build(c.build);
    options.image.placeholder_code = c.code;
    for (Binding binding : c.foreign) {
      options.image.foreign_bindings.set(static_cast<size_t>(binding));
    }
    // Starts at a value other than the expected 0, so a status that was never written cannot pass
    // for success.
    int status = -1;
    const std::string report = Report(options, status);
    // A clean run in every case: nothing called a placeholder with other code.
    EXPECT_EQ(status, 0) << c.label << "\n" << report;
    for (const std::string& line : c.lines) {
      EXPECT_NE(report.find(line), std::string::npos) << c.label << ": " << line << "\n" << report;
    }
    for (const std::string& words : c.absent) {
      EXPECT_EQ(report.find(words), std::string::npos) << c.label << ": " << words;
    }
    // One line per binding, right after the probes.
    const size_t first = report.find("bindings        ");
    // The count below starts at this position, so the test must stop here if the heading is not
    // found.
    ASSERT_NE(first, std::string::npos) << report;
    EXPECT_GT(first, report.find("probe 3 at"));
    EXPECT_LT(first, report.find("loaded "));
    size_t lines = 0;
    // Moves from one line start to the next until it reaches "loaded ", adding one per line. A
    // stray line between the bindings and that point would be counted too and break the equality
    // below.
    for (size_t at = first; at < report.find("loaded "); at = report.find('\n', at) + 1) ++lines;
    // For the "moved" case this is BINDING_COUNT + 12, since twelve functions have a second line
    // giving their new address.
    EXPECT_EQ(lines, simhost::BINDING_COUNT + c.moved) << c.label;
  }
}

}  // namespace
