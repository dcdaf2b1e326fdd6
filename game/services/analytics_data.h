#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "platform/analytics/analytics_service.h"

namespace game {

// What analytics events report about the running game: the active scene's name and a smoothed
// frame rate. Lives on the analytics object, which stays off until the player has consented.
class AnalyticsData : public engine::Component {
 public:
  // Seconds of real time per frame, smoothed over about ten frames.
  float deltaTime = 0;
  // Frames per second from deltaTime; -1 until a frame has been measured.
  int fps = -1;

  // The active scene's name, or "" while no scene is active.
  std::string scene() const;

  // The one that events read: the first that was switched on; empty until then.
  static inline engine::Ref<AnalyticsData> instance;
  static void ResetStaticsForTesting() { instance.Reset(); }

  // Adds "fps" and "scene" to an event's parameters once a frame has been measured.
  static void AppendTo(platform::AnalyticsParameters& parameters);

 protected:
  void OnEnable() override;
  void Update() override;
};

}  // namespace game
