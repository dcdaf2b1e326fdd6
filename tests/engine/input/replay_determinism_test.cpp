#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Vector2;

// Runs right and jumps on every tap, like the game's character.
class Hopper : public engine::Component {
 protected:
  void Update() override {
    auto* rb = GetComponent<engine::Rigidbody2D>();
    if (engine::Input::GetMouseButtonDown(0)) rb->SetVelocity({rb->velocity().x, 7});
  }
  void FixedUpdate() override {
    auto* rb = GetComponent<engine::Rigidbody2D>();
    rb->SetVelocity({4, rb->velocity().y});
  }
};

// `keys` are the finger's keys while the replay plays; empty leaves the defaults.
std::vector<Vector2> PlayOnce(const engine::Replay& replay, std::vector<int> keys = {}) {
  engine::Engine e;
  auto& input = e.AddSystem(std::make_unique<engine::InputSystem>());
  input.PlayReplay(replay);
  if (!keys.empty()) input.SetBinding(engine::InputAction::Finger, std::move(keys));
  e.AddSystem(std::make_unique<engine::PhysicsSystem>());
  auto& ground = engine::SceneObject::Create("ground");
  ground.AddComponent<engine::BoxCollider2D>().SetSize({200, 1});
  for (int i = 0; i < 8; ++i) {  // steps to hop over
    auto& step = engine::SceneObject::Create("step");
    step.transform.SetPosition({4.0f + 3 * i, 0.75f});
    step.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 0.5f});
  }
  auto& player = engine::SceneObject::Create("player");
  player.transform.SetPosition({0, 1});
  player.AddComponent<engine::CircleCollider2D>().SetRadius(0.4f);
  player.AddComponent<engine::Rigidbody2D>();
  player.AddComponent<Hopper>();
  engine::HeadlessDriver driver(e);
  std::vector<Vector2> track;
  for (int frame = 0; frame < 400; ++frame) {
    driver.Step();
    track.push_back(player.transform.position());
  }
  return track;
}

TEST(ReplayDeterminismTest, AReplayPlayedTwiceRepeatsEveryFrameBitForBit) {
  engine::Replay replay;
  replay.taps = {{0.40, 0.55}, {1.10, 1.12}, {1.90, 2.40}, {3.05, 3.30}, {4.50, 4.60}};
  const auto first = PlayOnce(replay);
  const auto second = PlayOnce(replay);
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    ASSERT_EQ(first[i].x, second[i].x) << "frame " << i;
    ASSERT_EQ(first[i].y, second[i].y) << "frame " << i;
  }
  // The taps did something: the run left the ground and differs from a run without taps.
  const auto untapped = PlayOnce({});
  EXPECT_NE(first.back(), untapped.back());
  // A replay presses the finger itself: the player's choice of keys changes nothing of it.
  const auto rebound = PlayOnce(replay, {'j', 'k'});
  ASSERT_EQ(rebound.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    ASSERT_EQ(first[i].x, rebound[i].x) << "frame " << i;
    ASSERT_EQ(first[i].y, rebound[i].y) << "frame " << i;
  }
}

}  // namespace
