/*
 * Checks that a callback given to DoAfterReload runs once, about two seconds later, even while the
 * time scale is zero.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "game/persistence/update_data_changer.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

class UpdateDataChangerReloadTest : public testing_support::EngineTest {
 protected:
  UpdateDataChanger& changer =
      engine::SceneObject::Create("UpdateDataChanger").AddComponent<UpdateDataChanger>();
};

TEST_F(UpdateDataChangerReloadTest, DoAfterReloadCallsTwoSecondsOfRealTimeLater) {
  int calls = 0;
  engine::Time::SetTimeScale(0.0f);  // real time: runs while the game is paused
  changer.DoAfterReload([&] { ++calls; });
  driver.RunSeconds(1.9);
  EXPECT_EQ(calls, 0);
  // The total is now 2.1 s, just past the two-second mark; the later 3 s would expose a repeating
  // timer.
  driver.RunSeconds(0.2);
  EXPECT_EQ(calls, 1);
  driver.RunSeconds(3.0);
  EXPECT_EQ(calls, 1);
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace game
