#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace game {

// Shows the sugar total, as it stands when the text first shows; it does not follow later
// changes (sugar is only found in levels, and the menu is built again after each).
class SugarText : public engine::Component {
 public:
  engine::Ref<engine::Text> text;

 protected:
  void Start() override;
};

}  // namespace game
