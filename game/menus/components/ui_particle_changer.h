#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "game/menus/components/ui_particle_adder.h"

namespace game {

class Playerfactory;

// Keeps the interface preview of the particle trail in step with the player's choice.
class UIParticleChanger : public engine::Component {
 public:
  engine::Ref<UIParticleAdder> uiParticleAdder;
  // One picture per particle trail, in the factory's order.
  std::vector<engine::SpritePtr> materials;

 protected:
  void Start() override;
  // The factory outlives menu pages; its list must not call into a dead one.
  void OnDestroy() override;

 private:
  void ShowCurrentTrail();

  engine::Ref<Playerfactory> factory;
  engine::EventToken token = 0;
};

}  // namespace game
