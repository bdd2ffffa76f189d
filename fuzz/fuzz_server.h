// The game server a fuzz target feeds: the stand-in's scratch server
// (simhost/scratch_server.h) with the real module loaded and started once per
// process, in a scratch working directory of its own (the settings file, the
// data folder, the log files), with two players in the game so that a
// detector examines its soldier.
//
// Loading the module once is what the host does, and it keeps a target fast:
// a load is a dlopen with static initialisation, and the stand-in lays out the
// host image at its fixed address once per process. Every input must leave the
// server as it found it; a target checks that after each input (fuzz_checks.h),
// and the unload at exit runs the stand-in's one clean-host check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/host_types.h"
#include "simhost/host.h"
#include "simhost/scratch_server.h"

namespace fuzz {

struct ServerOptions {
  // The host build laid out: 0 binds every address, 4 only the memory
  // operations (the settings are then read by the system's INI reader).
  int build = 0;
  // The module's test build, for a target that needs its internals export.
  bool test_build = false;
  // stillmark.ini as the server starts; empty: no file.
  std::string settings;
  std::string map_name = "Glasswater";
};

// The players: the one a target watches and one beside it, both idle, both
// with a detector on their soldier from the start.
constexpr int WATCHED_PLAYER = 1;
constexpr int OTHER_PLAYER = 2;
constexpr const char16_t* OTHER_PLAYER_NAME = u"Quillon";
// Where their soldiers stand: far from every building.
constexpr Vector3 WATCHED_POSITION{500.0f, 0.0f, 500.0f};
constexpr Vector3 OTHER_POSITION{-500.0f, 0.0f, -500.0f};
// The game log's file name prefix in the host's configuration.
constexpr const char* GAME_LOG_PREFIX = "gamelog";

class FuzzServer {
 public:
  // Makes the directory, starts the host and the module in it, and has both
  // players join; the call log keeps only unexpected calls. The server lives
  // until the process exits, when the module is unloaded and the host checked.
  explicit FuzzServer(const ServerOptions& options);
  FuzzServer(const FuzzServer&) = delete;
  FuzzServer& operator=(const FuzzServer&) = delete;

  // The process's working directory is the server's while one lives: every
  // call into the module is made inside it. libFuzzer's own files (the
  // corpus, crash artifacts) stay where the target was started.
  class Inside : public simhost::WorkingDirectory {
   public:
    explicit Inside(const FuzzServer& server);
  };

  simhost::Host& Host() { return server_->Host(); }
  const std::filesystem::path& Directory() const { return server_->Path(); }
  HostObject Soldier_Of(int player_id) const;

  // Writes stillmark.ini anew (inside the directory).
  void Write_Settings(const std::string& text) const;
  // The host hands its command table over again, as it may at a new map: the
  // module starts up anew and loads its settings. True when it accepted.
  bool Restart_Module();

  // The lines written since the last call, without their time stamps; the
  // log files are removed, so each input starts with none.
  std::vector<std::string> Take_Server_Log() const;
  std::vector<std::string> Take_Game_Log() const;
  // The console commands handed to the host since the last call.
  std::vector<std::string> Take_Console() const;

 private:
  simhost::ScratchServer* server_ = nullptr;  // the exit handler finishes and removes it
};

// Every target's LLVMFuzzerInitialize: an -artifact_prefix or
// -exact_artifact_path given relative to the directory the target was started
// in is made absolute (inputs run inside the server's directory), and two
// flags are added unless they are given: -artifact_prefix naming that
// directory, and -detect_leaks=0 (the checking heap counts the module's blocks
// after every input; LeakSanitizer still checks the whole process at exit).
void Prepare_Fuzzer(int* argc, char*** argv);

// The input as a text up to its first NUL, and the rest after it.
std::string Text_Until_Nul(const uint8_t* data, size_t size, size_t* used = nullptr);

}  // namespace fuzz
