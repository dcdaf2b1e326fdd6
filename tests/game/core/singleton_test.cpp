/*
 * Checks four ways of holding one shared instance: which object wins when a second one appears,
 * what a read gives after destruction, and when an object is first created. The holders are static
 * and outlive a test, so the fixture empties three of them in TearDown. The test that uses Plain
 * sets its counter to 0 first and resets its holder itself at the end.
 */
#include "game/core/singleton.h"

#include <gtest/gtest.h>

#include "game/core/static_instance.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::SceneObject;

class Manager : public game::Singleton<Manager> {};
class Plain {
 public:
  // Stores its own place in the construction order: the first object after count is set to 0 holds
  // 1, a second would hold 2.
  int created = ++count;
  static inline int count = 0;
};
class Simple : public MyAddOns::SimpleSingelton<Simple> {};

class HandWritten : public engine::Component {
 public:
  static inline engine::Ref<HandWritten> instance;
  // Keeps the answer of TryTakeInstance, so a test can tell a duplicate that was refused from the
  // object that was accepted.
  bool tookInstance = false;

 protected:
  void Awake() override { tookInstance = game::TryTakeInstance(instance, *this); }
};

class SingletonTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    Manager::ResetStaticForTesting();
    Simple::ResetStaticForTesting();
    HandWritten::instance.Reset();
  }
};

TEST_F(SingletonTest, NewestWinsAndAnyDestroyEmptiesIt) {
  EXPECT_EQ(Manager::Instance(), nullptr) << "reading never creates";
  SceneObject& first = SceneObject::Create("first");
  first.AddComponent<Manager>();
  Manager& second = SceneObject::Create("second").AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), &second);
  SceneObject::DestroyImmediate(&first);
  EXPECT_EQ(Manager::Instance(), nullptr) << "destroying the older one still empties it";
}

TEST_F(SingletonTest, SimpleSingeltonIsNeverClearedButReadsEmptyOnceDestroyed) {
  SceneObject& o = SceneObject::Create("o");
  Simple& s = o.AddComponent<Simple>();
  EXPECT_EQ(Simple::Instance(), &s);
  SceneObject::DestroyImmediate(&o);
  EXPECT_EQ(Simple::Instance(), nullptr);
}

TEST_F(SingletonTest, PureSingletonIsCreatedOnFirstRead) {
  Plain::count = 0;
  EXPECT_EQ(game::PureSingleton<Plain>::Instance().created, 1);
  // Still 1, because the second read returns the object already made; a new construction would
  // give 2.
  EXPECT_EQ(game::PureSingleton<Plain>::Instance().created, 1);
  game::PureSingleton<Plain>::ResetStaticForTesting();
}

TEST_F(SingletonTest, HandWrittenRuleKeepsFirstAndLetsNextSceneTakeOver) {
  SceneObject& a = SceneObject::Create("a");
  auto& first = a.AddComponent<HandWritten>();
  auto& duplicate = SceneObject::Create("b").AddComponent<HandWritten>();
  EXPECT_TRUE(first.tookInstance);
  EXPECT_FALSE(duplicate.tookInstance);
  EXPECT_EQ(HandWritten::instance.get(), &first);
  SceneObject::DestroyImmediate(&a);
  auto& next = SceneObject::Create("c").AddComponent<HandWritten>();
  EXPECT_TRUE(next.tookInstance) << "a destroyed instance counts as empty";
}

}  // namespace
