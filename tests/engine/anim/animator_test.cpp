#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/sprite_animation.h"
#include "engine/core/time.h"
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

// The frame follows the state's time forwards and backwards, and a sprite another script put on
// the renderer is replaced by the frame at the next step even when the frame has not changed.
TEST_F(AnimatorTest, TheFrameFollowsTheTimeEitherWayAndTakesTheRendererBack) {
  animator->AddState("Run", run);  // 4 frames a second, looping
  animator->Rebind();
  auto stranger = Clip("stranger", 1).frames[0];
  float t = 0;
  for (int step = 0; step < 48; ++step) {
    // Steps of 0.07 s never land within a rounding of a frame boundary before 1.75 s.
    const float dt = step < 24 ? 0.07f : -0.07f;
    animator->Advance(dt);
    t += dt;
    const int frame = static_cast<int>(std::floor(t * 4 + 1e-3f)) % 4;
    ASSERT_EQ(Showing(), "run_" + std::to_string(frame)) << "step " << step << ", " << t << " s";
    if (step % 5 == 0) renderer->sprite = stranger;
  }
}

// A held loop stops showing new frames, and released it shows, from that frame on, what a loop
// that played all along shows; a hold does not survive a state entered meanwhile either way.
TEST_F(AnimatorTest, AHeldLoopCatchesUpOnReleaseToTheFrameItWouldShow) {
  auto& other = engine::SceneObject::Create("companion");
  auto& otherRenderer = other.AddComponent<engine::SpriteRenderer>();
  auto& playing = other.AddComponent<engine::Animator>();
  for (engine::Animator* a : {animator, &playing}) {
    a->AddState("Run", run);
    // Frame changes fall between the 1/60 s frames, not within a rounding of one.
    a->speed = 1.1f;
  }
  Frames(3);
  animator->Hold();
  const std::string heldAt = Showing();
  bool changedWhileHeld = false;
  for (int frame = 0; frame < 77; ++frame) {
    Frames(1);
    changedWhileHeld |= Showing() != heldAt;
  }
  EXPECT_FALSE(changedWhileHeld);
  EXPECT_NE(otherRenderer.sprite->name, heldAt) << "the loop moved on meanwhile";
  animator->SetTrigger("anything");  // a call that would wake a resting animator
  Frames(1);
  EXPECT_EQ(Showing(), heldAt) << "still held";
  animator->Release();
  for (int frame = 0; frame < 30; ++frame) {
    Frames(1);
    ASSERT_EQ(Showing(), otherRenderer.sprite->name) << "frame " << frame << " after release";
  }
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

// Tells whether the animator rests, so a test can be sure the resting path is the one it tests.
class ProbeAnimator : public engine::Animator {
 public:
  bool IsResting() const { return Resting(kLateUpdateHook); }
};

// Calls `onUpdate` with the frame's number in Update, before any animator's LateUpdate, and
// `onLateUpdate` in LateUpdate, after the animators added before it.
class FrameScript : public engine::Component {
 public:
  std::function<void(int)> onUpdate;
  std::function<void(int)> onLateUpdate;
  int frame = 0;

 protected:
  void Update() override {
    ++frame;
    if (onUpdate) onUpdate(frame);
  }
  void LateUpdate() override {
    if (onLateUpdate) onLateUpdate(frame);
  }
};

// Two animators with the same machine: in A the idle and hold states have no frames, so A may
// rest there; in B they show one frame each, so B advances every frame. Whatever the script
// does, both must enter and leave states in the same frames and read the same times.
TEST_F(AnimatorTest, ARestingAnimatorEntersAndLeavesStatesInTheSameFramesAsABusyOne) {
  auto& script = engine::SceneObject::Create("script").AddComponent<FrameScript>();
  std::vector<std::string> logA, logB;
  auto build = [&](const std::string& name, bool frames, std::vector<std::string>& log) {
    auto& o = engine::SceneObject::Create(name);
    o.AddComponent<engine::SpriteRenderer>();
    auto& a = o.AddComponent<ProbeAnimator>();
    auto state = [&](const std::string& stateName, engine::AnimationClip clip) {
      engine::AnimatorState& s = a.AddState(stateName, std::move(clip));
      s.length = 0.5f;
      s.onEnter = [&log, &script, stateName] {
        log.push_back(std::to_string(script.frame) + " enter " + stateName);
      };
      s.onExit = [&log, &script, stateName] {
        log.push_back(std::to_string(script.frame) + " exit " + stateName);
      };
    };
    // One frame at 2 per second lasts the 0.5 s of the frameless states.
    engine::AnimationClip still = Clip("still", 1);
    still.frameRate = 2;
    state("Idle", frames ? still : engine::AnimationClip{});
    state("Play", run);
    state("Hold", frames ? still : engine::AnimationClip{});
    a.AddParameter("go", engine::AnimatorParameterType::Trigger);
    a.AddAnyStateTransition("Play").When(AnimatorConditionMode::If, "go");
    a.AddTransition("Play", "Idle").ExitTime(1);
    // Waits for time once the bool holds: 2.07 passes of 0.5 s are 62.1 frames at 60 fps.
    a.AddTransition("Idle", "Hold").ExitTime(2.07f).When(AnimatorConditionMode::If, "hold");
    a.AddTransition("Hold", "Idle").When(AnimatorConditionMode::IfNot, "hold");
    a.speed = 1.25f;
    return &a;
  };
  ProbeAnimator* a = build("A", false, logA);
  ProbeAnimator* b = build("B", true, logB);
  script.onUpdate = [&](int frame) {
    for (ProbeAnimator* x : {a, b}) {
      if (frame == 20 || frame == 300) x->SetTrigger("go");
      if (frame == 100) x->SetBool("hold", true);
      if (frame == 190) x->SetBool("hold", false);
      if (frame == 250) x->SetEnabled(true);
      if (frame == 270) x->SetFloat("unrelated", 3);
      if (frame == 280) x->Rebind();
    }
  };
  // Switched off after this frame's step: a rest keeps its time up to the end of the frame.
  auto& late = engine::SceneObject::Create("late").AddComponent<FrameScript>();
  late.onLateUpdate = [&](int) {
    if (script.frame == 230) a->SetEnabled(false), b->SetEnabled(false);
  };
  int restingFrames = 0;
  for (int frame = 1; frame <= 400; ++frame) {
    Frames(1);
    const auto infoA = a->GetCurrentAnimatorStateInfo();
    const auto infoB = b->GetCurrentAnimatorStateInfo();
    ASSERT_EQ(infoA.name, infoB.name) << "frame " << frame;
    ASSERT_NEAR(infoA.normalizedTime, infoB.normalizedTime, 1e-4f) << "frame " << frame;
    if (infoA.name == "Play") {
      ASSERT_EQ(a->GetComponent<engine::SpriteRenderer>()->sprite,
                b->GetComponent<engine::SpriteRenderer>()->sprite)
          << "frame " << frame;
    }
    restingFrames += a->IsResting() ? 1 : 0;
    EXPECT_FALSE(b->IsResting());
  }
  EXPECT_GT(restingFrames, 250) << "A should rest through most idle frames";
  EXPECT_EQ(logA, logB);
  // The trigger set while resting fires in its own frame; the exit time after a rest comes on
  // time (Idle from frame 69 rested until the bool came in frame 100; 2.07 passes of 0.5 s at
  // speed 1.25 are 49.7 frames). Rebind enters the initial state without leaving the old one.
  const std::vector<std::string> expected = {
      "0 enter Idle",  "20 exit Idle",   "20 enter Play", "69 exit Play",   "69 enter Idle",
      "119 exit Idle", "119 enter Hold", "190 exit Hold", "190 enter Idle", "280 enter Idle",
      "300 exit Idle", "300 enter Play", "349 exit Play", "349 enter Idle"};
  EXPECT_EQ(logA, expected);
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

// A stopped game (time scale 0) holds an animation in game time; one in real time plays on.
TEST_F(AnimatorTest, SpriteAnimationInRealTimePlaysOnWhileTheGameStandsStill) {
  renderer->gameObject().GetComponent<engine::Animator>()->SetEnabled(false);
  auto& anim = renderer->gameObject().AddComponent<engine::SpriteAnimation>();
  anim.clip = run;
  engine::Time::SetTimeScale(0);
  Frames(30);
  EXPECT_EQ(anim.time(), 0) << "game time stands still";
  anim.unscaledTime = true;
  Frames(30);
  engine::Time::SetTimeScale(1);
  EXPECT_NEAR(anim.time(), 0.5f, 1e-3f);
  EXPECT_EQ(Showing(), "run_2");
}

// Between two frames of the clip the animation leaves the renderer alone; whatever the clock
// does (speeds that change, run backwards or stop, a stop and a rewind), the frame shown is
// always the clip's frame for the clock, and the end is raised in the frame the clock reaches it.
TEST_F(AnimatorTest, SpriteAnimationShowsTheClipsFrameForItsClockEveryFrame) {
  renderer->gameObject().GetComponent<engine::Animator>()->SetEnabled(false);
  auto& anim = renderer->gameObject().AddComponent<engine::SpriteAnimation>();
  engine::AnimationClip spin = Clip("spin", 6);
  spin.frameRate = 12;
  engine::AnimationClip once = Clip("once", 3);
  once.frameRate = 10;
  once.loop = false;
  anim.clip = spin;
  int finished = 0;
  int finishedAt = -1;
  anim.finished += [&] { ++finished; };
  for (int frame = 1; frame <= 600; ++frame) {
    if (frame == 100) anim.speed = 0.37f;
    if (frame == 160) anim.speed = -1.5f;
    if (frame == 200) anim.speed = 2;
    if (frame == 240) anim.Stop();
    if (frame == 260) anim.Play();
    if (frame == 300) anim.Rewind();
    if (frame == 400) anim.Play(once), anim.speed = 1;
    const float before = anim.time();
    Frames(1);
    const engine::AnimationClip& clip = frame < 400 ? spin : once;
    ASSERT_EQ(renderer->sprite, clip.SpriteAt(anim.time())) << "frame " << frame;
    if (frame >= 240 && frame < 260) {
      ASSERT_EQ(anim.time(), before) << "stopped";
    }
    if (finished == 1 && finishedAt < 0) finishedAt = frame;
  }
  EXPECT_EQ(finished, 1);
  // 3 frames at 10 a second from frame 400: 0.3 s, which 18 frames of 1/60 s reach.
  EXPECT_NEAR(finishedAt, 418, 1);
}

}  // namespace
