#pragma once

#include <optional>

#include "engine/core/math.h"

namespace engine {

// Where a body is in the world: position and rotation (degrees, counter-clockwise).
struct Pose2D {
  Vector3 position;
  float rotation = 0;
  constexpr bool operator==(const Pose2D&) const = default;
};

// Where a body that moves on the physics steps is drawn between them. The steps come every
// 0.02 s of game time and frames at the screen's own rate: drawn where the last step left it, a
// body at 60 frames a second would stand still on one frame in six. Drawn between the poses
// before and after the last step, by how far game time has run past it, it moves the same
// distance on every frame at any frame rate; the picture runs at most one step behind the game,
// and the game itself never sees the drawn pose.
class StepPoses {
 public:
  // Around each fixed step: the pose as the step found it and as it left it. Everything that
  // moves the body from the one to the other (its FixedUpdate, the physics, the contacts) is
  // motion; a move outside the steps is a jump.
  // A body that joins in the middle of a step has no pose from before it and starts at rest.
  void BeginStep(const Pose2D& now) {
    from = now;
    begun = true;
  }
  void EndStep(const Pose2D& now) {
    if (!begun) from = now;
    to = now;
    stepped = true;
    begun = false;
  }
  // The body left the physics world; the next step starts afresh.
  void Forget() { stepped = begun = false; }

  // The pose to draw at `fraction` (0: the last step, 1: the next) when it differs from `now`.
  // Nothing while the body stands where it is to be drawn: it has not stepped yet, did not move
  // on the last step, or code moved it since the step (a respawn is drawn as the jump it is,
  // not as a glide across the level).
  std::optional<Pose2D> Drawn(const Pose2D& now, float fraction) const;

  // `fraction` of the way from `a` to `b`, turning the shorter way round.
  static Pose2D Between(const Pose2D& a, const Pose2D& b, float fraction);

 private:
  Pose2D from;
  Pose2D to;
  bool stepped = false;
  bool begun = false;
};

}  // namespace engine
