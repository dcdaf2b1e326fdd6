#pragma once

#include <memory>

#include "engine/core/headless_driver.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_system.h"
#include "game/player/jumpmanager.h"
#include "game/player/player.h"
#include "game/player/player_catalogue.h"
#include "game/player/player_templates.h"
#include "game/player/speedmanager.h"
#include "game/player/test_bed.h"
#include "tests/support/game_fixture.h"

namespace player_test {

// A fresh engine with input and physics, the movement test bed, and frames of exactly one
// physics step each, so step-by-step numbers can be read after every frame.
class PlayerTest : public testing_support::GameTest {
 protected:
  PlayerTest()
      : input(engine->AddSystem(std::make_unique<engine::InputSystem>())),
        physics(engine->AddSystem(std::make_unique<engine::PhysicsSystem>())),
        steps(*engine, engine::Time::kFixedStep) {}

  // A character of `kind` standing on the bed's ground at `at` (set down and released).
  game::Player& Spawn(game::PlayerBaseKind kind = game::PlayerBaseKind::Runner,
                      engine::Vector2 at = game::TestBed::kSpawn) {
    if (!bed) bed = &game::TestBed::Build();
    engine::SceneObject& o =
        game::PlayerTemplates::Make(kind, game::PlayerCatalogue::ReferenceFrames())
            .Instantiate(engine::Vector3{0, 0, 0});
    o.name = "Player";
    player = o.GetComponent<game::Player>();
    player->Respawn(at);
    player->UnFreeze();
    return *player;
  }

  void Step(int n = 1) { steps.Step(n); }
  bool StepUntil(const std::function<bool()>& done, int maxSteps = 500) {
    return steps.RunUntil(done, maxSteps);
  }
  void Press() { input.InjectPointerDown({5, 5}); }
  void Release() { input.InjectPointerUp({5, 5}); }
  // A tap that goes down in the next frame and up in the frame after.
  void Tap() {
    Press();
    Step();
    Release();
  }

  // The vertical speed after the step that jumped: jumps happen on the physics step, before it
  // moves the body, so a frame that jumped already carries that step's gravity.
  float JumpSpeedAfterItsStep() {
    return Jump().jumpForce +
           engine::Physics2D::gravity().y * static_cast<float>(engine::Time::kFixedStep);
  }

  game::Speedmanager& Run() { return *player->speedManager; }
  game::Jumpmanager& Jump() { return *player->jumpManager; }
  engine::Rigidbody2D& Body() { return *player->rigidbody; }
  engine::Vector2 Position() const { return player->transform().position(); }

  engine::InputSystem& input;
  engine::PhysicsSystem& physics;
  engine::HeadlessDriver steps;
  engine::SceneObject* bed = nullptr;
  game::Player* player = nullptr;
};

}  // namespace player_test
