#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace engine {
class SceneObject;
}

namespace game {

// A sign in a level that reveals a character in the shop: while that base is not owned it
// shows a hint on the in-level interface and marks the base as available.
class CharacterSignPost : public engine::Component {
 public:
  engine::Template shopCharacterHintTemplate;
  int character = 3;  // the base index the sign advertises
  engine::Ref<engine::SceneObject> hint;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
