/*
 * Builds the pile's two-state animator and moves a coin by the progress of the bonus state. The
 * height is computed afresh from that progress in each Update, so a dropped frame does not shift
 * the path; only the resting place read in Start is remembered.
 */
#include "game/rewards/farm_bonus_coin.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace game {

void FarmBonusCoin::AddStates(engine::Animator& pileAnimator, float seconds) {
  pileAnimator.AddParameter("trigger", engine::AnimatorParameterType::Trigger);
  pileAnimator.AddState("Idle").loop = false;
  engine::AnimatorState& bonus = pileAnimator.AddState(BonusState);
  bonus.length = seconds;
  bonus.loop = false;
  // The trigger's name must match the one that CoinFarmIdle::AnimateCoins sets.
  pileAnimator.AddTransition("Idle", BonusState).When(engine::AnimatorConditionMode::If, "trigger");
  pileAnimator.AddTransition(BonusState, "Idle").ExitTime(1);
}

void FarmBonusCoin::Start() {
  if (coin) {
    restingPlace = coin->anchoredPosition;
    coin->gameObject().SetActive(false);
  }
}

void FarmBonusCoin::Update() {
  if (!animator || !coin) return;
  const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo();
  const bool dropping = state.IsName(BonusState) && state.normalizedTime < 1;
  if (coin->gameObject().activeSelf() != dropping) coin->gameObject().SetActive(dropping);
  if (!dropping) return;
  // Falls for the first 60 % of the state under a gravity-like ease, then one small bounce.
  const float t = std::clamp(state.normalizedTime, 0.0f, 1.0f);
  // With a dropHeight of 260, t = 0.3 gives a height of 195 and t = 0.6 gives 0; the bounce then
  // peaks at 31.2 at t = 0.8 and is back at 0 when t is 1.
  float height = 0;
  if (t < 0.6f) {
    const float fall = t / 0.6f;
    height = dropHeight * (1 - fall * fall);
  } else {
    const float bounce = (t - 0.6f) / 0.4f;
    height = dropHeight * 0.12f * std::sin(bounce * 3.14159265f);
  }
  coin->anchoredPosition = {restingPlace.x, restingPlace.y + height};
}

}  // namespace game
