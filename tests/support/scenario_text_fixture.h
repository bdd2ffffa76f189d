// Pieces of scenario text the match tests put together: a player's table and
// an event's, written as a scenario file has them.
#pragma once

#include <string>

namespace scenario_text_fixture {

// One [[player]] table in four lines: name, team and position.
inline std::string Player(const std::string& name, int team,
                          const std::string& position = "0, 0, 0") {
  return "[[player]]\nname = \"" + name + "\"\nteam = " + std::to_string(team) + "\nposition = [" +
         position + "]\n";
}

// Kestrel (team 0, at the origin) and Orrin (team 1, 500 away): two players
// far enough apart to be idle on their own; eight lines.
inline std::string Kestrel_And_Orrin() {
  return Player("Kestrel", 0) + Player("Orrin", 1, "500, 0, 0");
}

// One [[event]] in three lines plus its actions.
inline std::string At(double at, const std::string& player, const std::string& actions) {
  return "[[event]]\nat = " + std::to_string(at) + "\nplayer = \"" + player + "\"\n" + actions;
}

// A [host] table in two lines that asks for the stand-in's own signatures at
// the placeholder addresses: every binding bound, the full model (a scenario
// without [host] gets a real server's code there).
inline std::string Signature_Host() { return "[host]\nlayout = \"signature\"\n"; }

}  // namespace scenario_text_fixture
