#pragma once

#include <functional>

#include "engine/core/component.h"

namespace game {

// The menu's question "easy or hard?" before a level starts.
class PlayModePopup : public engine::Component {
 public:
  void AskForMode(std::function<void()> callback_);
  void PlayEasy();
  void PlayHard();

  std::function<void()> callback;
};

}  // namespace game
