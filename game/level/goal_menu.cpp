/*
 * Shows or hides the goal card and fills in its times.
 */
#include "game/level/goal_menu.h"

#include "engine/core/scene_object.h"
#include "game/core/activation.h"
#include "engine/ui/text.h"
#include "game/level/formatter.h"

namespace game {

void GoalMenu::activate() { gameObject().SetActive(true); }
void GoalMenu::deactivate() { gameObject().SetActive(false); }

void GoalMenu::WriteTime(int time, int bestTime) {
  SetActive(scoreText, true);
  if (scoreText) scoreText->text = Formatter::ToTimeFormat(time);
  SetActive(highScoreText, true);
  if (highScoreText) highScoreText->text = "Best Time: " + Formatter::ToTimeFormat(bestTime);
  // A tie counts as a record, so a best time already updated with this run still shows the pop-up:
  // 5000 against 5000 does, 5001 does not.
  SetActive(newRecordPopUp, time <= bestTime);
}

void GoalMenu::HideTime() {
  SetActive(scoreText, false);
  SetActive(highScoreText, false);
  SetActive(newRecordPopUp, false);
}

}  // namespace game
