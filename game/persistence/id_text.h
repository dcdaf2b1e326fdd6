#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace game {

// Shows the identity the save store is mirrored under, refreshed at every login and logout.
class IDText : public engine::Component {
 public:
  engine::Ref<engine::Text> text;  // scene settings

 protected:
  void Start() override;

 private:
  void Refresh();
};

}  // namespace game
