/*
 * Builds a set of sparkles under a character and plays them in rotation. Build fills coinAnimators
 * and spriteRenderers in step, and Play uses one index for both, so trigger, tint and sorting
 * order reach the same sparkle. A sparkle rests in its empty Idle state until its turn.
 */
#include "game/elements/collectables/coin_animation.h"

#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/core/scene_object.h"
#include "game/core/asset_path.h"

namespace game {

namespace {

constexpr float kSparklePixelsPerUnit = 64;
constexpr float kBurstHeight = 0.8f;  // above the character's centre

engine::Animator& BuildSparkle(engine::SceneObject& parent, int index,
                               const engine::AnimationClip& clip) {
  engine::SceneObject& o = engine::SceneObject::Create("Sparkle" + std::to_string(index), &parent);
  o.transform.SetLocalPosition(engine::Vector3{0, kBurstHeight, 0});
  o.AddComponent<engine::SpriteRenderer>();
  auto& animator = o.AddComponent<engine::Animator>();
  // Idle shows nothing; the trigger plays the sparkle once and goes back to idle.
  animator.AddState("Idle").loop = false;
  animator.AddState("Collect", clip);
  animator.AddParameter("collectCoin", engine::AnimatorParameterType::Trigger);
  // A sparkle still playing when its turn comes again starts over. Three frames at 18 per second
  // last about 0.17 s, so with four sparkles this takes a fifth coin within that time.
  animator.AddAnyStateTransition("Collect")
      .When(engine::AnimatorConditionMode::If, "collectCoin")
      .canTransitionToSelf = true;
  animator.AddTransition("Collect", "Idle").ExitTime(1);
  return animator;
}

}  // namespace

void CoinAnimation::Play(engine::Color c) {
  if (coinAnimators.empty()) return;
  // With four animators, bursts 0 to 3 use each one once and burst 4 returns to the first.
  const std::size_t i = static_cast<std::size_t>(coinCounter) % coinAnimators.size();
  coinCounter += 1;
  if (coinAnimators[i]) coinAnimators[i]->SetTrigger("collectCoin");
  if (i < spriteRenderers.size() && spriteRenderers[i]) {
    // The counter has already advanced: the first burst gets 1 - 1000 = -999, the next -998, and
    // so on upwards.
    spriteRenderers[i]->sortingOrder = coinCounter - 1000;
    spriteRenderers[i]->color = c;
  }
}

CoinAnimation& CoinAnimation::Build(engine::SceneObject& character, int count) {
  engine::SceneObject& holder = engine::SceneObject::Create("CoinAnimation", &character);
  auto& anim = holder.AddComponent<CoinAnimation>();
  engine::AnimationClip clip = engine::AnimationClip::FromSprites(
      "collect", LoadArtFrames("art/elements/coin/sparkle_", 3, kSparklePixelsPerUnit), 18, false);
  for (int n = 0; n < count; ++n) {
    engine::Animator& animator = BuildSparkle(holder, n, clip);
    anim.coinAnimators.emplace_back(&animator);
    anim.spriteRenderers.emplace_back(animator.GetComponent<engine::SpriteRenderer>());
  }
  return anim;
}

}  // namespace game
