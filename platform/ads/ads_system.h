#pragma once

#include "engine/core/engine.h"
#include "platform/ads/ads_service.h"

namespace platform {

// Gives the advertising service its frame: placements load and notifications arrive here, at
// the start of the frame before any component runs.
class AdsSystem : public engine::EngineSystem {
 public:
  void BeginFrame() override { Ads::Current().Update(); }
};

}  // namespace platform
