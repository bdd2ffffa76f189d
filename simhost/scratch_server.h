// One stand-in server in a scratch folder, as the tests, the benchmarks, the
// fuzz targets, the soak and stillmark-host's matches set it up: a fresh
// folder laid out as a server's working directory (stillmark.ini, the empty
// data folder, the game log's folder), the stand-in host with the module
// loaded in it and started through the framework's exports in the host's
// order, players joined, and at the end the module unloaded and the one
// clean-host check (clean_host_check.h) of that folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/host_types.h"
#include "simhost/clean_host_check.h"
#include "simhost/host.h"
#include "simhost/scratch_folder.h"

namespace simhost {

// Every finding's text, a line each; empty when there are none.
std::string Lines_Of(const std::vector<CleanHostFinding>& findings);

struct ScratchServerOptions {
  ScratchFolderOptions folder;
  ServerFiles files;
  HostOptions host;
  // False: the host is made by Load(), once the caller has done what comes
  // between the folder and the host (a match prints its header there).
  bool load = true;
};

class ScratchServer {
 public:
  // Makes and lays out the folder, then (unless options.load is false) Load().
  explicit ScratchServer(ScratchServerOptions options);
  // The host goes inside the folder (unloading the module when Finish has
  // not); then the folder goes (a temporary one is removed).
  ~ScratchServer();
  ScratchServer(const ScratchServer&) = delete;
  ScratchServer& operator=(const ScratchServer&) = delete;

  // Empty when the folder is made and laid out; else why not (and no host).
  const std::string& Error() const { return error_; }
  // Inside the folder, the host: the extension library and the module loaded
  // (Host's constructor; nothing started yet). Once only; false when the
  // folder is not ready or the module did not load.
  bool Load();
  // True when the folder is ready and the module loaded.
  bool Loaded();
  const std::filesystem::path& Path() const { return folder_.Path(); }
  simhost::Host& Host() { return *host_; }

  // The framework's four calls in the host's order (Host::Start); true when
  // the module accepted the command table.
  bool Start();

  // A player counted in the game (as GameWorld::Add_Player), without a soldier.
  void Add_Player(int id, const std::u16string& name, int team);
  void Add_Player(int id, const std::string& name, int team);
  // The player's soldier spawned: the object-create hook attaches the detector.
  HostObject Spawn(int id, Vector3 position = {}, float facing = 0.0f);
  // Both: the player joins and spawns.
  HostObject Join(int id, const std::u16string& name, int team, Vector3 position = {},
                  float facing = 0.0f);
  HostObject Join(int id, const std::string& name, int team, Vector3 position = {},
                  float facing = 0.0f);

  // Unloads the module (every script the host holds destroyed,
  // Orvex_Plugin_Unload, the module unloaded) inside the folder, then the
  // clean-host check of the folder: empty when the module left nothing
  // behind. Called again, it checks again.
  std::vector<CleanHostFinding> Finish();

 private:
  // The folder as the working directory while the module runs, when the
  // folder is not entered for the fixture's life.
  std::unique_ptr<WorkingDirectory> Inside() const;

  ScratchFolder folder_;
  std::string error_;
  HostOptions host_options_;
  std::unique_ptr<simhost::Host> host_;
};

}  // namespace simhost
