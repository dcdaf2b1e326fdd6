/*
 * Follows the measured frame rate from its unknown value, -1, to a steady 60, and checks what the
 * static AppendTo adds to an event's parameters before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "game/services/analytics_data.h"
#include "tests/support/game_fixture.h"

namespace {

using AnalyticsDataTest = testing_support::GameTest;

TEST_F(AnalyticsDataTest, FrameRateIsUnknownUntilMeasuredThenFollowsTheFrames) {
  engine::SceneManager::SetBuildList({{"Menu", [](engine::Scene&) {}}});
  engine::SceneManager::LoadScene(0);
  Frames(1);
  auto& data = engine::SceneObject::Create("Analytics").AddComponent<game::AnalyticsData>();
  EXPECT_EQ(data.fps, -1);
  platform::AnalyticsParameters parameters;
  game::AnalyticsData::AppendTo(parameters);
  // The scene is held back along with the rate, although it is loaded already.
  EXPECT_TRUE(parameters.empty()) << "no made-up rate before a frame was measured";
  // From the very first measured frame on, the rate is the real one, not a warm-up figure.
  for (int frame = 1; frame <= 30; ++frame) {
    Frames(1);
    // Frames without a measurement are skipped; from the first one on, 59 leaves room for a rate
    // just under 60 cut to a whole number.
    if (data.fps < 0) continue;
    EXPECT_GE(data.fps, 59) << "frame " << frame;
    EXPECT_LE(data.fps, 60) << "frame " << frame;
  }
  EXPECT_NEAR(data.deltaTime, 1.0 / 60, 1e-6);
  EXPECT_EQ(data.scene(), "Menu");
  game::AnalyticsData::AppendTo(parameters);
  // The list was still empty, so both entries come from this second call.
  ASSERT_EQ(parameters.size(), 2u);
  EXPECT_EQ(parameters[0].first, "fps");
  EXPECT_EQ(std::get<int>(parameters[0].second), data.fps);
  EXPECT_EQ(parameters[1].first, "scene");
  EXPECT_EQ(std::get<std::string>(parameters[1].second), "Menu");
}

}  // namespace
