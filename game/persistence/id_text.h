#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace game {

class PlayGamesController;

// Shows the identity the save store is mirrored under, refreshed at every login and logout.
class IDText : public engine::Component {
 public:
  engine::Ref<engine::Text> text;  // scene settings

 protected:
  void Start() override;
  // The controller outlives the menu this text sits on: its lists must not keep calling it.
  void OnDestroy() override;

 private:
  void Refresh();

  engine::Ref<PlayGamesController> controller;
  engine::EventToken logInToken = 0;
  engine::EventToken logOutToken = 0;
};

}  // namespace game
