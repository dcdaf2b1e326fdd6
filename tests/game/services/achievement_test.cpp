#include "game/services/achievement.h"

#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "game/core/save.h"
#include "game/services/achievement_reporter.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;
using game::Save;

class AchievementTest : public testing_support::GameTest {};

TEST_F(AchievementTest, StartLoadsStoredProgressAndCountsTheLogin) {
  Save::SetInt("Total Logins", 4);
  Save::SetBool("W1 Complete", true);
  auto& a = SceneObject::Create("Achievements").AddComponent<game::Achievement>();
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

TEST_F(AchievementTest, MenuSceneLoadReportsOnlyWhenLoggedIn) {
  std::vector<std::string> unlocked;
  std::vector<std::pair<std::string, int>> steps;
  game::AchievementReporter::unlock = [&](const std::string& id) { unlocked.push_back(id); };
  game::AchievementReporter::setToStep = [&](const std::string& id, int v) {
    steps.emplace_back(id, v);
  };
  bool loggedIn = false;
  game::AchievementReporter::loggedIn = [&] { return loggedIn; };
  engine::SceneManager::SetBuildList({{"Loading", nullptr}, {"Menu", nullptr}});
  SceneObject::Create("Achievements").AddComponent<game::Achievement>();
  Frames(1);
  engine::SceneManager::LoadScene(1, engine::LoadSceneMode::Additive);
  EXPECT_TRUE(unlocked.empty());
  loggedIn = true;
  engine::SceneManager::LoadScene(1, engine::LoadSceneMode::Additive);
  EXPECT_EQ(unlocked, (std::vector<std::string>{"achievement_the_pebbletrek_begins"}));
  EXPECT_EQ(steps, (std::vector<std::pair<std::string, int>>{{"achievement_total_logins", 1}}));
}

TEST_F(AchievementTest, SecondRegistryWarnsAndKeepsTheFirst) {
  auto& first = SceneObject::Create("a").AddComponent<game::Achievement>();
  SceneObject::Create("b").AddComponent<game::Achievement>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Instance already existing"));
  EXPECT_EQ(game::Achievement::instance.get(), &first);
}

}  // namespace
