/*
 * Runs one spin of the prize wheel from the first turn to the paid prize. Spin sets the speed and
 * starts SpinSlower, which only lowers `speed`, while Update hands each frame's time to Turn,
 * which rotates the wheel by it. When the wheel stands, the collect button appears and
 * OnSpinFinished fires. CollectAnimation then pays the winning segment's prize and clears
 * inSpinningAnimation, so that flag covers the wait for the player as well as the turning.
 */
#include "game/rewards/spinning_wheel_animator.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/feedback_hooks.h"
#include "game/rewards/i_spinning_wheel_reward.h"
#include "game/rewards/spinning_wheel.h"

namespace game {
namespace {

// Below this the wheel counts as stopped, in degrees a second.
constexpr float kStopSpeed = 0.5f;

}  // namespace

void SpinningWheelAnimator::Awake() {
  if (!collectRewardPosition) return;
  if (auto* rect = collectRewardPosition->GetComponent<engine::RectTransform>()) {
    // Kept so that SpinSlower can put these anchors back before each collection.
    collectRewardPositionAnchorAtStart[0] = rect->anchorMin;
    collectRewardPositionAnchorAtStart[1] = rect->anchorMax;
  }
}

void SpinningWheelAnimator::Spin() {
  speed = startSpeed;
  inSpinningAnimation = true;
  slowing = StartCoroutine(SpinSlower());
}

engine::Routine SpinningWheelAnimator::SpinSlower() {
  co_await engine::WaitForSecondsRealtime(engine::Random::Range(0.9f, 1.3f));
  while (speed > kStopSpeed) {
    co_await engine::WaitForEndOfFrame();
    const float dt = engine::Time::unscaledDeltaTime();
    // The share taken off shrinks with the speed, so the fixed part below is what ends the spin in
    // finite time. From 700 with a frame of 1/60 s: 696.5 here, then 696.25.
    speed = speed * (1 - slowFactor * dt);
    speed = speed - dt * slowSetValue;
  }
  // The last step can end just above zero or below it; an exact zero stops Update from turning the
  // wheel.
  speed = 0;
  co_await engine::WaitForSecondsRealtime(0.3f);
  if (shine) shine->SetActive(true);
  co_await engine::WaitForSecondsRealtime(0.3f);
  if (collectRewardPosition) {
    if (auto* rect = collectRewardPosition->GetComponent<engine::RectTransform>()) {
      rect->anchorMin = collectRewardPositionAnchorAtStart[0];
      rect->anchorMax = collectRewardPositionAnchorAtStart[1];
    }
  }
  if (collectReward) {
    collectReward->gameObject().SetActive(true);
    collectReward->SetInteractable(true);
  }
  OnSpinFinished.Invoke();
}

engine::Routine SpinningWheelAnimator::CollectAnimation() {
  if (collectRewardPositionAnimator) collectRewardPositionAnimator->SetTrigger("play");
  co_await engine::WaitForSecondsRealtime(collectRewardPositionWaitDuration);
  if (wheel) {
    // The prize is looked up only now, so the segments must keep their prizes and the wheel its
    // angle until here.
    if (ISpinningWheelReward* reward = wheel->WinningReward()) reward->GetReward();
  }
  if (collectReward) collectReward->gameObject().SetActive(false);
  if (shine) shine->SetActive(false);
  inSpinningAnimation = false;
  // Fired last, so subscribers already find the flag cleared and the button hidden.
  OnCollectionFinished.Invoke();
}

void SpinningWheelAnimator::Update() {
  if (inSpinningAnimation && speed > 0) Turn(engine::Time::unscaledDeltaTime());
}

void SpinningWheelAnimator::Turn(float dt) {
  if (!wheel || !wheel->wheel) return;
  const std::size_t segments = wheel->rectTransforms.size();
  engine::Transform& turned = wheel->wheel->transform;
  if (segments > 0) {
    const float seg = 360.0f / static_cast<float>(segments);
    float z = std::fmod(turned.localRotation(), 360.0f);
    // fmod keeps the sign and the wheel turns toward negative angles: -10 becomes 350.
    if (z < 0) z += 360;
    // The half segment moves the borders between the segments' centres: with 12 segments they lie
    // at 15, 45 and so on.
    const float b = seg * 0.5f + z;
    if (std::floor(b / seg) != std::floor((b + speed * dt) / seg)) Tick();
  }
  turned.SetLocalRotation(std::fmod(turned.localRotation() - speed * dt, 360.0f));
  // After the new rotation is set, since the layout follows it.
  wheel->PlaceSegments();
}

void SpinningWheelAnimator::Tick() {
  if (spinAudioSource) {
    spinAudioSource->Stop();
    spinAudioSource->loop = false;
    // Pitch falls with the speed: 3.4 at 700, about 0.6 near the stop.
    spinAudioSource->pitch = (speed + 200) / 250 - 0.2f;
    spinAudioSource->Play();
  }
  if (pinAnimator) {
    pinAnimator->SetTrigger("hit");
    pinAnimator->SetFloat("speed", (speed + 200) / 1000);
  }
  // A light tap under the finger for each segment that passes the pin.
  VibrationHooks::Vibrate("Button");
}

}  // namespace game
