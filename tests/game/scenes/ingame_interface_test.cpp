#include "game/scenes/ingame_interface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/level/goal_menu.h"
#include "game/level/ingame_canvas.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;

class GoalCardTest : public testing_support::GameTest {
 protected:
  static engine::Rect On(const SceneObject& object) {
    return object.GetComponent<engine::RectTransform>()->ScreenRect();
  }
};

// Whatever the result shows, the card holds its rows from top to bottom without an empty band
// between them, and stays on the 1440-unit screen.
TEST_F(GoalCardTest, CardFitsTheRowsOfEachResult) {
  struct Case {
    const char* name;
    bool hard, unlock, next, sugar;
  };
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

    const SceneObject& card = *goal.gameObject().FindChild("Card");
    const engine::Rect box = On(card);
    EXPECT_LE(box.height, 1440);
    std::vector<engine::Rect> rows;
    for (std::size_t i = 0; i < card.childCount(); ++i) {
      const SceneObject& part = card.GetChild(i);
      // The record sticker sits over the corner, on purpose half off the card.
      if (!part.activeSelf() || &part == goal.newRecordPopUp.get()) continue;
      const engine::Rect r = On(part);
      EXPECT_GE(r.y, box.y) << part.name;
      EXPECT_LE(r.y + r.height, box.y + box.height) << part.name;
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
    EXPECT_EQ(goal.gameObject().FindChild("Card/LevelName")->GetComponent<engine::Text>()->text,
              "World 2 - Level 3");
    SceneObject::Destroy(&ingame.gameObject());
    Frames(1);
  }
}

}  // namespace
