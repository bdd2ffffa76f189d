// A stillmark.ini that sets nothing, or that cannot be read at all, is said
// to be so, with the defaults in use, in place of the change notice: a file
// that is empty (or blank), one with no section header (its keys belong to
// no section and are never read), one with no key under its headers, a
// UTF-16 file the host's INI reader would
// be handed (it reads nothing of it), and a file that cannot be opened (a
// lock, or no right to read it), for the host's INI and the system reader
// alike.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#else
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <cstring>
#include <string>
#include <vector>

#include "simhost/stand_in_state.h"
#include "tests/support/settings_fixture.h"

namespace {

namespace fs = settings_fixture::fs;
using settings_fixture::COPY_PATH;
using settings_fixture::COULD_NOT_LOAD;
using settings_fixture::DEFAULTS;
using settings_fixture::SettingsFixture;

constexpr const char* EMPTY_LINE =
    "_GENERAL stillmark.ini is empty, so it sets nothing; the defaults are in use";
constexpr const char* NO_SECTION_LINE =
    "_GENERAL stillmark.ini has no section header, so none of its keys is read; the defaults are "
    "in use";
constexpr const char* NO_KEY_LINE =
    "_GENERAL stillmark.ini has no key under a section header, so it sets nothing; the "
    "defaults are in use";
constexpr const char* UTF16_LINE =
    "_GENERAL stillmark.ini is UTF-16 text, which the host's INI reader does not read; the "
    "defaults are in use";

// The text as UTF-16 with its byte order mark, little-endian.
std::string Utf16(const std::string& text) {
  std::string wide = "\xFF\xFE";
  for (char c : text) {
    wide += c;
    wide += '\0';
  }
  return wide;
}

struct NothingCase {
  const char* label;
  std::string file;
  const char* host_ini_line;  // with the host's INI (build 0)
  const char* system_line;    // with the system reader (build 4); null: not this test's
};

class SettingsSetNothing : public testing::TestWithParam<NothingCase> {};

TEST_P(SettingsSetNothing, SaysSoInsteadOfTheNotice) {
  const NothingCase& c = GetParam();
  for (int build : {0, 4}) {
    const char* line = build == 0 ? c.host_ini_line : c.system_line;
    if (line == nullptr) continue;
    SCOPED_TRACE("build " + std::to_string(build));
    SettingsFixture fixture(build);
    SettingsFixture::Write_Settings(c.file);
    simhost::StandIn().call_log.Clear();
    SettingsFixture::Outcome outcome{};
    EXPECT_EQ(fixture.Load_Once(&outcome), DEFAULTS);
    EXPECT_EQ(outcome.source, settings_fixture::DEFAULTS_SOURCE);
    EXPECT_EQ(outcome.map_section, "");
    EXPECT_EQ(SettingsFixture::Game_Log_Lines(), std::vector<std::string>{line});
    // Nothing to hand to the host.
    EXPECT_EQ(settings_fixture::Host_Ini_Call_Count(), 0u);
    EXPECT_FALSE(fs::exists(COPY_PATH));
    fixture.Probe().Unload_And_Check();
  }
}

const NothingCase NOTHING_CASES[] = {
    {"empty", "", EMPTY_LINE, EMPTY_LINE},
    {"blank lines", "\r\n  \n\t\r\n\n", EMPTY_LINE, EMPTY_LINE},
    {"a UTF-8 byte order mark alone", "\xEF\xBB\xBF\r\n", EMPTY_LINE, EMPTY_LINE},
    {"keys above any section", "wait_time=30\nscore_threshold=4\npm_afk_marked_player=false\n",
     NO_SECTION_LINE, NO_SECTION_LINE},
    {"keys with CR line ends", "wait_time=30\rscore_threshold=4\r", NO_SECTION_LINE,
     NO_SECTION_LINE},
    {"keys above an empty section", "wait_time=30\n[General]\n", NO_KEY_LINE, NO_KEY_LINE},
    {"sections alone", "[General]\r\n[Glasswater]\r\n", NO_KEY_LINE, NO_KEY_LINE},
    {"notes and words under a section", "[General]\n; a note\nwait_time\n  # more\n", NO_KEY_LINE,
     NO_KEY_LINE},
    // The system reader of Windows reads UTF-16 with its mark.
    {"UTF-16", Utf16("[General]\r\nwait_time=30\r\n"), UTF16_LINE, nullptr},
    {"UTF-16 big-endian", "\xFE\xFF" + std::string("\0[\0G\0]", 6), UTF16_LINE, nullptr},
};
INSTANTIATE_TEST_SUITE_P(Files, SettingsSetNothing, testing::ValuesIn(NOTHING_CASES),
                         [](const testing::TestParamInfo<NothingCase>& info) {
                           std::string name = info.param.label;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// A key under a section header counts, after blank lines and a stray line
// above the header too: the file goes to the reader as before.
TEST(SettingsSetSomething, ASectionAnywhereIsRead) {
  for (int build : {0, 4}) {
    SCOPED_TRACE("build " + std::to_string(build));
    SettingsFixture fixture(build);
    SettingsFixture::Write_Settings(
        "\xEF\xBB\xBF\r\n\r\nstray=1\r\n  [General]\r\nwait_time=30\r\n");
    EXPECT_EQ(fixture.Load_Once(), (settings_fixture::Values{30, 1, true, true, true, "null"}));
    EXPECT_EQ(SettingsFixture::Game_Log_Lines(),
              std::vector<std::string>{settings_fixture::NOTICE});
    fixture.Probe().Unload_And_Check();
  }
}

// A stillmark.ini that is there but cannot be opened for reading: the system
// reader would read nothing of it, as the host's loader would load nothing.
class UnreadableSettingsFile {
 public:
#ifdef _WIN32
  // Opened with no sharing at all: nobody else may read it while it is held.
  UnreadableSettingsFile() {
    SettingsFixture::Write_Settings("[General]\r\nwait_time=30\r\n");
    file_ = _sopen("stillmark.ini", _O_RDONLY | _O_BINARY, _SH_DENYRW);
    EXPECT_GE(file_, 0);
  }
  ~UnreadableSettingsFile() {
    if (file_ >= 0) _close(file_);
  }

 private:
  int file_ = -1;
#else
  // The tests run as root, whom no permission keeps from reading a file: a
  // socket under the name is a file no one can open.
  UnreadableSettingsFile() {
    socket_ = socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_GE(socket_, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "stillmark.ini");
    EXPECT_EQ(bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
  }
  ~UnreadableSettingsFile() {
    if (socket_ >= 0) close(socket_);
    unlink("stillmark.ini");
  }

 private:
  int socket_ = -1;
#endif
};

TEST(SettingsUnreadableFile, IsFoundButCouldNotBeLoaded) {
  for (int build : {0, 4}) {
    SCOPED_TRACE("build " + std::to_string(build));
    SettingsFixture fixture(build);
    {
      UnreadableSettingsFile held;
      SettingsFixture::Outcome outcome{};
      EXPECT_EQ(fixture.Load_Once(&outcome), DEFAULTS);
      EXPECT_EQ(outcome.source, settings_fixture::DEFAULTS_SOURCE);
      EXPECT_EQ(outcome.map_section, "");
    }
    EXPECT_EQ(SettingsFixture::Game_Log_Lines(), std::vector<std::string>{COULD_NOT_LOAD});
    EXPECT_FALSE(fs::exists(COPY_PATH));
    fixture.Probe().Unload_And_Check();
  }
}

}  // namespace
