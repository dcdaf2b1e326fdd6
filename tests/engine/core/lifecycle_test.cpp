#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/template.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::SceneObject;

std::vector<std::string> calls;

class Recorder : public engine::Component {
 public:
  explicit Recorder(std::string id_ = "r") : id(std::move(id_)) {}
  std::string id;
  int updates = 0;
  int fixedUpdates = 0;

 protected:
  void Awake() override { calls.push_back(id + ".Awake"); }
  void OnEnable() override { calls.push_back(id + ".OnEnable"); }
  void Start() override { calls.push_back(id + ".Start"); }
  void FixedUpdate() override { ++fixedUpdates; }
  void Update() override {
    if (updates++ == 0) calls.push_back(id + ".Update");
  }
  void LateUpdate() override {
    if (updates == 1) calls.push_back(id + ".LateUpdate");
  }
  void OnDisable() override { calls.push_back(id + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

class LifecycleTest : public testing_support::EngineTest {
 protected:
  void SetUp() override { calls.clear(); }
};

TEST_F(LifecycleTest, CallsArriveInFrameOrder) {
  SceneObject& o = SceneObject::Create("o");
  o.AddComponent<Recorder>();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                             "r.LateUpdate"}));
  SceneObject::Destroy(&o);
  EXPECT_EQ(calls.size(), 5u) << "Destroy waits for the end of the frame";
  Frames(1);
  EXPECT_EQ(calls.back(), "r.OnDestroy");
  EXPECT_EQ(calls[calls.size() - 2], "r.OnDisable");
}

// The engine keeps the components waiting for Start on a list of their own; a Start that enables
// another component further down still starts it in the same pass, in registry order, while one
// enabled and disabled again before its first frame waits for its next enable.
class Enabler : public engine::Component {
 public:
  engine::Component* target = nullptr;

 protected:
  void Start() override {
    calls.push_back("enabler.Start");
    target->SetEnabled(true);
  }
};

TEST_F(LifecycleTest, StartsFollowTheRegistryWhenAStartEnablesAnother) {
  SceneObject& o = SceneObject::Create("o");
  auto& enabler = o.AddComponent<Enabler>();
  auto& later = o.AddComponent<Recorder>("later");
  auto& toggled = o.AddComponent<Recorder>("toggled");
  later.SetEnabled(false);
  enabler.target = &later;
  toggled.SetEnabled(false);
  toggled.SetEnabled(true);
  toggled.SetEnabled(false);
  calls.clear();
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"enabler.Start", "later.OnEnable", "later.Start",
                                             "later.Update", "later.LateUpdate"}));
  EXPECT_EQ(toggled.updates, 0);
  calls.clear();
  toggled.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"toggled.OnEnable", "toggled.Start", "toggled.Update",
                                             "toggled.LateUpdate"}));
}

// A level is rebuilt at once (DestroyImmediate) in the middle of a frame in which some of its
// objects already asked to be destroyed at its end: the end of the frame must not reach them.
TEST_F(LifecycleTest, DestroyImmediateTakesTheTreeOutOfTheDestroyQueue) {
  SceneObject& level = SceneObject::Create("level");
  SceneObject& coin = SceneObject::Create("coin", &level);
  coin.AddComponent<Recorder>("coin");
  SceneObject& saw = SceneObject::Create("saw", &level);
  auto& sawPart = saw.AddComponent<Recorder>("saw");
  SceneObject& keep = SceneObject::Create("keep");
  keep.AddComponent<Recorder>("keep");
  Frames(1);
  calls.clear();
  SceneObject::Destroy(&coin);
  SceneObject::Destroy(&sawPart);
  SceneObject::Destroy(&keep);
  SceneObject::DestroyImmediate(&level);
  Frames(1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "coin.OnDestroy"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "saw.OnDestroy"), 1);
  EXPECT_EQ(calls.back(), "keep.OnDestroy") << "the rest of the queue still runs";
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenActivated) {
  SceneObject& parent = SceneObject::Create("parent");
  parent.SetActive(false);
  SceneObject& child = SceneObject::Create("child", &parent);
  auto& r = child.AddComponent<Recorder>();
  Frames(2);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  parent.SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  Frames(1);
  EXPECT_EQ(r.updates, 1);
  parent.SetActive(false);
  EXPECT_EQ(calls.back(), "r.OnDisable");
  Frames(1);
  EXPECT_EQ(r.updates, 1) << "an inactive object gets no updates";
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesAndRefsEmptyAfterDestroy) {
  SceneObject& o = SceneObject::Create("o");
  auto& r = o.AddComponent<Recorder>();
  engine::Ref<Recorder> ref(r);
  Frames(1);
  r.SetEnabled(false);
  Frames(2);
  EXPECT_EQ(r.updates, 1);
  r.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(r.updates, 2);
  SceneObject::DestroyImmediate(&o);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.get(), nullptr);
}

