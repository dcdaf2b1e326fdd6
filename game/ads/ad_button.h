#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "platform/ads/ads_service.h"

namespace engine {
class Button;
}

namespace game {

class IReward;

// A button that shows a rewarded advertisement of its placement and, when it was watched to
// the end, runs the reward on its own scene object. Pressable only while the placement is
// ready and today's limit allows one more.
class AdButton : public engine::Component, public platform::AdsListener {
 public:
  std::string myPlacementID;
  engine::Ref<engine::Button> myButton;
  // The reward on the same scene object.
  IReward* coinRewardAnimation = nullptr;
  engine::Event<> AdFailed;
  engine::Event<> OnAdStart;

  void ShowRewardedVideo();
  bool IsAdReady() const;

  void OnAdsReady(const std::string& placement) override;
  void OnAdsDidStart(const std::string& placement) override;
  void OnAdsDidFinish(const std::string& placement, platform::ShowResult result) override;
  void OnAdsDidError(const std::string& message) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Refresh();
  bool listening = false;
};

}  // namespace game
