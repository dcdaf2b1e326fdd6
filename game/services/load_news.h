#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// Puts the operators' news into a menu text in place of its "<not loaded>", now or as soon as
// the news arrives.
class LoadNews : public engine::Component {
 public:
  static constexpr const char* placeholder = "<not loaded>";

  engine::Ref<engine::Text> text;
  // Shown once the text holds news: a placeholder is nothing to show a player.
  engine::Ref<engine::SceneObject> banner;

  void LoadNewstext();

 protected:
  void Awake() override;
};

}  // namespace game
