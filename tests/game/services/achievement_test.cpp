/*
 * Seeds the save, adds the achievement registry to a scene object and lets frames run, then reads
 * the save and the scripted service's progressReports to see what was stored and what was
 * reported. Adding the component fills the list at once; the stored progress is read in the first
 * frame, which also counts the login. Reports go through the PlayGamesController, so a test that
 * expects some creates one and logs it in first.
 */
#include "game/services/achievement.h"

#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "game/core/missing_piece.h"
#include "game/core/save.h"
#include "game/services/play_games_controller.h"
#include "tests/support/game_services_fixture.h"

namespace {

using engine::SceneObject;
using game::Save;

class AchievementTest : public testing_support::GameServicesTest {};

TEST_F(AchievementTest, StartLoadsStoredProgressAndCountsTheLogin) {
  Save::SetInt("Total Logins", 4);
  Save::SetBool("W1 Complete", true);
  auto& a = SceneObject::Create("Achievements").AddComponent<game::Achievement>();
  // No frame has run yet, so the size and order checked here come from adding the component and
  // not from the save.
  ASSERT_EQ(a.Achievements.size(), 17u);
  EXPECT_EQ(a.Achievements.front()->GetName(), "The Pebbletrek begins");
  EXPECT_EQ(a.Achievements.back()->GetName(), "Ads are Nuts");
  Frames(1);
  EXPECT_EQ(Save::GetInt("Total Logins"), 5);
  EXPECT_TRUE(a.W1_Complete.achieved);
  EXPECT_TRUE(Save::GetBool("The Pebbletrek begins"));
  EXPECT_FALSE(Save::HasKey("W2 Complete")) << "false is never stored";
  EXPECT_FALSE(Save::HasKey("Ads are Nuts")) << "a zero count is never stored";
}

// Counted earlier in the run, before the registry loaded: the stored count is added, not lost.
TEST_F(AchievementTest, LoadingAnIncreasingAchievementAddsTheStoredCount) {
  Save::SetInt("Tea Bag Soaker", 5);
  game::AchievementIncreasing soaker("Tea Bag Soaker", "achievement_tea_bag_soaker");
  soaker.value = 2;
  soaker.Load();
  EXPECT_EQ(soaker.value, 7);
  // Load writes the sum back itself, 5 + 2 = 7, as nothing here calls a save.
  EXPECT_EQ(Save::GetInt("Tea Bag Soaker"), 7);
}

TEST_F(AchievementTest, MenuSceneLoadReportsOnlyWhenLoggedIn) {
  service->steps["achievement_total_logins"] = 50;
  // Index 1 is the menu. The scenes are loaded additively, so the objects made below stay alive
  // across the loads.
  engine::SceneManager::SetBuildList({{"Loading", nullptr}, {"Menu", nullptr}, {"Other", nullptr}});
  auto& controller = SceneObject::Create("Controller").AddComponent<game::PlayGamesController>();
  SceneObject::Create("Achievements").AddComponent<game::Achievement>();
  Save::SetInt("Total Logins", 2);  // with this start's login: 3 of 50
  Frames(1);
  engine::SceneManager::LoadScene(1, engine::LoadSceneMode::Additive);
  Frames(1);
  EXPECT_TRUE(service->progressReports.empty()) << "not logged in";
  // Logging in sends nothing by itself: the list is still empty after the next scene load.
  controller.SetLoggedIn(true);
  engine::SceneManager::LoadScene(2, engine::LoadSceneMode::Additive);
  Frames(1);
  EXPECT_TRUE(service->progressReports.empty()) << "only the menu scene synchronises";
  engine::SceneManager::LoadScene(1, engine::LoadSceneMode::Additive);
  Frames(1);
  // Achieved one-time achievements report 100; counters their share of the steps; nothing
  // else is reported (the zero counters, the unreached ones).
  using Reports = std::vector<std::pair<std::string, double>>;
  // Three logins of 50 steps give 3 / 50 * 100 = 6. Comparing the whole list also rules out a
  // second report of either one and fixes their order.
  EXPECT_EQ(service->progressReports, (Reports{{"achievement_the_pebbletrek_begins", 100.0},
                                               {"achievement_total_logins", 6.0}}));
}

TEST_F(AchievementTest, WithoutAControllerProgressStaysLocalAndSaysSoOnce) {
  auto& a = SceneObject::Create("Achievements").AddComponent<game::Achievement>();
  Frames(1);
  // Called twice because the warning about the absent controller must come once per run, not once
  // per attempt.
  a.CloudSafeAll();
  a.CloudSafeAll();
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(game::MissingPiece::Reported("PlayGamesController"));
  EXPECT_TRUE(service->progressReports.empty());
  EXPECT_TRUE(Save::GetBool("The Pebbletrek begins"));
}

TEST_F(AchievementTest, SecondRegistryWarnsAndKeepsTheFirst) {
  auto& first = SceneObject::Create("a").AddComponent<game::Achievement>();
  SceneObject::Create("b").AddComponent<game::Achievement>();
  // The warning comes while the second component is being added; no frame is needed.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Instance already existing"));
  EXPECT_EQ(game::Achievement::instance.get(), &first);
}

}  // namespace
