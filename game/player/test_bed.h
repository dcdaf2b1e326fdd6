#pragma once

#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace game {

// A movement test bed built in code, for headless tests, replays and tuning: from left to
// right a wall, flat ground, a gap, more ground with a ledge (a step up), a slope down and a
// wall. Its ground top is at height 0. All pieces are children of one root named "TestBed".
struct TestBed {
  static constexpr float kGroundTop = 0;
  static constexpr float kLeftWallX = -10;  // inner face
  static constexpr float kGapStart = 20;
  static constexpr float kGapEnd = 26;
  static constexpr float kLedgeStart = 30;  // the step's left face
  static constexpr float kLedgeEnd = 36;
  static constexpr float kLedgeHeight = 1;
  static constexpr float kSlopeStart = 36;  // from the ledge's top down to the ground
  static constexpr float kSlopeEnd = 40;
  static constexpr float kRightWallX = 50;  // inner face
  static constexpr float kWallHeight = 8;
  // Where a character starts: over the ground, clear of the left wall.
  static constexpr engine::Vector2 kSpawn{0, 2};

  // Builds the bed under `parent` (or as a root) and returns its root.
  static engine::SceneObject& Build(engine::SceneObject* parent = nullptr);
  // A solid box by its edges, under `parent`.
  static engine::SceneObject& Block(engine::SceneObject& parent, const char* name, float left,
                                    float right, float bottom, float top);
};

}  // namespace game
