#include "game/ads/short_ad_provider.h"

#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/graphic_raycaster.h"
#include "game/ads/ad_counter.h"
#include "game/ads/ads_manager.h"
#include "game/audio/feedback_hooks.h"
#include "game/core/helper.h"
#include "game/core/missing_piece.h"
#include "game/core/save.h"
#include "game/level/goal_menu.h"
#include "game/level/ingame_canvas.h"

namespace game {

bool ShortAdProvider::removeAdvertising() {
  return Save::GetBool(RemoveAdvertisingKey);
}

void ShortAdProvider::Awake() {
  // Level play reaches the provider through the hooks, wherever the provider lives.
  AdTimeHooks::logTime = [](int ms) {
    if (ShortAdProvider* provider = Instance()) provider->LogTime(static_cast<float>(ms));
  };
  AdTimeHooks::logTimeWithoutAd = [](int ms) {
    if (ShortAdProvider* provider = Instance()) provider->LogTimeWithoutAd(static_cast<float>(ms));
  };
}

void ShortAdProvider::Start() {
  if (removeAdvertising()) return;
  platform::AdsService& ads = platform::Ads::Current();
  isReady = ads.IsReady(myPlacementID);
  ads.AddListener(this);
  listening = true;
  AdsManager::InitializeService(AdsManager::instance ? AdsManager::instance->AndroidGameID : "");
}

void ShortAdProvider::OnDestroy() {
  if (listening) platform::Ads::Current().RemoveListener(this);
  listening = false;
  if (Instance() == this) AdTimeHooks::ResetStaticsForTesting();
  Singleton::OnDestroy();
}

void ShortAdProvider::LogTime(float milli) {
  if (removeAdvertising()) return;
  timeCounter.AddTime(milli / 1000);
  const float threshold = Save::GetInt("WorldsCleared") > 0
                              ? playShortAdEveryXSecondsGametimeAfterWorld1
                              : playShortAdEveryXSecondsGametime;
  if (timeCounter.OlderThan(threshold)) InterstitialChance();
}

void ShortAdProvider::LogTimeWithoutAd(float milli) {
  if (removeAdvertising()) return;
  timeCounter.AddTime(milli / 1000);
}

void ShortAdProvider::InterstitialChance() {
  timeCounter.Reset();
  if (!isReady) {
    engine::Debug::Log("No Ad ready");
    return;
  }
  const float frequency = 1.0f / static_cast<float>(frequencyIAP);
  const bool promo = !Save::GetBool("PermanentCoinBoost") && engine::Random::value() < frequency;
  engine::Debug::Log("frequency: " + std::to_string(frequency));
  if (promo) {
    if (iapPromo) {
      iapPromo.Instantiate();
    } else {
      MissingPiece::Report("The promotion popup",
                           "no promotion is shown in place of an advertisement");
    }
    return;
  }
  isReady = false;
  showing = true;
  engine::Time::SetTimeScale(0);
  platform::Ads::Current().Show(myPlacementID);
  // The goal menu is about to open under the advertisement: its canvas ignores the pointer
  // until the advertisement is gone.
  if (engine::SceneObject* canvas = engine::SceneObject::Find("IngameCanvas")) {
    auto* ingame = canvas->GetComponent<IngameCanvas>();
    if (ingame && ingame->goalMenu) {
      graphicRaycaster =
          ingame->goalMenu->gameObject().GetComponentInParent<engine::GraphicRaycaster>();
    }
    if (graphicRaycaster) graphicRaycaster->SetEnabled(false);
  }
}

void ShortAdProvider::Resume() {
  showing = false;
  if (graphicRaycaster) {
    engine::Ref<engine::GraphicRaycaster> receiver = graphicRaycaster;
    // The click that closed the advertisement must not land on the goal menu under it.
    StartCoroutine(Helper::DoAfterFrame([receiver] {
      if (receiver) receiver->SetEnabled(true);
    }));
    graphicRaycaster.Reset();
  }
  engine::Time::SetTimeScale(1);
}

void ShortAdProvider::OnAdsReady(const std::string& placement) {
  if (placement == myPlacementID) isReady = true;
}

// Only the interstitial this provider showed is its business: a rewarded advertisement is
// counted by its own button (counting it here too would spend two of the day's advertisements
// on one), and resuming the game under a revive offer would let the level run on behind it.
void ShortAdProvider::OnAdsDidFinish(const std::string& placement, platform::ShowResult result) {
  if (placement != myPlacementID) return;
  engine::Debug::Log("Finished");
  if (AdCounter::instance) {
    AdCounter::instance->Increase();
  } else {
    MissingPiece::Report("AdCounter", "advertisements are not counted toward the daily limit");
  }
  if (result == platform::ShowResult::Failed) {
    engine::Debug::LogWarning("The ad did not finish due to an error.");
  }
  Resume();
  isReady = platform::Ads::Current().IsReady(myPlacementID);
}

void ShortAdProvider::OnAdsDidError(const std::string& message) {
  if (showing) Resume();
  engine::Debug::Log("Advertising error: " + message);
}

}  // namespace game
