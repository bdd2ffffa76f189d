// The game world of one match as the scenario builds it and its steps change
// it: the bases and their buildings, the vehicles, the map's name, and each
// player's ID, soldier, position, facing, score and shots. Every change goes through the stand-in
// host's world and game events, so the plug-in sees it as it would on a server.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "simhost/host.h"
#include "tools/stillmark-host/match/match_output.h"
#include "tools/stillmark-host/match/scenario.h"
#include "tools/stillmark-host/stand_in_names.h"

namespace stillmark_host::match {

class MatchGame {
 public:
  MatchGame(Host& host, const Scenario& scenario);

  // The buildings and vehicles that stand when the match begins, each
  // announced to the plug-in as the host creates it.
  void Build_World(MatchOutput& output);

  // What the step does, in words, from the state before it.
  std::string Describe(const TimelineEvent& step) const;
  // Makes the step happen.
  void Apply(const TimelineEvent& step);

 private:
  struct PlayerRun {
    int id = 0;  // the player ID of the last join
    HostObject soldier = nullptr;
    std::optional<size_t> vehicle;
    Vector3 position{};
    float facing = 0.0f;
    float score = 0.0f;
    int shots = 0;
  };

  Vector3 Moved(const TimelineEvent& step) const;
  float Turned(const TimelineEvent& step) const;
  float Scored(const TimelineEvent& step) const;
  void Join(const TimelineEvent& step);
  void Spawn(size_t player, Vector3 position);
  void Move(size_t player, Vector3 position);
  void Get_Out(size_t player);
  void Take_Out_Of_Game(size_t player);

  Host& host_;
  const Scenario& scenario_;
  std::vector<PlayerRun> players_;
  std::vector<HostObject> vehicles_;
  std::vector<Vector3> vehicle_positions_;
  std::vector<std::vector<HostObject>> buildings_;  // per team, per building
};

}  // namespace stillmark_host::match
