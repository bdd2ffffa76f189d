/*
 * Sets up one host in its own folder, drives it and takes it down. The constructor prepares the
 * folder and, when asked, loads; Start and Spawn use host_ unchecked, so a caller makes sure of
 * Loaded() first. Whatever runs the host holds the result of Inside() meanwhile, so the process
 * stands in the folder. Players go into the shared StandIn() world, not into a member.
 */
#include "simhost/scratch_server.h"

#include <utility>

#include "simhost/stand_in_state.h"
#include "simhost/world/game_events.h"
#include "simhost/world/game_world.h"

namespace simhost {

std::string Lines_Of(const std::vector<CleanHostFinding>& findings) {
  std::string lines;
  for (const CleanHostFinding& finding : findings) lines += finding.text + "\n";
  return lines;
}

// error_ copies the folder's error, so folder_ must stay declared before it.
ScratchServer::ScratchServer(ScratchServerOptions options)
    : folder_(options.folder), error_(folder_.Error()), host_options_(std::move(options.host)) {
  if (!error_.empty() ||
      !Lay_Out_Server_Folder(Path(), options.files, error_, options.folder.noun)) {
    return;
  }
  if (options.load) Load();
}

bool ScratchServer::Load() {
  // A repeated call makes no second host and just reports the state of the first.
  if (error_.empty() && host_ == nullptr) {
    const auto inside = Inside();
    host_ = std::make_unique<simhost::Host>(host_options_);
  }
  return Loaded();
}

ScratchServer::~ScratchServer() {
  if (host_ == nullptr) return;
  const auto inside = Inside();
  // Reset while inside is alive; left to member destruction, the host would go after the working
  // directory was restored.
  host_.reset();
}

bool ScratchServer::Loaded() { return host_ != nullptr && host_->Plugin().Loaded(); }

bool ScratchServer::Start() {
  const auto inside = Inside();
  return host_->Start();
}

void ScratchServer::Add_Player(int id, const std::u16string& name, int team) {
  StandIn().world.Add_Player(id, name, team);
}

void ScratchServer::Add_Player(int id, const std::string& name, int team) {
  StandIn().world.Add_Player(id, name, team);
}

HostObject ScratchServer::Spawn(int id, Vector3 position, float facing) {
  const auto inside = Inside();
  return Spawn_Soldier(*host_, id, position, facing);
}

HostObject ScratchServer::Join(int id, const std::u16string& name, int team, Vector3 position,
                               float facing) {
  Add_Player(id, name, team);
  return Spawn(id, position, facing);
}

HostObject ScratchServer::Join(int id, const std::string& name, int team, Vector3 position,
                               float facing) {
  Add_Player(id, name, team);
  return Spawn(id, position, facing);
}

std::vector<CleanHostFinding> ScratchServer::Finish() {
  const auto inside = Inside();
  if (host_ != nullptr) host_->Unload();
  return Check_Clean_Host(Path());
}

std::unique_ptr<WorkingDirectory> ScratchServer::Inside() const {
  // Null means there is nothing to change: the process is already inside, or no folder was made.
  if (folder_.Entered() || Path().empty()) return nullptr;
  return std::make_unique<WorkingDirectory>(Path());
}

}  // namespace simhost
