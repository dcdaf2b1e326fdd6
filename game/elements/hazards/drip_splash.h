#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

// A stalactite's drop: falls while switched on, stops and splashes at the first contact with
// anything but a stalactite, and switches itself off 0.4 s of game time later, ready for the
// next Stalagtide::Drip. A drop that misses everything (over a pit) stops where it falls out of
// the level, as nobody sees it there, and falls afresh from its next release.
class DripSplash : public engine::Component {
 public:
  static constexpr float kSplashSeconds = 0.4f;
  // World height below every level's ground.
  static constexpr float kFallOutHeight = -10;

  engine::Ref<engine::SceneObject> splash;  // the splash effect, shown after landing
  engine::Ref<engine::Rigidbody2D> rb;      // the drop's body

  // At its stalactite's release: a drop that fell out of the level falls again.
  void Released();

 protected:
  void OnEnable() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  // Made static, not switched off: retyping a body leaves the physics' search for new contacts
  // where it was, and switching off a body does not.
  bool fellOut = false;
};

}  // namespace game
