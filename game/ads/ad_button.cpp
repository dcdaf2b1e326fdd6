/*
 * Ties one button to one rewarded placement. Start finds the button and the reward on the same
 * scene object, then listens to both the click and the advertising service. A press only asks the
 * service to show; everything after that arrives through the On... callbacks. A finish is first
 * counted toward the day, then pays the reward or reports a failure, and last the button's state
 * is worked out again.
 */
#include "game/ads/ad_button.h"

#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/ads/ad_counter.h"
#include "game/ads/ads_manager.h"
#include "game/ads/i_reward.h"
#include "game/core/missing_piece.h"
#include "game/services/achievement.h"

namespace game {
namespace {

bool OneMoreAllowed() {
  if (AdCounter::instance) return AdCounter::instance->OneMoreAdAllowed();
  MissingPiece::Report("AdCounter", "rewarded advertisements have no daily limit");
  return true;
}

}  // namespace

void AdButton::Start() {
  if (!myButton) myButton = gameObject().GetComponent<engine::Button>();
  if (!coinRewardAnimation) coinRewardAnimation = gameObject().GetComponent<IReward>();
  Refresh();
  if (myButton) myButton->onClick.Subscribe([this] { ShowRewardedVideo(); });
  platform::Ads::Current().AddListener(this);
  listening = true;
  // Comes after AddListener, so news of readiness that the initialisation brings already finds
  // this button listening.
  AdsManager::InitializeService(AdsManager::instance ? AdsManager::instance->AndroidGameID : "");
}

void AdButton::OnDestroy() {
  // Start may never have run, and then there is no registration to take back.
  if (listening) platform::Ads::Current().RemoveListener(this);
  listening = false;
}

bool AdButton::IsAdReady() const {
  return platform::Ads::Current().IsReady(myPlacementID) && OneMoreAllowed();
}

void AdButton::ShowRewardedVideo() {
  platform::Ads::Current().Show(myPlacementID);
}

void AdButton::Refresh() {
  if (myButton) myButton->SetInteractable(IsAdReady());
}

void AdButton::OnAdsReady(const std::string& placement) {
  // Readiness only ever enables: a button already off for the day stays off.
  if (placement == myPlacementID && OneMoreAllowed() && myButton) myButton->SetInteractable(true);
}

void AdButton::OnAdsDidStart(const std::string& placement) {
  if (placement == myPlacementID) OnAdStart.Invoke();
}

void AdButton::OnAdsDidFinish(const std::string& placement, platform::ShowResult result) {
  // The service tells its listeners about other placements too; without this test a foreign
  // advertisement would count and pay here.
  if (placement != myPlacementID) return;
  // Watched or not, it counts toward the day's limit.
  if (AdCounter::instance) {
    AdCounter::instance->Increase();
  } else {
    MissingPiece::Report("AdCounter", "rewarded advertisements have no daily limit");
  }
  switch (result) {
    case platform::ShowResult::Failed:
      engine::Debug::LogWarning("The ad did not finish due to an error.");
      AdFailed.Invoke();
      break;
    case platform::ShowResult::Skipped:
      engine::Debug::Log("The Ad got skipped");
      AdFailed.Invoke();
      break;
    case platform::ShowResult::Finished:
      if (Achievement::instance) Achievement::instance->Ads_are_Nuts.IncreaseValue(1);
      if (coinRewardAnimation) {
        StartCoroutine(coinRewardAnimation->Reward());
      } else {
        MissingPiece::Report("The reward of " + gameObject().name,
                             "a watched advertisement pays nothing");
      }
      break;
  }
  // Must follow the count: with a limit of 25 and 24 already counted, this finish makes 25 and the
  // button goes off here.
  Refresh();
}

// An error names no placement, so AdFailed fires whichever advertisement it concerned.
void AdButton::OnAdsDidError(const std::string& message) {
  engine::Debug::Log("Advertising error: " + message);
  AdFailed.Invoke();
}

}  // namespace game
