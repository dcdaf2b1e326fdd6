#pragma once

#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace game {

// Shows the store icon of the platform on the image of its object. The game ships on the Play
// Store only, so `gameCenter` is kept for the scenes but never shown.
class PlaystoreIconSwitch : public engine::Component {
 public:
  engine::SpritePtr playStore;
  engine::SpritePtr gameCenter;

 protected:
  void Start() override;
};

}  // namespace game

namespace Quillora {

// The same switch for the scenes built on the Quillora menus.
class PlaystoreIconSwitch : public game::PlaystoreIconSwitch {};

}  // namespace Quillora
