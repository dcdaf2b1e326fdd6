#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace game {

// The countdown's picture: "3", "2", "1", then "Go!" for the last stretch, counted in real time
// from the moment its object shows, as the countdown itself is.
class CountdownLabel : public engine::Component {
 public:
  engine::Ref<engine::Text> text;
  // Seconds each number stays; "Go!" shows from 3 steps on.
  float step = 0.8f;

  // Counts again from "3", `pace` times faster than `step` (a restarted countdown shows its
  // numbers from the start even when its object was already showing).
  void Begin(float pace);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  double shownAt = 0;
  float pace = 1;
};

}  // namespace game
