/*
 * Turns the character's state into one line of JSON per fixed step and writes it to a file that is
 * emptied when the writer is built. Each step gets the character through a cached reference,
 * formats it with a static function that touches no stream, then writes the line. A file that did
 * not open or a missing character ends the step early.
 */
#include "app/trace_writer.h"

#include <cstdio>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/player/player.h"
#include "game/player/speedmanager.h"

namespace app {
namespace {

// Five significant digits keep the lines short: 123.456 becomes 123.46 and 8.0 becomes 8.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.5g", value);
  return text;
}

const char* Flag(bool value) {
  return value ? "true" : "false";
}

}  // namespace

TraceWriter::TraceWriter(const std::string& path) : out(path, std::ios::trunc) {}

void TraceWriter::FixedStep(double) {
  if (!out.is_open()) return;
  if (game::Player* found = FindPlayer()) {
    out << TraceLine(engine::Time::fixedTimeAsDouble(), *found) << '\n';
  }
}

std::string TraceWriter::TraceLine(double time, const game::Player& p) {
  // A character without a body or speed manager still gives a full line, with zeros in those
  // fields.
  const engine::Vector2 position = p.rigidbody ? p.rigidbody->position() : engine::Vector2{};
  const engine::Vector2 velocity = p.rigidbody ? p.rigidbody->velocity() : engine::Vector2{};
  const game::Speedmanager* speed = p.speedManager.get();
  return "{\"time\":" + Number(time) + ",\"x\":" + Number(position.x) +
         ",\"y\":" + Number(position.y) + ",\"vx\":" + Number(velocity.x) +
         ",\"vy\":" + Number(velocity.y) + ",\"speed\":" + Number(speed ? speed->speed : 0) +
         ",\"direction\":" + std::to_string(speed ? speed->direction : 0) +
         ",\"grounded\":" + Flag(p.grounded) + ",\"onWall\":" + Flag(p.onWall) +
         ",\"dead\":" + Flag(p.dead) + "}";
}

game::Player* TraceWriter::FindPlayer() {
  // The character is made once per world scene; look it up again only when it went away.
  if (!player) {
    engine::SceneObject* object = engine::SceneObject::Find("Player");
    player = object ? object->GetComponent<game::Player>() : nullptr;
  }
  return player.get();
}

}  // namespace app