// A resting component skips its hook without a call; one woken by a component earlier in the
// same pass is called in that pass, as if it had never rested.
class Sleeper : public engine::Component {
 public:
  int updates = 0;
  void Rest() { RestHooks(kUpdateHook); }
  void Wake() { WakeHooks(kUpdateHook); }

 protected:
  void Update() override { ++updates; }
};

class Waker : public engine::Component {
 public:
  Sleeper* target = nullptr;
  bool wake = false;
  bool enable = false;

 protected:
  void Update() override {
    if (wake) target->Wake();
    if (enable) target->SetEnabled(true);
  }
};

// A resting component leaves the pass; woken by a component earlier in the same pass it is
// called in that pass, woken by one later it is not (its turn had gone by), as if it had never
// rested. Rest survives the registry being compacted and re-enabling.
TEST_F(LifecycleTest, RestingComponentSkipsItsHookUntilWoken) {
  SceneObject& o = SceneObject::Create("o");
  auto& early = o.AddComponent<Waker>();
  auto& sleeper = o.AddComponent<Sleeper>();
  auto& late = o.AddComponent<Waker>();
  early.target = late.target = &sleeper;
  Frames(1);
  EXPECT_EQ(sleeper.updates, 1);

  // Resting or disabled, it is brought back by a component before or after it in the pass.
  struct Case {
    bool disable;
    Waker* by;
    int calledInThatFrame;
    const char* what;
  };
  for (const Case& c : {Case{false, &early, 1, "woken earlier in the pass, called in it"},
                        Case{false, &late, 0, "woken later in the pass, its turn had gone by"},
                        Case{true, &early, 1, "enabled earlier in the pass"},
                        Case{true, &late, 0, "enabled later in the pass"}}) {
    if (c.disable) {
      sleeper.SetEnabled(false);
    } else {
      sleeper.Rest();
    }
    Frames(3);
    const int before = sleeper.updates;
    (c.disable ? c.by->enable : c.by->wake) = true;
    Frames(1);
    EXPECT_EQ(sleeper.updates - before, c.calledInThatFrame) << c.what;
    c.by->enable = c.by->wake = false;
    Frames(1);
    EXPECT_EQ(sleeper.updates - before, c.calledInThatFrame + 1) << c.what;
  }

  sleeper.Rest();
  sleeper.SetEnabled(false);
  sleeper.SetEnabled(true);
  SceneObject& gone = SceneObject::Create("gone");
  gone.AddComponent<Sleeper>();
  SceneObject::Destroy(&gone);  // its component leaves a hole: the registry is compacted
  const int resting = sleeper.updates;
  Frames(2);
  EXPECT_EQ(sleeper.updates, resting) << "rest is the component's own state, not the engine's";
  sleeper.Wake();
  Frames(1);
  EXPECT_EQ(sleeper.updates, resting + 1);
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
  auto& r = SceneObject::Create("o").AddComponent<Recorder>();
  driver.RunSeconds(1.0);
  EXPECT_EQ(r.fixedUpdates, 50) << "0.02 s steps over one second";
  engine::Time::SetTimeScale(0);
  driver.RunSeconds(1.0);
  EXPECT_EQ(r.fixedUpdates, 50) << "no fixed steps while the time scale is 0";
  EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 2.0, 1e-6);
  EXPECT_NEAR(engine::Time::time(), 1.0, 1e-6);
}

