// The game log's echo reaches standard output at once: the plug-in flushes it
// instead of leaving it in the C runtime's buffer, where a redirected console
// (a pipe, a file) would hold it until the server exits.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "tests/support/log_file_fixture.h"
#include "tests/support/probe_host_fixture.h"
#include "tests/support/scratch_fixture.h"

namespace {

using probe_host_fixture::ProbeHost;

#ifdef _WIN32
int Duplicate(int fd) { return _dup(fd); }
int Duplicate_Onto(int fd, int onto) { return _dup2(fd, onto); }
int Open_For_Writing(const char* path) {
  return _open(path, _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, 0644);
}
int Close(int fd) { return _close(fd); }
#else
int Duplicate(int fd) { return dup(fd); }
int Duplicate_Onto(int fd, int onto) { return dup2(fd, onto); }
int Open_For_Writing(const char* path) { return open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644); }
int Close(int fd) { return close(fd); }
#endif

// Standard output goes to a file while it lives; what reached the file is read
// straight from it, never through the C runtime's stream.
class StandardOutputToFile {
 public:
  explicit StandardOutputToFile(const char* path) : path_(path) {
    std::fflush(stdout);
    saved_ = Duplicate(1);
    const int file = Open_For_Writing(path);
    Duplicate_Onto(file, 1);
    Close(file);
  }
  ~StandardOutputToFile() {
    Duplicate_Onto(saved_, 1);
    Close(saved_);
    // Whatever the stream still held goes to the real standard output now.
    std::fflush(stdout);
  }
  std::string Arrived() const { return scratch_fixture::Read_Binary(path_); }

 private:
  std::string path_;
  int saved_ = -1;
};

class GameLogEcho : public testing::Test {
 protected:
  scratch_fixture::ScratchDirectory scratch_;
  ProbeHost probe_;
};

TEST_F(GameLogEcho, ReachesStandardOutputAtOnce) {
  probe_.Host().Records().Set_Log_Flags(1, 1);
  probe_.Host().Records().Set_Log_Prefix("Glasswater");
  std::string arrived;
  {
    StandardOutputToFile output("echo.txt");
    probe_.In().Write_Game_Log("_GENERAL", "New settings detected and loaded from stillmark.ini!");
    arrived = output.Arrived();
  }
  // Whether the newline becomes CR LF is the console stream's mode, the host's.
  if (arrived.size() >= 2 && arrived.compare(arrived.size() - 2, 2, "\r\n") == 0) {
    arrived.erase(arrived.size() - 2, 1);
  }
  EXPECT_EQ(arrived, "New settings detected and loaded from stillmark.ini!\n");
  probe_.Unload_And_Check();
}

}  // namespace
