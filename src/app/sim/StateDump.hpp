#pragma once
// The state of a running scene as one JSON object: the frame, the run
// switch, the character, every active cube, the fight (boss, combo, skill,
// shield, spikes), the buttons on screen, the coins and, on the level map, the
// map. Numbers are rounded to three
// decimals; parts of the game that are not built yet are left out.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Grid.hpp"
#include "platform/scene/World.hpp"
#include "player/RayRode.hpp"

namespace eng {
class Button;
}

class StateDump {
 public:
  // The state; takes the debug messages written since the last call into "log".
  static nlohmann::ordered_json State(eng::World& w);
  static std::string Line(eng::World& w) {
    return State(w).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  }

  // The buttons a player sees and could press: active, enabled and
  // interactable on an active canvas, their middle on the screen, in drawing
  // order (the last on top).
  static std::vector<eng::Button*> VisibleButtons(eng::World& w);

  // Every object's name, active flag and exact local placement, the clock and
  // the random source, hashed: two runs with the same fingerprint agree to the
  // last bit where the rounded state cannot tell.
  static std::string Fingerprint(eng::World& w);
  static double Round3(double v);
  static const char* StateName(CubeState s);
  static const char* KindName(COLOR_TYPE k);
  static const char* DirName(RayRode::DirNextEnmu d);
};
