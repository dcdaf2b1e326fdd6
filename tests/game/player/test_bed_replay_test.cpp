#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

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
  EXPECT_NE(first.find(",9.8038,"), std::string::npos) << "the taps made the dasher jump";
}

// Writes down the character's height at every physics step, counted from a start step.
class StepProbe : public engine::Component {
 public:
  engine::Ref<game::Player> player;
  std::vector<float> heights;

 protected:
  void FixedUpdate() override {
    if (player) heights.push_back(player->transform().position().y);
  }
};

// The same replay on the bed plays step for step alike at 30, 60 and 144 frames a second: its
// taps count at the step they fall on and the jump happens on the steps, so a frame that holds
// no step loses no tap and one that holds two does not read it twice.
TEST_F(TestBedReplayTest, AReplayPlaysAlikeAtAnyFrameRate) {
  std::vector<std::vector<float>> runs;
  for (const int fps : {30, 60, 144}) {
    Spawn();
    input.SetOrigin(engine::Time::fixedTimeAsDouble());
    engine::Replay replay;
    replay.taps = {{0.51, 0.6}, {1.505, 1.9}, {2.8, 2.8}};
    input.PlayReplay(replay);
    auto& probe = engine::SceneObject::Create("probe").AddComponent<StepProbe>();
    probe.player = player;
    engine::HeadlessDriver frames(*engine, 1.0 / fps);
    while (probe.heights.size() < 200) frames.Step();
    probe.heights.resize(200);
    runs.push_back(probe.heights);
    engine::SceneObject::DestroyImmediate(&probe.gameObject());
    engine::SceneObject::DestroyImmediate(&player->gameObject());
  }
  EXPECT_GT(*std::max_element(runs[1].begin(), runs[1].end()), 2) << "the taps made it jump";
  EXPECT_EQ(runs[0], runs[1]) << "30 frames a second plays another run than 60";
  EXPECT_EQ(runs[2], runs[1]) << "144 frames a second plays another run than 60";
}

}  // namespace
