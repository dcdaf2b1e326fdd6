/*
 * Passes the progress of one animator state to a callback, late in each frame.
 */
#include "game/rewards/animated_pose.h"

#include <algorithm>

#include "engine/anim/animator.h"

namespace game {

void AnimatedPose::LateUpdate() {
  if (!animator || !pose) return;
  const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
  const bool playing = info.IsName(state) && info.normalizedTime < 1;
  if (playing) {
    pose(std::clamp(info.normalizedTime, 0.0f, 1.0f));
  } else if (posing) {
    // `posing` still holds the previous frame's answer, so the closing 1 is sent once, also when
    // the animator leaves the state early.
    pose(1);
  }
  posing = playing;
}

}  // namespace game
