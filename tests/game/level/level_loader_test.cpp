/*
 * Tests how the game moves between scenes: what a launch opens, in which order a swap loads and
 * unloads, and what happens to a second request during a swap. A small build list replaces the
 * real one, and the fixture records load and unload events as text, so a test can compare their
 * exact order. The loader lives in the background scene, so a test has to call Launch before it
 * uses Loader().
 */
#include "game/level/level_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/screen_transition.h"
#include "game/core/save.h"
#include "game/level/level_loader_client.h"
#include "game/level/level_manager.h"
#include "game/level/loading_scene.h"
#include "game/level/object_scenes_activator.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::LoadSceneMode;
using engine::SceneManager;
using engine::SceneObject;
using game::LevelLoader;

// Scenes 0..6: loading, menu, background (with the loader), two spare, world 1, world 2.
class LevelLoaderTest : public testing_support::GameTest {
 protected:
  LevelLoaderTest() {
    // The position in this list is the build index, and world n sits at index n + 4: world 1 is
    // scene 5, world 2 is scene 6.
    auto empty = [](engine::Scene&) {};
    SceneManager::SetBuildList({
        {"Loading", [](engine::Scene&) { SceneObject::Create("Loading").AddComponent<game::LoadingScene>(); }},
        {"Menu", empty},
        {"Background",
         [](engine::Scene&) {
           SceneObject& o = SceneObject::Create("LevelLoader");
           auto& loader = o.AddComponent<LevelLoader>();
           loader.material = &o.AddComponent<engine::ScreenTransition>();
         }},
        {"Spare3", empty},
        {"Spare4", empty},
        {"World1", empty},
        {"World2", empty},
    });
    SceneManager::sceneLoaded().Subscribe(
        [this](engine::Scene* s, LoadSceneMode) { events.push_back("load " + std::to_string(s->buildIndex)); });
    SceneManager::sceneUnloaded().Subscribe(
        [this](int index) { events.push_back("unload " + std::to_string(index)); });
  }

  // Starts the game through the loading scene, then clears the events so that a test sees those of
  // its own requests.
  void Launch() {
    SceneManager::LoadScene(0);
    driver.RunSeconds(0.2);
    events.clear();
  }

  LevelLoader& Loader() { return *LevelLoader::instance; }
  int ActiveIndex() { return SceneManager::GetActiveScene()->buildIndex; }

  std::vector<std::string> events;
};

TEST_F(LevelLoaderTest, FirstLaunchOpensWorldOneAndLaterLaunchesTheMenu) {
  Launch();
  EXPECT_EQ(game::Save::GetInt("timesAppStarted"), 2);
  EXPECT_NE(SceneManager::GetSceneByBuildIndex(5), nullptr);
  EXPECT_NE(SceneManager::GetSceneByBuildIndex(2), nullptr);
  EXPECT_EQ(SceneManager::GetSceneByBuildIndex(0), nullptr) << "the loading scene unloads itself";
  EXPECT_EQ(SceneManager::GetSceneByBuildIndex(1), nullptr);

  // Loading scene 0 again stands for a second start of the app; the stored count, now 2, makes it
  // open the menu.
  SceneManager::LoadScene(0);
  driver.RunSeconds(0.2);
  EXPECT_NE(SceneManager::GetSceneByBuildIndex(1), nullptr) << "second launch: the menu";
  EXPECT_EQ(game::Save::GetInt("timesAppStarted"), 3);
}

TEST_F(LevelLoaderTest, LoadThenUnloadFromTheMenuAndUnloadThenLoadToTheNextWorld) {
  // A stored count of 2 makes Launch take the path of a later start, so the menu opens and not
  // world 1.
  game::Save::SetInt("timesAppStarted", 2);
  Launch();
  ASSERT_EQ(ActiveIndex(), 1) << "the menu takes over from the loading scene";
  Loader().loadWorld(SceneManager::GetSceneByBuildIndex(1), 1);
  driver.RunSeconds(1);
  EXPECT_EQ(events, (std::vector<std::string>{"load 5", "unload 1"}));
  EXPECT_EQ(ActiveIndex(), 5);

  events.clear();
  LevelLoader::setLevel(1, 1);
  // Without a scene to leave, the active one, scene 5, is unloaded. This order never has both
  // worlds loaded together, while the default order above loads the new scene first.
  Loader().loadWorld(nullptr, 2, game::LoadType::UnloadThenLoad);
  driver.RunSeconds(1);
  EXPECT_EQ(events, (std::vector<std::string>{"unload 5", "load 6"}));
  EXPECT_EQ(ActiveIndex(), 6);
  EXPECT_EQ(game::LevelManager::currentRegionNumber, 1);
}

TEST_F(LevelLoaderTest, SecondRequestIsRefusedAndTimeScaleEndsAtOne) {
  game::Save::SetInt("timesAppStarted", 2);
  Launch();
  engine::Time::SetTimeScale(0);
  auto& fade = *Loader().material;
  Loader().loadScene(SceneManager::GetSceneByBuildIndex(1), 5);
  // Comes while the first request is still running, so it is dropped and not queued: scene 6 is
  // never loaded.
  Loader().loadScene(SceneManager::GetSceneByBuildIndex(1), 6);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Trying to load two scenes at once"));
  // The fade has to run on real time because the time scale is zero. It covers the screen at 0.45
  // s and is gone by 1.05 s, when the loader has also set the time scale back to one.
  driver.RunSeconds(0.45);
  EXPECT_FLOAT_EQ(fade.cutoff(), 1.0f) << "covered while the scenes swap";
  driver.RunSeconds(0.6);
  EXPECT_FLOAT_EQ(fade.cutoff(), 0.0f);
  EXPECT_EQ(Loader().loading, 0);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(SceneManager::GetSceneByBuildIndex(6), nullptr);
}

TEST_F(LevelLoaderTest, ClientAsksOnceEvenWhenRefused) {
  game::Save::SetInt("timesAppStarted", 2);
  Launch();
  SceneObject& button = SceneObject::Create("Button");
  SceneObject::DontDestroyOnLoad(&button);  // outlives the menu that the loads replace
  auto& client = button.AddComponent<game::LevelLoaderClient>();
  // Keeps the loader busy, so the client's first request is refused. That request still uses up
  // the client's single try: the second call comes when the loader is free, and scene 6 stays
  // unloaded.
  Loader().loadScene(nullptr, 5);
  client.LoadScene(6);
  driver.RunSeconds(1.2);
  client.LoadScene(6);
  driver.RunSeconds(1.2);
  EXPECT_EQ(SceneManager::GetSceneByBuildIndex(6), nullptr);
}

TEST_F(LevelLoaderTest, SceneBoundObjectFollowsTheActiveScene) {
  game::Save::SetInt("timesAppStarted", 2);
  Launch();
  SceneObject& banner = SceneObject::Create("Banner");
  SceneObject::DontDestroyOnLoad(&banner);
  banner.AddComponent<game::ObjectScenesActivator>().sceneIndexes = {5};
  EXPECT_FALSE(banner.activeSelf());
  Loader().loadWorld(nullptr, 1);
  driver.RunSeconds(1);
  EXPECT_TRUE(banner.activeSelf()) << "it listens while inactive";
  // loadScene takes a build index, so 1 is the menu; loadWorld above takes a world number, so its
  // 1 meant scene 5.
  Loader().loadScene(nullptr, 1);
  driver.RunSeconds(1);
  EXPECT_FALSE(banner.activeSelf());
}

}  // namespace
