#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace game {

class Player;
class Playerfactory;

// A live preview of the player as assembled now: a real character, rebuilt on every change of
// the look, standing at `spawn` with its trail showing until it is let go to run.
class PlayerPreshow : public engine::Component {
 public:
  static constexpr float kStandingTrailRate = 35;

  engine::Ref<Player> currentPlayer;
  engine::Ref<engine::SceneObject> spawn;
  // Seconds of real time after each rebuild until the preview runs; negative leaves the
  // release to UnFreezePlayer's caller.
  float unfreezeDelay = -1;
  // Seconds of real time between the taps that make the running preview jump; 0 for none.
  float jumpEvery = 0;

  void ShowPlayer();
  void UnFreezePlayer();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Jumps();
  engine::Ref<Playerfactory> factory;
  engine::EventToken token = 0;
  engine::Coroutine release;
};

}  // namespace game
