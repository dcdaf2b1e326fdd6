#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/random.h"
#include "tests/game/player/player_fixture.h"

namespace {

class TestBedReplayTest : public player_test::PlayerTest {
 protected:
  // Plays the taps on a fresh dasher and returns its state after every physics step.
  std::string PlayAndTrace(const engine::Replay& replay) {
    engine::Random::InitState(7);
    Spawn(game::PlayerBaseKind::Dasher);
    input.SetOrigin(engine::Time::timeAsDouble());
    input.PlayReplay(replay);
    std::ostringstream trace;
    for (int i = 0; i < 300; ++i) {
      Step();
      trace << Position().x << ',' << Position().y << ',' << Body().velocity().y << ','
            << player->grounded << player->onWall << Run().direction << ';';
    }
    engine::SceneObject::DestroyImmediate(&player->gameObject());
    return trace.str();
  }
};

TEST_F(TestBedReplayTest, AReplayOnTheBedRepeatsStepForStep) {
  engine::Replay replay;
  replay.taps = {{0.5, 0.6}, {1.2, 1.25}, {1.6, 1.9}, {3.0, 3.05}, {3.5, 3.55}};
  const std::string first = PlayAndTrace(replay);
  const std::string second = PlayAndTrace(replay);
  EXPECT_EQ(first, second);
  EXPECT_NE(first.find(",10,"), std::string::npos) << "the taps made the dasher jump";
}

}  // namespace
