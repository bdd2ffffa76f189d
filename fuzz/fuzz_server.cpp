#include "fuzz/fuzz_server.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <system_error>

#include "fuzz/fuzz_checks.h"
#include "simhost/clean_host_check.h"
#include "simhost/process/call_log.h"
#include "simhost/stand_in_state.h"
#include "simhost/world/game_world.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

// The one server of the process, for the exit handler.
simhost::ScratchServer* process_server = nullptr;

// The module is unloaded inside the server's directory (its shut-down deletes
// its copy of the settings there), then the host is checked once more, in
// full: the heap's guards, leaks, INI objects and files left in data/. Then
// the server and its directory go.
void Finish_Server() {
  if (process_server == nullptr) return;
  simhost::ScratchServer* server = process_server;
  process_server = nullptr;
  const std::vector<simhost::CleanHostFinding> findings = server->Finish();
  delete server;
  if (findings.empty()) return;
  std::fprintf(stderr, "\n== stillmark fuzz finding: the host is not clean after the unload\n");
  for (const simhost::CleanHostFinding& finding : findings) {
    std::fprintf(stderr, "   %s\n", finding.text.c_str());
  }
  std::fflush(stderr);
  std::_Exit(1);
}

// In memory where the system has such a folder and TMPDIR names no other:
// every input writes and removes a few files.
fs::path Scratch_Parent() {
  std::error_code failure;
  if (std::getenv("TMPDIR") == nullptr && fs::is_directory("/dev/shm", failure)) return "/dev/shm";
  return fs::temp_directory_path();
}

// "[hh:mm:ss] " is the writer's stamp; the rest of the line is the message.
std::string Without_Stamp(const std::string& line) {
  const bool stamped = line.size() >= 11 && line[0] == '[' && line[3] == ':' && line[6] == ':' &&
                       line[9] == ']' && line[10] == ' ';
  return stamped ? line.substr(11) : line;
}

std::vector<std::string> Take_Log(const fs::path& directory, const std::string& prefix) {
  std::error_code failure;
  std::vector<std::string> lines;
  for (const fs::path& file : simhost::Log_Files(directory, prefix)) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      lines.push_back(Without_Stamp(text.substr(start, end - start)));
    }
    Expect(start == text.size(), "a log line without its newline in " + file.string());
    fs::remove(file, failure);
  }
  return lines;
}

}  // namespace

FuzzServer::Inside::Inside(const FuzzServer& server) : WorkingDirectory(server.Directory()) {
  if (!Entered()) Finding("cannot enter the server's directory " + server.Directory().string());
}

namespace {

simhost::ScratchServerOptions Server_Options(const ServerOptions& options) {
  simhost::ScratchServerOptions server;
  server.folder.name = "fuzz";
  server.folder.parent = Scratch_Parent();
  // libFuzzer's own files stay where the target was started.
  server.folder.enter = false;
  if (!options.settings.empty()) server.files.settings = options.settings;
  server.host.image = simhost::Layout_For_Build(options.build);
  server.host.plugin_path =
      options.test_build ? simhost::Probe_Plugin_Path() : simhost::Default_Plugin_Path();
  server.host.map_name = options.map_name;
  return server;
}

}  // namespace

FuzzServer::FuzzServer(const ServerOptions& options) {
  if (process_server != nullptr) Finding("a second fuzz server in one process");
  const simhost::ScratchServerOptions server_options = Server_Options(options);
  server_ = new simhost::ScratchServer(server_options);
  if (!server_->Error().empty()) Finding("cannot make a scratch directory: " + server_->Error());
  process_server = server_;
  std::atexit(&Finish_Server);
  Inside inside(*this);
  Expect(server_->Loaded(), "the module " + server_options.host.plugin_path + " did not load");
  Host().Records().Set_Log_Flags(1, 0);
  Host().Records().Set_Log_Prefix(GAME_LOG_PREFIX);
  Expect(server_->Start(), "the module refused the command table");
  // Only the unexpected calls are kept: a call log of every call would grow
  // with every input.
  simhost::StandIn().call_log.Set_Recording(false);

  server_->Add_Player(WATCHED_PLAYER, std::u16string(u"Watched"), 0);
  server_->Add_Player(OTHER_PLAYER, std::u16string(OTHER_PLAYER_NAME), 1);
  server_->Spawn(WATCHED_PLAYER, WATCHED_POSITION);
  server_->Spawn(OTHER_PLAYER, OTHER_POSITION);
  Take_Server_Log();
  Take_Game_Log();
  Take_Console();
}

