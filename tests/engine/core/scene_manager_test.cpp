/*
 * Loads and unloads scenes by build index and checks when the changes take effect and which
 * objects they leave. A list of three scenes is installed before each test; two of them hold a
 * component that counts its destructions in a shared counter. Asynchronous operations complete
 * while a frame runs, so the tests step one frame before checking the outcome.
 */
#include "engine/core/scene_manager.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::LoadSceneMode;
using engine::SceneManager;
using engine::SceneObject;

class Marker : public engine::Component {
 public:
  // Static, so it outlives each engine; SetUp must zero it or counts from earlier tests would leak
  // in.
  static inline int destroyed = 0;

 protected:
  void OnDestroy() override { ++destroyed; }
};

class SceneManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    Marker::destroyed = 0;
    SceneManager::SetBuildList({
        {"A", [](engine::Scene&) { SceneObject::Create("a").AddComponent<Marker>(); }},
        {"B", [](engine::Scene&) { SceneObject::Create("b").AddComponent<Marker>(); }},
        {"C", [](engine::Scene&) { SceneObject::Create("c"); }},
    });
  }
};

TEST_F(SceneManagerTest, AsyncLoadCompletesOnALaterFrame) {
  SceneManager::LoadScene(0);
  int completions = 0;
  auto op = SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
  // Subscribing after the call is early enough, because the operation is still pending until the
  // next frame.
  op->completed.Subscribe([&](engine::AsyncOperation&) { ++completions; });
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneManager::GetSceneByBuildIndex(1), nullptr);
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, 0) << "additive loads keep the active scene";
  ASSERT_NE(SceneObject::Find("b"), nullptr);
  EXPECT_EQ(SceneObject::Find("b")->scene()->buildIndex, 1);
}

TEST_F(SceneManagerTest, ActiveSceneChangesAndUnloadDestroysObjects) {
  SceneManager::LoadScene(0);
  engine::Scene* b = SceneManager::LoadScene(1, LoadSceneMode::Additive);
  std::vector<std::pair<int, int>> changes;
  SceneManager::activeSceneChanged().Subscribe([&](engine::Scene* from, engine::Scene* to) {
    // A null scene is recorded as -1, which no build index equals.
    changes.emplace_back(from ? from->buildIndex : -1, to ? to->buildIndex : -1);
  });
  SceneManager::SetActiveScene(b);
  auto op = SceneManager::UnloadSceneAsync(1);
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(Marker::destroyed, 1);
  // Activating B gives {0, 1}; unloading it while active hands the role back to A, giving {1, 0}.
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 1}, {1, 0}}));
}

TEST_F(SceneManagerTest, SingleLoadKeepsOnlyObjectsThatSurviveLoads) {
  SceneManager::LoadScene(0);
  SceneObject& keeper = SceneObject::Create("keeper");
  keeper.AddComponent<Marker>();
  SceneObject::DontDestroyOnLoad(&keeper);
  SceneManager::LoadSceneAsync(2);
  Frames(1);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, 2);
  EXPECT_NE(SceneObject::Find("keeper"), nullptr);
  EXPECT_EQ(SceneObject::Find("a"), nullptr);
  // The one destroyed is from scene A; the keeper carries a marker too, so 2 would mean it was
  // lost as well.
  EXPECT_EQ(Marker::destroyed, 1);
}

}  // namespace
