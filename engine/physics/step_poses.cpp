#include "engine/physics/step_poses.h"

#include <cmath>

namespace engine {

std::optional<Pose2D> StepPoses::Drawn(const Pose2D& now, float fraction) const {
  if (!stepped || now != to || from == to) return std::nullopt;
  return Between(from, to, fraction);
}

Pose2D StepPoses::Between(const Pose2D& a, const Pose2D& b, float fraction) {
  const float t = Mathf::Clamp01(fraction);
  // Most moving bodies never turn (the character's rotation is frozen): no need to wrap.
  const float turn = a.rotation == b.rotation ? 0 : std::remainder(b.rotation - a.rotation, 360.0f);
  return {Vector3::Lerp(a.position, b.position, t), a.rotation + turn * t};
}

}  // namespace engine
