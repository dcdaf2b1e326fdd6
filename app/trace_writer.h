#pragma once

#include <fstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace game {
class Player;
}

namespace app {

// Writes one JSON line per fixed step with the character's state, after physics has moved it:
// {"time":1.24,"x":3.5,"y":1.02,"vx":8,"vy":-0.3,"speed":8,"direction":1,"grounded":true,
// "onWall":false,"dead":false}. `time` is game time in seconds. Steps without a character (the
// menu, a level still loading) write nothing. Add it after the physics system.
class TraceWriter : public engine::EngineSystem {
 public:
  explicit TraceWriter(const std::string& path);

  // False when the file could not be created; the run goes on without a trace.
  bool IsOpen() const { return out.is_open(); }
  void FixedStep(double dt) override;

  // The line for `player` at game time `time`.
  static std::string TraceLine(double time, const game::Player& player);

 private:
  game::Player* FindPlayer();

  std::ofstream out;
  engine::Ref<game::Player> player;
};

}  // namespace app
