/*
 * Drives the ranked race panel against scripted game services and checks what it posts, loads and
 * shows. A test first gives the service its scores, an own score or a load error, then shows a
 * time or asks for a preview, runs a few frames for the answer, and reads the rows and the
 * overlay. Rows are children of the leaderboard list that are hidden and used again, so the tests
 * tell active children from all children.
 */
#include "game/ranked/ranked_menu.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/render/render_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ranked/leaderboard_entry.h"
#include "game/scenes/ranked_interface.h"
#include "game/scenes/ui_kit.h"
#include "game/services/play_games_controller.h"
#include "tests/support/game_services_fixture.h"
#include "tests/support/menu_input.h"

namespace {

using engine::SceneObject;
using game::RankedMenu;

// Ranks start at 1 and times rise by 250 ms, so the list is already in order: Scores(3) gives
// Racer 1 to Racer 3 with 30000, 30250 and 30500 ms.
std::vector<platform::LeaderboardScore> Scores(int n) {
  std::vector<platform::LeaderboardScore> scores;
  for (int i = 0; i < n; ++i) {
    scores.push_back(
        {i + 1, "id" + std::to_string(i), "Racer " + std::to_string(i + 1), 30000 + 250 * i});
  }
  return scores;
}

// The race panel as the world scene builds it, over the scripted game services.
class RankedMenuTest : public testing_support::GameServicesTest {
 protected:
  RankedMenuTest() {
    engine::RenderSystemOptions screen;
    screen.drawEveryFrame = false;
    render = &engine->AddSystem(std::make_unique<engine::RenderSystem>(screen));
    SceneObject::Create("Services").AddComponent<game::PlayGamesController>();
    menu = &game::ranked_interface::BuildRankedMenu(game::ui_kit::MakeCanvas("Canvas"));
    menu->SetLeaderboardID("1_2");
  }

  // Rows shown in the preview, in order.
  std::vector<game::LeaderboardEntry*> ShownRows() {
    std::vector<game::LeaderboardEntry*> rows;
    SceneObject& list = *menu->LeaderboardTransform;
    // Hidden rows stay in the list as children, so childCount can exceed what is shown: 30
    // children with 21 of them active after a short second load.
    for (std::size_t i = 0; i < list.childCount(); ++i) {
      if (list.GetChild(i).activeSelf()) {
        rows.push_back(list.GetChild(i).GetComponent<game::LeaderboardEntry>());
      }
    }
    return rows;
  }
  void Preview() {
    menu->activate();
    menu->PreviewLeaderboard();
    // Gives the load and the rows a few frames to finish before a test reads them.
    Frames(3);
  }

