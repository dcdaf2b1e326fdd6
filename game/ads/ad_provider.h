#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "platform/ads/ads_service.h"

namespace game {

// A plain advertisement bound to scene controls: shows its placement and reports how the
// advertisement ended. It takes the finish of any placement as its own.
class AdProvider : public engine::Component, public platform::AdsListener {
 public:
  std::string myPlacementID;
  // The advertising game identifier this component initialises the service with; the start-up
  // sets it from the advertising settings.
  static inline std::string gameId;
  bool isReady = false;
  engine::Event<> onAdsFinish;
  engine::Event<> onAdsFail;

  void ShowAd();

  void OnAdsReady(const std::string& placement) override;
  void OnAdsDidStart(const std::string&) override {}
  void OnAdsDidFinish(const std::string& placement, platform::ShowResult result) override;
  void OnAdsDidError(const std::string& message) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool listening = false;
};

}  // namespace game
