#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class ScrollRect;
}

namespace game {

// Brings a sideways list back to its left end each time its object is shown.
class ScrollViewReset : public engine::Component {
 public:
  engine::Ref<engine::ScrollRect> scrollRect;

 protected:
  void OnEnable() override;
};

}  // namespace game
