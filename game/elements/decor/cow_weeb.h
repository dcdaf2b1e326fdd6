#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace game {

// A cobweb with a random look and a quarter-turn rotation that tears when anything passes
// through its trigger.
class CowWeeb : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  std::vector<engine::SpritePtr> cobweb;        // four looks
  std::vector<engine::SpritePtr> cobwebRipped;  // the torn version of each look, same order
  int cobwebIndex = 0;
  int cobwebRotIndex = 0;
  // Invoked after the web tears, on every trigger contact.
  engine::Event<> onTrigger;

  void setDestroyedWeeb();

 protected:
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
