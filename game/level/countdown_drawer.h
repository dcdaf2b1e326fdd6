#pragma once

#include <functional>

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Animator;
}

namespace game {

class CountdownLabel;

// The countdown before every attempt. It counts real time, since it also runs after a pause, and
// releases the run a little before its animation ends, while the start signal still shows.
class CountdownDrawer : public engine::Component {
 public:
  // Only its length is read.
  engine::AnimationClip countdownAnimation;
  engine::Ref<engine::Animator> countdownAnimator;
  // The numbers shown, kept in step with the countdown's pace.
  engine::Ref<CountdownLabel> label;
  // Seconds before the end of the clip at which the run is released.
  float animationCutoff = 0.5f;
  engine::Coroutine activeRoutine;

  // A new countdown replaces a running one; the old action is never called. `pace` is how many
  // times faster than its clip the countdown runs (a retry's is quicker than a level's first).
  void StartCountdown(std::function<void()> a, float pace = 1);

 private:
  engine::Routine Countdown(std::function<void()> a, float pace);
  engine::Routine Close(float pace);
};

}  // namespace game