// Stops the game in the physics step it is told to.
class Stopper : public engine::Component {
 public:
  int stopAtStep = 0;  // 0: never
  int steps = 0;

 protected:
  void FixedUpdate() override {
    if (++steps == stopAtStep) engine::Time::SetTimeScale(0);
  }
};

// A panel that freezes the run from a physics step: the rest of that frame's steps do not run,
// and the game stands at the step, so a frame rate with more steps per frame stops in the same
// place. Two steps fall into a 1/30 s frame.
TEST_F(LifecycleTest, AStepThatStopsTheGameEndsTheFramesSteps) {
  auto& stopper = SceneObject::Create("o").AddComponent<Stopper>();
  engine::HeadlessDriver slow(*engine, 1.0 / 30.0);
  slow.Step(1);
  ASSERT_EQ(stopper.steps, 1) << "the first 1/30 s frame holds one step, at 0.02";
  stopper.stopAtStep = 2;
  slow.Step(1);  // due: the steps at 0.04 and 0.06
  EXPECT_EQ(stopper.steps, 2) << "no step after the one that stopped the game";
  EXPECT_NEAR(engine::Time::time(), 0.04, 1e-9) << "the game stands at the stopping step";
  engine::Time::SetTimeScale(1);
  slow.Step(1);
  EXPECT_EQ(stopper.steps, 3) << "going on from the step it stopped at: 0.06 is next";
}

TEST_F(LifecycleTest, TemplateWakesWholeTreeAfterBuilding) {
  engine::Template tpl("Thing", [](SceneObject& root) {
    const std::size_t before = calls.size();
    root.AddComponent<Recorder>("root");
    EXPECT_EQ(calls.size(), before) << "no Awake while the tree is being built";
    SceneObject::Create("child", &root).AddComponent<Recorder>("child");
  });
  SceneObject& a = tpl.Instantiate(engine::Vector3{2, 3, 0});
  EXPECT_EQ(calls, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake",
                                             "child.OnEnable"}));
  EXPECT_EQ(a.name, "Thing");
  EXPECT_EQ(a.transform.position(), (engine::Vector3{2, 3, 0}));
  SceneObject& b = tpl.Instantiate();
  EXPECT_NE(&a, &b) << "each instance is a new tree";
  EXPECT_EQ(calls.size(), 8u);
}

TEST_F(LifecycleTest, DestroyingParentTakesChildrenAndFindSkipsInactive) {
  SceneObject& parent = SceneObject::Create("parent");
  SceneObject& child = SceneObject::Create("child", &parent);
  child.AddComponent<Recorder>("child");
  engine::Ref<SceneObject> childRef(child);
  EXPECT_EQ(SceneObject::Find("child"), &child);
  child.SetActive(false);
  EXPECT_EQ(SceneObject::Find("child"), nullptr);
  EXPECT_EQ(parent.FindChild("child"), &child);
  SceneObject::Destroy(&parent);
  Frames(1);
  EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, WorldTransformComposesThroughParents) {
  SceneObject& parent = SceneObject::Create("parent");
  parent.transform.SetLocalPosition({10, 0, 0});
  parent.transform.SetLocalRotation(90);
  parent.transform.SetLocalScale({2, 2, 1});
  SceneObject& child = SceneObject::Create("child", &parent);
  child.transform.SetLocalPosition({1, 0, 0});
  const engine::Vector3 p = child.transform.position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  child.transform.SetPosition({0, 0, 0});
  EXPECT_NEAR(child.transform.localPosition().x, 0, 1e-5);
  EXPECT_NEAR(child.transform.localPosition().y, 5, 1e-5);
  child.SetParent(nullptr);
  EXPECT_NEAR(child.transform.position().x, 0, 1e-5) << "world position stays on reparent";
  EXPECT_NEAR(child.transform.position().y, 0, 1e-5);
}

}  // namespace
