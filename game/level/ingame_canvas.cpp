/*
 * Switches the panels laid over a level and writes its texts. While the time is shown and the game
 * runs, each frame asks a callback to refresh it.
 */
#include "game/level/ingame_canvas.h"

#include "engine/core/scene_object.h"
#include "game/core/activation.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/level/countdown_drawer.h"
#include "game/level/formatter.h"
#include "game/level/goal_menu.h"
#include "game/level/pause_menu.h"

namespace game {

void IngameCanvas::Awake() {
  SetActive(pauseMenu, true);
  SetActive(goalMenu, false);
  SetActive(rankedMenu, false);
  SetActive(ghostMenu, false);
  SetActive(countdownDrawer, false);
}

void IngameCanvas::Update() {
  // A time scale of 0 is a pause, so the shown time stands still. An empty std::function would
  // throw when called, hence the last test.
  if (TimeDisplayText && TimeDisplayText->gameObject().activeSelf() &&
      engine::Time::timeScale() != 0 && UpdateTime) {
    UpdateTime();
  }
}

void IngameCanvas::WriteLevelText(int world, int level) {
  if (LevelNameText) {
    LevelNameText->text = "World " + std::to_string(world) + " - Level " + std::to_string(level);
  }
}

void IngameCanvas::WriteLevelText(const std::string& mapName) {
  if (LevelNameText) LevelNameText->text = mapName;
}

void IngameCanvas::ShowTime() {
  SetActive(TimeDisplayText, true);
  // Refreshes at once, so that no old time shows until the next frame.
  Update();
}

void IngameCanvas::HideTime() { SetActive(TimeDisplayText, false); }

void IngameCanvas::WriteTime(int time) {
  if (TimeDisplayText) TimeDisplayText->text = Formatter::ToTimeFormat(time);
}

}  // namespace game
