/*
 * Builds a two-state graph in which one trigger leads from Idle to Once and the end of the clip
 * leads back.
 */
#include "game/level/one_shot_animation.h"

#include "engine/anim/animator.h"

namespace game {

void OneShotOnTrigger(engine::Animator& animator, std::vector<engine::SpritePtr> frames,
                      const std::string& trigger, float fps) {
  animator.AddState("Idle");
  auto& once = animator.AddState(
      "Once", engine::AnimationClip::FromSprites(trigger, std::move(frames), fps));
  once.clip.loop = false;
  animator.AddParameter(trigger, engine::AnimatorParameterType::Trigger);
  animator.AddTransition("Idle", "Once").When(engine::AnimatorConditionMode::If, trigger);
  // No condition is added, so the way back waits on the exit time alone.
  animator.AddTransition("Once", "Idle").hasExitTime = true;
}

}  // namespace game
