#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Image;
}

namespace game {

class Playerfactory;

// A picture of the worn skin (or tag), following every change of the player's look.
class PlayerImage : public engine::Component {
 public:
  engine::Ref<engine::Image> image;
  // Shows the skin; false shows the tag.
  bool skin = true;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowSprite();
  engine::Ref<Playerfactory> factory;
  engine::EventToken token = 0;
};

// Grants 5000 coins; for trying the shop in a development build.
class GiveCoins : public engine::Component {
 public:
  static constexpr int kCoins = 5000;
  void AddCoins();
};

}  // namespace game
