#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// The menu's one message popup: a heading and a text over a dimmed screen. Info buttons and
// other widgets show their messages through `instance`.
class PopupWindow : public engine::Component {
 public:
  static inline engine::Ref<PopupWindow> instance;
  engine::Ref<engine::Text> headingText;
  engine::Ref<engine::Text> descriptionText;
  // What is shown and hidden; hidden before the first frame.
  engine::Ref<engine::SceneObject> canvas;

  void Pop(const std::string& heading, const std::string& description);
  // Bound to the popup's close button.
  void Close();

  static void ResetStaticsForTesting() { instance.Reset(); }

 protected:
  void Start() override;
};

}  // namespace game
