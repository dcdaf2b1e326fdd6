#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// The result panel after the goal in normal play.
class GoalMenu : public engine::Component {
 public:
  engine::Ref<engine::Button> NextLevelButton;
  engine::Ref<engine::Button> leaveButton;
  engine::Ref<engine::Button> retryButton;
  engine::Ref<engine::Button> getSugarButton;
  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::Text> highScoreText;
  engine::Ref<engine::SceneObject> panelUnlockNewWorld;
  engine::Ref<engine::SceneObject> newRecordPopUp;

  void activate();
  void deactivate();
  // The best time is read after the result was recorded, so an equal time is a record too.
  void WriteTime(int time, int bestTime);
  void HideTime();
};

}  // namespace game
