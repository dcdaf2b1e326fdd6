#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "engine/anim/sprite_animation.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using engine::AnimatorConditionMode;

class AnimatorTest : public testing_support::RenderTest {
 protected:
  AnimatorTest() {
    auto& o = engine::SceneObject::Create("pebble");
    renderer = &o.AddComponent<engine::SpriteRenderer>();
    animator = &o.AddComponent<engine::Animator>();
    idle = Clip("idle", 2);
    run = Clip("run", 4);
  }

  // `frames` one-pixel frames named name_0.. at 4 frames per second.
  engine::AnimationClip Clip(const std::string& name, int frames) {
    std::vector<engine::SpritePtr> sprites;
    std::vector<std::uint8_t> pixel(4, 255);
    for (int i = frames - 1; i >= 0; --i) {
      sprites.push_back(
          render.sprites().CreateFromPixels(name + "_" + std::to_string(i), 1, 1, pixel.data()));
    }
    return engine::AnimationClip::FromSprites(name, sprites, 4);
  }

  std::string Showing() const { return renderer->sprite ? renderer->sprite->name : ""; }
  std::string State() const { return animator->GetCurrentAnimatorStateInfo().name; }

  engine::SpriteRenderer* renderer = nullptr;
  engine::Animator* animator = nullptr;
  engine::AnimationClip idle, run;
};

TEST_F(AnimatorTest, BoolAndFloatConditionsSwitchStates) {
  animator->AddState("Idle", idle);
  animator->AddState("Run", run);
  animator->AddTransition("Idle", "Run")
      .When(AnimatorConditionMode::If, "grounded")
      .When(AnimatorConditionMode::Greater, "speed", 0.1f);
  animator->AddTransition("Run", "Idle").When(AnimatorConditionMode::Less, "speed", 0.1f);
  Frames(1);
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(Showing(), "idle_0");
  animator->SetFloat("speed", 3);
  Frames(1);
  EXPECT_EQ(State(), "Idle");  // not grounded yet
  animator->SetBool("grounded", true);
  Frames(1);
  EXPECT_EQ(State(), "Run");
  EXPECT_EQ(Showing(), "run_0");
  animator->SetFloat("speed", 0);
  Frames(1);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionItFires) {
  int entered = 0;
  animator->AddState("Idle", idle);
  animator->AddState("Jump", run).onEnter = [&] { ++entered; };
  animator->AddTransition("Idle", "Jump").When(AnimatorConditionMode::If, "jump");
  animator->AddTransition("Jump", "Idle").ExitTime(1);
  animator->SetTrigger("jump");
  Frames(1);
  EXPECT_EQ(State(), "Jump");
  EXPECT_EQ(entered, 1);
  EXPECT_FALSE(animator->GetBool("jump"));  // consumed
  Frames(70);                               // 1 s of clip, back to Idle
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(entered, 1);  // no second jump without a second trigger

  animator->SetTrigger("jump");
  animator->ResetTrigger("jump");
  Frames(1);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, NormalizedTimeFollowsSpeedAndExitTimeWaitsForIt) {
  animator->AddState("Run", run);  // 1 s per pass
  animator->AddState("Stop", idle);
  animator->AddTransition("Run", "Stop").ExitTime(2.5f);
  animator->speed = 2;
  animator->Rebind();
  animator->Advance(0.25f);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-5f);
  EXPECT_EQ(Showing(), "run_2");
  animator->Advance(0.5f);  // 1.5 passes: loops back to frame 2
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.5f, 1e-5f);
  EXPECT_EQ(Showing(), "run_2");
  animator->Advance(0.45f);
  EXPECT_EQ(State(), "Run");
  animator->Advance(0.05f);
  EXPECT_EQ(State(), "Stop");
}

TEST_F(AnimatorTest, RebindReturnsToTheInitialStateAndDefaults) {
  animator->AddState("Idle", idle);
  animator->AddState("Run", run);
  animator->AddParameter("grounded", engine::AnimatorParameterType::Bool, 1);
  animator->AddTransition("Idle", "Run").When(AnimatorConditionMode::IfNot, "grounded");
  Frames(1);
  animator->SetBool("grounded", false);
  Frames(10);
  EXPECT_EQ(State(), "Run");
  animator->Rebind();
  EXPECT_EQ(State(), "Idle");
  EXPECT_TRUE(animator->GetBool("grounded"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0);
}

TEST_F(AnimatorTest, AnyStateTransitionSkipsItsOwnTarget) {
  int deaths = 0;
  animator->AddState("Idle", idle);
  animator->AddState("Dead", run).onEnter = [&] { ++deaths; };
  animator->AddAnyStateTransition("Dead").When(AnimatorConditionMode::If, "dead");
  animator->SetBool("dead", true);
  Frames(5);
  EXPECT_EQ(State(), "Dead");
  EXPECT_EQ(deaths, 1);
}

TEST_F(AnimatorTest, SpriteAnimationPlaysInGameTimeAndReportsTheEnd) {
  auto& anim = renderer->gameObject().AddComponent<engine::SpriteAnimation>();
  renderer->gameObject().GetComponent<engine::Animator>()->SetEnabled(false);
  auto clip = run;
  clip.loop = false;
  int finished = 0;
  anim.finished += [&] { ++finished; };
  anim.Play(clip);
  anim.Advance(0.6f);
  EXPECT_EQ(Showing(), "run_2");
  anim.Advance(0.6f);
  EXPECT_EQ(Showing(), "run_3");
  anim.Advance(1);
  EXPECT_EQ(finished, 1);
}

}  // namespace
