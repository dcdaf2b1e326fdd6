#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"

namespace game {

class RaceManager;

// Marks a menu while race mode is on: `overlay` (a child, not the component's own object, which
// must keep running) shows exactly while the switch is on.
class Overlay : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> overlay;  // scene setting

 protected:
  void Start() override;
  void OnDestroy() override;
  void SetShown(bool shown);

  // Lives in the background scene, longer than any menu: held to unsubscribe from it.
  engine::Ref<RaceManager> race;

 private:
  engine::EventToken beginToken = 0;
  engine::EventToken endToken = 0;
};

}  // namespace game
