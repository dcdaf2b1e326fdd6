#include "game/elements/decor/heading_motion.h"

#include <cmath>
#include <string>

#include "engine/core/scene_object.h"
#include "game/elements/decor/heading_rand_anim.h"
#include "game/menus/v_button.h"

namespace game {
namespace {

constexpr float kPi = 3.14159265f;

// Scale and lift (interface units) of a state at `t`, 0 to 1 through it.
struct Pose {
  float scaleX = 1, scaleY = 1, lift = 0;
};

Pose PoseOf(const std::string& state, float t) {
  const float once = std::sin(t * kPi);  // up and back down
  const float fade = 1 - t;
  if (state == "small1") return {1 + 0.06f * once, 1 - 0.08f * once, 0};  // squash
  if (state == "small2") return {1 - 0.05f * once, 1 + 0.07f * once, 0};  // stretch
  if (state == "small3") return {1, 1, 40 * once};                        // hop
  if (state == "small4") return {1 + 0.04f * once, 1 + 0.04f * once, 0};  // swell
  const float bounces = std::abs(std::sin(t * kPi * (state == "big1" ? 3 : 4)));
  if (state == "big1")
    return {1 + 0.05f * bounces * fade, 1 - 0.05f * bounces * fade, 90 * bounces * fade};
  if (state == "big2") return {1 + 0.1f * bounces * fade, 1 + 0.1f * bounces * fade, 0};
  return {};
}

}  // namespace

void HeadingMotion::AddStates(engine::Animator& animator) {
  engine::AnimatorState& idle = animator.AddState("Idle");
  // What HeadingRandAnim locks taps for after a big animation is the idle state's time at
  // that moment: a short idle keeps that lock about as long as the animation itself.
  idle.length = kBigSeconds;
  idle.loop = false;
  const auto add = [&animator](const std::string& name, float seconds) {
    engine::AnimatorState& state = animator.AddState(name);
    state.length = seconds;
    state.loop = false;
    animator.AddParameter(name, engine::AnimatorParameterType::Trigger);
    animator.AddAnyStateTransition(name).When(engine::AnimatorConditionMode::If, name);
    animator.AddTransition(name, "Idle").ExitTime(1);
  };
  for (const char* small : {"small1", "small2", "small3", "small4"}) add(small, kSmallSeconds);
  for (const char* big : {"big1", "big2"}) add(big, kBigSeconds);
}

void HeadingMotion::Start() {
  if (rect) restPosition = rect->anchoredPosition;
}

void HeadingMotion::LateUpdate() {
  if (!animator || !rect) return;
  const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo();
  const Pose pose = PoseOf(state.name, std::fmin(state.normalizedTime, 1.0f));
  transform().SetLocalScale({pose.scaleX, pose.scaleY, 1});
  rect->anchoredPosition = {restPosition.x, restPosition.y + pose.lift};
}

void MakeHeadingTappable(engine::SceneObject& heading) {
  auto& animator = heading.AddComponent<engine::Animator>();
  HeadingMotion::AddStates(animator);
  auto& motion = heading.AddComponent<HeadingMotion>();
  motion.animator = animator;
  motion.rect = heading.GetComponent<engine::RectTransform>();
  auto& taps = heading.AddComponent<HeadingRandAnim>();
  taps.animator = animator;
  auto& button = heading.AddComponent<VButton>();
  // The heading keeps its look when pressed: the animation is the answer.
  button.colors.pressedColor = button.colors.highlightedColor = engine::Color::white();
  engine::Ref<HeadingRandAnim> self(taps);
  button.onClick.Subscribe([self] {
    if (self) self->RandomAnimation();
  });
}

}  // namespace game
