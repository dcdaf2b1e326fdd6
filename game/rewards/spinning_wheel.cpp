/*
 * Runs a prize wheel from filling its segments to showing the prize that was won. `spinnsLeft` and
 * the cooldown timer together decide which wheel is laid out and which buttons show. A round goes
 * from Play through the animator's spin to ShowCollectableReward, then through Collect to the end
 * of the collection, which refills the wheel. Spins are added by Start, by the cooldown's end and
 * by a watched ad. The winner is kept only as `rewardIndex`, so the segments must not be refilled
 * between the spin's end and the payout.
 */
#include "game/rewards/spinning_wheel.h"

#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/ad_counter.h"
#include "game/rewards/i_spinning_wheel_reward.h"
#include "game/rewards/persistent_timer.h"
#include "game/rewards/spinning_wheel_animator.h"
#include "game/rewards/spinning_wheel_coin_boost_reward.h"
#include "game/rewards/spinning_wheel_coin_reward.h"
#include "platform/analytics/analytics_service.h"

namespace game {
namespace {

// A prize is its segment's first child, where SetUpWheel puts it. The result is null for a segment
// that was left empty.
ISpinningWheelReward* PrizeOf(const engine::SceneObject& segment) {
  if (segment.childCount() == 0) return nullptr;
  return segment.GetChild(0).GetComponent<ISpinningWheelReward>();
}

// The shown copy of a prize carries the drawn value and label of the one it copies.
void CopyPrize(const ISpinningWheelReward& from, engine::SceneObject& to) {
  // Only these two kinds are copied; another kind of prize would show the values its template came
  // with.
  if (const auto* coins = dynamic_cast<const SpinningWheelCoinReward*>(&from)) {
    if (auto* copy = to.GetComponent<SpinningWheelCoinReward>()) {
      copy->amount = coins->amount;
      if (copy->text && coins->text) copy->text->text = coins->text->text;
    }
  } else if (const auto* boost = dynamic_cast<const SpinningWheelCoinBoostReward*>(&from)) {
    if (auto* copy = to.GetComponent<SpinningWheelCoinBoostReward>()) {
      copy->duration = boost->duration;
      if (copy->text && boost->text) copy->text->text = boost->text->text;
    }
  }
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void SpinningWheel::Awake() {
  SetTransformInCircle();
  if (wheelAnimator && wheelAnimator->collectReward) {
    wheelAnimator->collectReward->gameObject().SetActive(false);
  }
  // OnDestroy takes back only the ad counter's subscriptions. The callbacks on the animator and
  // the timer stay, so they hold this Ref and test it instead of using a bare `this`.
  engine::Ref<SpinningWheel> self(*this);
  if (wheelAnimator) {
    wheelAnimator->OnSpinFinished.Subscribe([self] {
      if (self) SetActive(self->backButton, true);
    });
  }
}

void SpinningWheel::Start() {
  CreateWheel();
  if (timer) timer->ShowTimerPanel();
  // The free spin: every wheel that starts while no cooldown runs brings one.
  if (!timer || !timer->active) spinnsLeft += 1;
  if (adButton) adButton->gameObject().SetActive(false);
  ActivateButtons();
  RefreshAdButtons();
  engine::Ref<SpinningWheel> self(*this);
  if (AdCounter::instance) {
    adCounterTokens.push_back(AdCounter::instance->countChanged.Subscribe([self] {
      if (self) self->RefreshAdButtons();
    }));
  }
  if (wheelAnimator) {
    wheelAnimator->OnSpinFinished.Subscribe([self] {
      if (self) self->ShowCollectableReward();
    });
    wheelAnimator->OnCollectionFinished.Subscribe([self] {
      if (!self) return;
      self->ActivateButtons();
      self->CreateWheel();
    });
  }
  if (timer) {
    timer->OnTimerFinished.Subscribe([self] {
      if (self) self->OnCooldownFinished();
    });
  }
  if (wheelAnimator) {
    wheelAnimator->OnCollectionFinished.Subscribe([self] {
      if (self) self->ShowTimerPanelWhenOutOfSpins();
    });
  }
}

void SpinningWheel::OnDestroy() {
  if (AdCounter::instance) {
    for (engine::EventToken token : adCounterTokens) {
      AdCounter::instance->countChanged.Unsubscribe(token);
    }
  }
  adCounterTokens.clear();
}

void SpinningWheel::RefreshAdButtons() {
  // Without an ad counter the answer is false, so both ad buttons stay disabled.
  const bool allowed = AdCounter::instance && AdCounter::instance->OneMoreAdAllowed();
  if (adButton) adButton->SetInteractable(allowed);
  if (adButtonOnPanel) adButtonOnPanel->SetInteractable(allowed);
}

void SpinningWheel::OnCooldownFinished() {
  spinnsLeft += 1;
  // In mid-animation the spin is only added to the count; the handlers of OnCollectionFinished
  // bring the buttons and the wheel up to date afterwards.
  if (wheelAnimator && wheelAnimator->InSpinningAnimation()) return;
  ActivateButtons();
  // With a single spin the timer is no longer active, so this lays out the free wheel. With more
  // spins in hand the wheel that already lies there is kept.
  if (spinnsLeft <= 1) CreateWheel();
}

// Play hides the panel for the spin, and this brings it back after the collection if no spin is
// left. ShowTimerPanel itself does nothing when the cooldown is not running.
void SpinningWheel::ShowTimerPanelWhenOutOfSpins() {
  if (spinnsLeft <= 0 && timer) timer->ShowTimerPanel();
}

void SpinningWheel::SetTransformInCircle() {
  const std::size_t n = rectTransforms.size();
  if (n == 0 || !wheel) return;
  const auto* rect = wheel->GetComponent<engine::RectTransform>();
  const float width = rect ? rect->Size().x : 0;
  // `distanceLerp` is the share of the half width: a wheel 600 wide with 0.5 puts the segments 150
  // from the centre.
  const float radius = width * distanceLerp * 0.5f;
  for (std::size_t i = 0; i < n; ++i) {
    if (!rectTransforms[i]) continue;
    // With 8 segments the first lies at 90 degrees, straight up, and the third at 180, on the
    // left. The same angle turns the segment, so each one faces outward alike.
    const float a = 360.0f / static_cast<float>(n) * static_cast<float>(i) + 90;
    const float radians = a * engine::Mathf::Deg2Rad;
    engine::Transform& t = rectTransforms[i]->transform;
    t.SetLocalPosition({std::cos(radians) * radius, std::sin(radians) * radius, 0});
    t.SetLocalRotation(a);
  }
  PlaceSegments();
}

void SpinningWheel::PlaceSegments() {
  if (!wheel) return;
  // In the wheel's own units: the rectangles' layout already carries the scale of the wheel and
  // of the card it lies on, which the world positions hold as well.
  const float radians = wheel->transform.localRotation() * engine::Mathf::Deg2Rad;
  const float c = std::cos(radians), s = std::sin(radians);
  for (const auto& segment : rectTransforms) {
    if (!segment) continue;
    auto* rect = segment->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    const engine::Vector3 at = segment->transform.localPosition();
    // A plain rotation by the wheel's angle: with the wheel at 90 degrees, a segment at (0, 100)
    // is placed at (-100, 0).
    rect->anchoredPosition = {at.x * c - at.y * s, at.x * s + at.y * c};
  }
}

void SpinningWheel::CreateWheel() {
  // The timer counts here as well as the spins, so a wheel laid out during the cooldown is premium
  // even with one spin or none in hand.
  if ((timer && timer->active) || spinnsLeft > 1) {
    SetPremiumWheel();
  } else {
    SetFreeWheel();
  }
}

void SpinningWheel::SetFreeWheel() {
  SetUpWheel(configWheelFree, false);
}

void SpinningWheel::SetPremiumWheel() {
  SetUpWheel(configWheelPremium, true);
}

// Deals the characters of `config` over the segments. Each draw removes its character from the
// copy, so the string fixes how many prizes of each kind there are and chance only decides where
// they lie: "0011" on four segments gives two of each in random places.
void SpinningWheel::SetUpWheel(const std::string& config, bool isPremium) {
  premium = isPremium;
  std::string left = config;
  for (const auto& segment : rectTransforms) {
    if (!segment) continue;
    // Removed at once and not later, because PrizeOf reads the first child and would otherwise
    // still find the old prize in front of the new one.
    if (segment->childCount() > 0) engine::SceneObject::DestroyImmediate(&segment->GetChild(0));
    if (left.empty()) {
      // One character per segment is the rule; a short string leaves the rest empty.
      engine::Debug::LogWarning("The wheel configuration \"" + config +
                                "\" has fewer characters than the wheel has segments");
      continue;
    }
    const auto index =
        static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(left.size())));
    const char id = left[index];
    left.erase(index, 1);
    const engine::Template* prize = id == '0'   ? &rewardTemplate0
                                    : id == '1' ? &rewardTemplate1
                                                : nullptr;
    // The character has already been taken from the copy, so an unknown id or an unset template
    // costs its segment the prize and leaves the other segments' draws intact.
    if (!prize || !*prize) {
      engine::Debug::LogWarning(std::string("ID: ") + id +
                                " does not exist in wheel configuration");
      continue;
    }
    engine::SceneObject& made = prize->Instantiate(segment.get());
    if (auto* reward = made.GetComponent<ISpinningWheelReward>()) reward->ConfigureReward(premium);
  }
  OnWheelSetUp.Invoke();
}

void SpinningWheel::ActivateButtons() {
  SetActive(playButton, spinnsLeft > 0);
  SetActive(panelAdButton, spinnsLeft <= 0);
  if (spinnsLeft > 0 && adButton) adButton->gameObject().SetActive(false);
}

void SpinningWheel::Play() {
  if (spinnsLeft <= 0) {
    engine::Debug::LogError("no spinns left - Play Button still showing");
    return;
  }
  SetActive(backButton, false);
  spinnsLeft -= 1;
  // The cooldown begins when the last spin is used.
  if (timer && !timer->active && spinnsLeft <= 0) timer->StartTimer();
  // Has to follow StartTimer, whose check shows the panel straight away; hidden any earlier, it
  // would be visible during the spin.
  if (timer) timer->HideTimerPanel();
  SetActive(playButton, false);
  if (wheelAnimator) wheelAnimator->Spin();
  timesSpinnedInRow += 1;
  platform::Analytics::Current().CustomEvent(
      "SpinWheel", {{"Type", premium ? "premium" : "free"}, {"Row", timesSpinnedInRow}});
}

// The extra spin leaves the cooldown running and the wheel as it was laid out; only the panel
// gives way to the play button.
void SpinningWheel::OnWatchFinishedSuccessful() {
  spinnsLeft += 1;
  if (timer) timer->HideTimerPanel();
  ActivateButtons();
}

void SpinningWheel::Collect() {
  if (!wheelAnimator) return;
  // A second tap while the prize is on its way must not pay it twice.
  if (wheelAnimator->collectReward) wheelAnimator->collectReward->SetInteractable(false);
  StartCoroutine(wheelAnimator->CollectAnimation());
}

void SpinningWheel::ShowCollectableReward() {
  rewardIndex = 0;
  float best = 0;
  // World positions can be negative for every segment, so the first one found is taken whatever
  // its x, and the starting 0 of `best` is not compared with it.
  bool found = false;
  for (std::size_t i = 0; i < rectTransforms.size(); ++i) {
    if (!rectTransforms[i]) continue;
    const float x = rectTransforms[i]->transform.position().x;
    // The segment furthest to the right wins. The comparison is strict, so a tie keeps the lower
    // index: x values of 2, 5 and 5 choose index 1.
    if (!found || x > best) {
      best = x;
      rewardIndex = static_cast<int>(i);
      found = true;
    }
  }
  if (!wheelAnimator || !wheelAnimator->collectRewardPosition) return;
  engine::SceneObject& shownAt = *wheelAnimator->collectRewardPosition;
  while (shownAt.childCount() > 0) engine::SceneObject::DestroyImmediate(&shownAt.GetChild(0));
  if (!found) return;
  const engine::SceneObject& segment = *rectTransforms[static_cast<std::size_t>(rewardIndex)];
  const ISpinningWheelReward* won = PrizeOf(segment);
  if (!won || segment.childCount() == 0) return;
  // The reward interface has no tie to Component, so this casts across to the object's component
  // side to reach its scene object.
  const auto* wonObject = dynamic_cast<const engine::Component*>(won);
  const std::string& kind = wonObject->gameObject().name;
  // Prizes are told apart by object name, which needs Instantiate to keep the template's name. Any
  // other name falls back to the first template.
  const engine::Template& prize =
      kind == rewardTemplate1.Name() ? rewardTemplate1 : rewardTemplate0;
  engine::SceneObject& copy = prize.Instantiate(&shownAt);
  // The new copy has not been through ConfigureReward, and calling that here would draw a
  // different prize from the one on the segment.
  CopyPrize(*won, copy);
}

// Looks the prize up afresh on each call, so it is the won one only from ShowCollectableReward
// until the wheel is refilled. Callers must expect null for an index out of range, a missing
// segment or an empty one.
ISpinningWheelReward* SpinningWheel::WinningReward() const {
  if (rewardIndex < 0 || static_cast<std::size_t>(rewardIndex) >= rectTransforms.size()) {
    return nullptr;
  }
  const auto& segment = rectTransforms[static_cast<std::size_t>(rewardIndex)];
  return segment ? PrizeOf(*segment) : nullptr;
}

}  // namespace game