  RankedMenu* menu = nullptr;
  engine::RenderSystem* render = nullptr;
};

engine::Rect OnScreen(const SceneObject& object) {
  return object.GetComponent<engine::RectTransform>()->ScreenRect();
}

TEST_F(RankedMenuTest, ThePostIsTheBestTimeAndThePreviewFollowsIt) {
  service->scores = Scores(3);
  menu->activate();
  // Both times are in milliseconds, the second being the best one: 41250 reads as 41 s 250 ms,
  // while 39000 is what gets posted.
  menu->ShowTime(41250, 39000);
  EXPECT_EQ(menu->scoreText->text, "41s 250ms");
  EXPECT_EQ(menu->highScoreText->text, "Best Time: 39s 000ms");
  EXPECT_TRUE(menu->LoadingOverlay->activeSelf());
  Frames(4);
  ASSERT_EQ(service->scoreReports.size(), 1u);
  EXPECT_EQ(service->scoreReports[0], (std::pair<std::string, std::int64_t>{"1_2", 39000}));
  ASSERT_EQ(service->loads.size(), 1u);
  EXPECT_EQ(service->loads[0].globalId, "1_2");
  // The test never asks for this preview; showing the time leads to the load by itself. Three
  // scores and 18 free places make the 21 rows.
  EXPECT_EQ(ShownRows().size(), 21u);
  EXPECT_FALSE(menu->LoadingOverlay->activeSelf());
}

TEST_F(RankedMenuTest, ThreeScoresFillTheTopAndFreePlacesPadToTwentyOne) {
  service->scores = Scores(3);
  service->scores[2].rank = 2;  // a tie, as the service ranks it
  service->ownScore = service->scores[1];
  Preview();
  const auto rows = ShownRows();
  ASSERT_EQ(rows.size(), 21u);
  EXPECT_EQ(rows[0]->NameText->text, "Racer 1");
  EXPECT_EQ(rows[0]->TimeText->text, "30s 000ms");
  // The third row takes its place from the score's rank, so the tie shows 2 again; a number
  // counted from the row would be 3.
  EXPECT_EQ(rows[2]->PositionText->text, "2.");
  for (int i = 3; i < 21; ++i) {
    EXPECT_EQ(rows[i]->PositionText->text, std::to_string(i + 1) + ".");
    EXPECT_EQ(rows[i]->NameText->text, "-");
    EXPECT_EQ(rows[i]->TimeText->text, "###s ###ms");
  }
  EXPECT_TRUE(menu->PlayersPosObject->activeSelf());
  EXPECT_EQ(menu->PositionText->text, " 2.");
  EXPECT_FALSE(menu->LoadingOverlay->activeSelf());
}

// The card's pieces stack inside it without overlapping, and the rows start at the top of the
// board's view, beside one another in their columns.
TEST_F(RankedMenuTest, ThePanelsPiecesLieInsideItsCardOneUnderTheOther) {
  service->scores = Scores(3);
  service->scores[2].userName = "A racer with a long name";
  service->scores[2].value = 9000000;
  service->ownScore = service->scores[1];
  Preview();
  testing_support::SaveShotIf(*render, "PT_MENU_SHOTS", "race_panel_preview.png");
  const engine::Rect card = OnScreen(*menu->scoreText->gameObject().parent());
  const engine::Rect view = OnScreen(*menu->LeaderboardTransform->parent());
  const engine::Rect own = OnScreen(*menu->PlayersPosObject);
  const engine::Rect buttons = OnScreen(menu->RetryButton->gameObject());
  const engine::Rect best = OnScreen(menu->highScoreText->gameObject());
  // Screen y grows upward.
  for (const engine::Rect& piece : {best, view, own, buttons}) {
    EXPECT_GE(piece.x, card.x);
    EXPECT_LE(piece.x + piece.width, card.x + card.width);
    EXPECT_GE(piece.y, card.y);
    EXPECT_LE(piece.y + piece.height, card.y + card.height);
  }
  // A rect's y is its bottom edge, so each check asks that the upper piece's bottom is not below
  // the lower piece's top; touching is allowed.
  EXPECT_GE(best.y, view.y + view.height);
  EXPECT_GE(view.y, own.y + own.height);
  EXPECT_GE(own.y, buttons.y + buttons.height);
  const auto rows = ShownRows();
  ASSERT_FALSE(rows.empty());
  const engine::Rect first = OnScreen(rows[0]->gameObject());
  EXPECT_NEAR(first.y + first.height, view.y + view.height, 1.0f);
  const engine::Rect position = OnScreen(rows[0]->PositionText->gameObject());
  const engine::Rect name = OnScreen(rows[0]->NameText->gameObject());
  const engine::Rect time = OnScreen(rows[0]->TimeText->gameObject());
  EXPECT_LE(position.x + position.width, name.x);
  EXPECT_LE(name.x + name.width, time.x);
  EXPECT_LE(time.x + time.width, view.x + view.width);
}

TEST_F(RankedMenuTest, AHundredScoresGiveAHundredRows) {
  service->scores = Scores(100);
  Preview();
  const auto rows = ShownRows();
  // Twenty-one is a minimum, not a limit: here each score gets its own row and no free places
  // follow.
  ASSERT_EQ(rows.size(), 100u);
  EXPECT_EQ(rows[99]->PositionText->text, "100.");
  EXPECT_EQ(rows[99]->NameText->text, "Racer 100");
}

TEST_F(RankedMenuTest, NoScoresAndNoOwnScoreShowFreePlacesOnly) {
  // A failed load must still end the loading state, so the panel shows 21 free places and lifts
  // the overlay.
  service->loadError = "offline";
  Preview();
  const auto rows = ShownRows();
  ASSERT_EQ(rows.size(), 21u);
  EXPECT_EQ(rows[0]->NameText->text, "-");
  EXPECT_FALSE(menu->PlayersPosObject->activeSelf());
  EXPECT_FALSE(menu->LoadingOverlay->activeSelf());
}

TEST_F(RankedMenuTest, ARetryHidesTheRowsAndTheNextPreviewReusesThem) {
  service->scores = Scores(30);
  Preview();
  const std::size_t made = menu->LeaderboardTransform->childCount();
  ASSERT_EQ(made, 30u);
  menu->deactivate();
  EXPECT_TRUE(ShownRows().empty());
  EXPECT_TRUE(menu->LoadingOverlay->activeSelf());
  EXPECT_FALSE(menu->PlayersPosObject->activeSelf());
  service->scores = Scores(2);
  Preview();
  // Two scores and 19 free places need 21 rows, so the 30 existing ones suffice: none is made and
  // nine stay hidden.
  EXPECT_EQ(menu->LeaderboardTransform->childCount(), made);
  EXPECT_EQ(ShownRows().size(), 21u);
}

}  // namespace
