#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace game {

// Shows the game's version, so a screenshot tells which build a report is about.
class VersionText : public engine::Component {
 public:
  engine::Ref<engine::Text> text;

 protected:
  void Awake() override;
};

}  // namespace game
