#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Image;
}

namespace game {

class AdButton;

// The revive offer after a death: a rewarded advertisement for another go, standing for
// `askTime` seconds of real time (the game stands still under it) with a running-out bar.
class GhostMenu : public engine::Component {
 public:
  engine::Event<> OnNoRevive;
  engine::Event<> OnRevive;
  engine::Ref<engine::Image> fillImage;
  engine::Ref<AdButton> adButton;
  float askTime = 2;
  float currentAskTime = 0;
  float timeScale = 1;

  // A rewarded advertisement is ready and today's limit allows one more.
  bool IsAdReady() const;
  void Show();
  // The advertisement began: the offer no longer runs out underneath it.
  void AdStarted();
  void Revive();
  void NoRevive();
  void Activate();
  void Deactivate();

 protected:
  void Update() override;

 private:
  engine::Routine AskCountdown();
  engine::Coroutine askRoutine;
  bool asking = false;
};

}  // namespace game