HostObject FuzzServer::Soldier_Of(int player_id) const {
  return simhost::StandIn().world.Soldier_Of(player_id);
}

void FuzzServer::Write_Settings(const std::string& text) const {
  std::ofstream(Directory() / "stillmark.ini", std::ios::binary | std::ios::trunc) << text;
}

bool FuzzServer::Restart_Module() { return Host().Set_Commands(); }

std::vector<std::string> FuzzServer::Take_Server_Log() const {
  return Take_Log(Directory(), "tarlog");
}

std::vector<std::string> FuzzServer::Take_Game_Log() const {
  return Take_Log(Directory(), GAME_LOG_PREFIX);
}

std::vector<std::string> FuzzServer::Take_Console() const {
  simhost::HostConsole& console = simhost::StandIn().world.Console();
  std::vector<std::string> commands = console.Commands();
  console.Reset();
  return commands;
}

namespace {

bool Has_Flag(const std::vector<char*>& arguments, const char* flag) {
  for (size_t i = 1; i < arguments.size(); ++i) {
    if (std::strncmp(arguments[i], flag, std::strlen(flag)) == 0) return true;
  }
  return false;
}

// A flag naming a path relative to the directory the target was started in,
// made absolute: the inputs run in the server's directory.
void Make_Path_Absolute(std::vector<char*>& arguments, const char* flag,
                        std::deque<std::string>& texts) {
  const size_t length = std::strlen(flag);
  for (size_t i = 1; i < arguments.size(); ++i) {
    if (std::strncmp(arguments[i], flag, length) != 0 || arguments[i][length] == '/') continue;
    texts.push_back(flag + (fs::current_path() / (arguments[i] + length)).string());
    arguments[i] = texts.back().data();
  }
}

}  // namespace

void Prepare_Fuzzer(int* argc, char*** argv) {
  // libFuzzer reads its flags after this call: flags changed or added here
  // are the ones it hears.
  static std::vector<char*> arguments;
  static std::deque<std::string> texts;  // never moved: the arguments point into them
  arguments.assign(*argv, *argv + *argc);
  Make_Path_Absolute(arguments, "-artifact_prefix=", texts);
  Make_Path_Absolute(arguments, "-exact_artifact_path=", texts);
  if (!Has_Flag(arguments, "-artifact_prefix=") && !Has_Flag(arguments, "-exact_artifact_path=")) {
    texts.push_back("-artifact_prefix=" + fs::current_path().string() + "/");
    arguments.push_back(texts.back().data());
  }
  // The checking heap counts every block of the module's after each input;
  // LeakSanitizer's scan of the whole process after each input would cost
  // more than the input. It still runs once at exit.
  if (!Has_Flag(arguments, "-detect_leaks=")) {
    texts.push_back("-detect_leaks=0");
    arguments.push_back(texts.back().data());
  }
  arguments.push_back(nullptr);
  *argc = static_cast<int>(arguments.size()) - 1;
  *argv = arguments.data();
}

std::string Text_Until_Nul(const uint8_t* data, size_t size, size_t* used) {
  const auto* begin = reinterpret_cast<const char*>(data);
  const auto* nul = static_cast<const char*>(std::memchr(begin, '\0', size));
  const size_t length = nul != nullptr ? static_cast<size_t>(nul - begin) : size;
  if (used != nullptr) *used = nul != nullptr ? length + 1 : length;
  return std::string(begin, length);
}

}  // namespace fuzz
