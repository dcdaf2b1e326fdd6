#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

// A stalactite's drop: falls while switched on, stops and splashes at the first contact with
// anything but a stalactite, and switches itself off 0.4 s of game time later, ready for the
// next Stalagtide::Drip.
class DripSplash : public engine::Component {
 public:
  static constexpr float kSplashSeconds = 0.4f;

  engine::Ref<engine::SceneObject> splash;  // the splash effect, shown after landing
  engine::Ref<engine::Rigidbody2D> rb;      // the drop's body

 protected:
  void OnEnable() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
