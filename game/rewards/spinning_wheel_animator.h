#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Animator;
class AudioSource;
class Button;
class SceneObject;
}  // namespace engine

namespace game {

class SpinningWheel;

// Turns the wheel: full speed for about a second, then slower every frame until it stops, with
// a tick of the pin at each segment that passes under it. Every wait and every frame time is
// real time, so the wheel turns the same whatever the time scale.
class SpinningWheelAnimator : public engine::Component {
 public:
  float speed = 0;  // degrees a second
  engine::Vector2 collectRewardPositionAnchorAtStart[2];
  bool inSpinningAnimation = false;
  engine::Ref<SpinningWheel> wheel;
  engine::Ref<engine::Button> collectReward;
  engine::Ref<engine::SceneObject> collectRewardPosition;
  engine::Ref<engine::Animator> collectRewardPositionAnimator;
  engine::Ref<engine::Animator> pinAnimator;
  engine::Ref<engine::SceneObject> shine;
  engine::Ref<engine::AudioSource> spinAudioSource;
  float collectRewardPositionWaitDuration = 1;  // seconds
  float startSpeed = 700;
  float slowFactor = 0.3f;
  float slowSetValue = 15;
  engine::Event<> OnSpinFinished;
  engine::Event<> OnCollectionFinished;

  void Spin();
  engine::Routine SpinSlower();
  engine::Routine CollectAnimation();
  bool InSpinningAnimation() const { return inSpinningAnimation; }
  // One frame's turn of `dt` seconds, with the pin's tick when a segment passes under it.
  void Turn(float dt);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Tick();
  engine::Coroutine slowing;
};

}  // namespace game
