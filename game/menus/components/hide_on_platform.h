#pragma once

#include <vector>

#include "engine/core/component.h"
#include "game/menus/components/runtime_platform.h"

namespace game {

// Hides what makes no sense on some platforms (a store button where there is no store).
class HideOnPlatform : public engine::Component {
 public:
  std::vector<RuntimePlatform> platformsToHide;

 protected:
  void OnEnable() override;
};

}  // namespace game
