#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"

namespace game {

// One piece of the death burst: flies off with a random push, sticks at the first thing it
// touches that is not another piece, and disappears when it falls out of the level.
class DeathParticle : public engine::Component {
 public:
  static constexpr int kFirstOrder = 1100;
  static constexpr float kFallOutHeight = -10;

  engine::Ref<engine::Rigidbody2D> rigidbodyComponent;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::Collider2D> colliderComponent;
  std::vector<engine::SpritePtr> sprites;  // the skin's pieces, taken when created
  float speed = 1;                         // strength of the initial push
  // The last sorting order handed out; shared so each new piece draws above the earlier ones.
  static inline int orderInLayerCounter = kFirstOrder;

  void Init();
  void Activate();
  void SetStatic();

  static void ResetStaticsForTesting() { orderInLayerCounter = kFirstOrder; }

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  float age = 0;  // seconds since the piece was launched
};

}  // namespace game
