#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace engine {
class Animator;
}

namespace game {

// The cup's look for one player base: its picture and the states of its splash animation.
struct GoalConfiguration {
  engine::SpritePtr sprite;
  std::function<void(engine::Animator&)> animatorController;
};

// Knows which cup goes with which player base.
class GoalFactory : public engine::Component {
 public:
  static inline engine::Ref<GoalFactory> Instance;

  // One per player base, in base order.
  std::vector<GoalConfiguration> goalTypes;

  // The instance, or null after saying once that the scenes built none.
  static GoalFactory* Current();
  // The entry of the chosen base, or the first one when there is none for it.
  GoalConfiguration GetGoalConfiguration() const;

 protected:
  void Awake() override;
};

}  // namespace game
