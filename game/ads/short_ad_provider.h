#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/template.h"
#include "game/core/singleton.h"
#include "game/rewards/time_counter.h"
#include "platform/ads/ads_service.h"

namespace engine {
class GraphicRaycaster;
}

namespace game {

// Shows an interstitial advertisement at a goal once enough play time has gone by, and now and
// then the promotion of the shop's real-money offers in its place; never once the player has
// bought the removal of advertisements.
class ShortAdProvider : public Singleton<ShortAdProvider>, public platform::AdsListener {
 public:
  std::string myPlacementID;
  bool isReady = false;
  TimeCounter timeCounter;
  float playShortAdEveryXSecondsGametime = 120;
  float playShortAdEveryXSecondsGametimeAfterWorld1 = 120;
  // One interstitial chance in this many becomes the promotion.
  int frequencyIAP = 8;
  engine::Template iapPromo;
  // The goal menu's pointer input, off while an interstitial stands.
  engine::Ref<engine::GraphicRaycaster> graphicRaycaster;

  static constexpr const char* RemoveAdvertisingKey = "RemoveAdvertising";
  static bool removeAdvertising();

  // Play time of a finished level, in milliseconds; may show an interstitial.
  void LogTime(float milli);
  // Play time of an attempt that ended otherwise.
  void LogTimeWithoutAd(float milli);

  void OnAdsReady(const std::string& placement) override;
  void OnAdsDidStart(const std::string&) override {}
  void OnAdsDidFinish(const std::string& placement, platform::ShowResult result) override;
  void OnAdsDidError(const std::string& message) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void InterstitialChance();
  void Resume();
  bool listening = false;
  // An interstitial of this provider stands over the paused game.
  bool showing = false;
};

}  // namespace game
