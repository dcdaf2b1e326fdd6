#include "game/scenes/ingame_interface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/level/goal_menu.h"
#include "game/level/ingame_canvas.h"
#include "game/level/pause_menu.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;

// The cards laid over a level. PT_MENU_SHOTS=DIR keeps a picture of each, as for the menu.
class CardTest : public testing_support::GameTest {
 protected:
  CardTest() { render = &engine->AddSystem(std::make_unique<engine::RenderSystem>()); }
  static engine::Rect On(const SceneObject& object) {
    return object.GetComponent<engine::RectTransform>()->ScreenRect();
  }
  // The showing children of `card` (but `loose`) lie inside it, one row under the other with
  // no empty band between, and the card stays on the screen.
  static void ExpectStacked(const SceneObject& card, const SceneObject* loose = nullptr) {
    const engine::Rect box = On(card);
    EXPECT_LE(box.height, 1440);
    std::vector<engine::Rect> rows;
    for (std::size_t i = 0; i < card.childCount(); ++i) {
      const SceneObject& part = card.GetChild(i);
      if (!part.activeSelf() || &part == loose) continue;
      const engine::Rect r = On(part);
      EXPECT_TRUE(r.x >= box.x && r.y >= box.y && r.x + r.width <= box.x + box.width &&
                  r.y + r.height <= box.y + box.height)
          << part.name << " sticks out of the card";
      rows.push_back(r);
    }
    // Top first; parts of one row (retry and menu) share their top.
    std::sort(rows.begin(), rows.end(),
              [](const engine::Rect& a, const engine::Rect& b) { return a.y > b.y; });
    for (std::size_t i = 1; i < rows.size(); ++i) {
      if (rows[i].y == rows[i - 1].y) continue;
      const float gap = rows[i - 1].y - (rows[i].y + rows[i].height);
      EXPECT_GE(gap, 0) << "rows overlap";
      EXPECT_LE(gap, 60) << "an empty band between rows";
    }
  }
  void Shot(const std::string& name) {
    if (const char* dir = std::getenv("PT_MENU_SHOTS"))
      render->SaveScreenshot(std::string(dir) + "/" + name);
  }
  engine::RenderSystem* render = nullptr;
};

// Whatever the result shows, the goal card holds just its rows, with the level's name under
// the title.
TEST_F(CardTest, GoalCardFitsTheRowsOfEachResult) {
  struct Case {
    const char* name;
    bool hard, unlock, next, sugar;
  };
  int shot = 0;
  for (const Case c : {Case{"easy", false, false, true, false},
                       Case{"easy, last level of the world", false, true, false, false},
                       Case{"hard with the sugar to find", true, false, true, true},
                       Case{"hard, everything at once", true, true, true, true}}) {
    SCOPED_TRACE(c.name);
    game::IngameCanvas& ingame = game::BuildIngameInterface();
    ingame.WriteLevelText(2, 3);
    game::GoalMenu& goal = *ingame.goalMenu;
    goal.activate();
    if (c.hard)
      goal.WriteTime(12345, 12345);
    else
      goal.HideTime();
    goal.panelUnlockNewWorld->SetActive(c.unlock);
    goal.NextLevelButton->gameObject().SetActive(c.next);
    goal.getSugarButton->gameObject().parent()->SetActive(c.sugar);
    Frames(1);
    // The record ribbon sits over the corner, on purpose half off the card.
    ExpectStacked(*goal.gameObject().FindChild("Card"), goal.newRecordPopUp.get());
    EXPECT_EQ(goal.gameObject().FindChild("Card/LevelName")->GetComponent<engine::Text>()->text,
              "World 2 - Level 3");
    Shot("goal_card_" + std::to_string(shot++) + ".png");
    SceneObject::Destroy(&ingame.gameObject());
    Frames(1);
  }
}

// The pause card closes up when the level has no next one to skip to.
TEST_F(CardTest, PauseCardFitsItsButtons) {
  for (const bool next : {true, false}) {
    SCOPED_TRACE(next ? "with next level" : "without next level");
    game::IngameCanvas& ingame = game::BuildIngameInterface();
    ingame.goalMenu->deactivate();
    game::PauseMenu& pause = *ingame.pauseMenu;
    pause.showMenu();
    pause.NextLevelButton->gameObject().SetActive(next);
    Frames(1);
    ExpectStacked(*pause.ResumeButtonsCanvas->FindChild("Card"));
    Shot(next ? "pause_card.png" : "pause_card_last_level.png");
    SceneObject::Destroy(&ingame.gameObject());
    Frames(1);
  }
}

}  // namespace
