/*
 * Follows one sugar from its appearance in a level to its fate: registered, carried, then counted
 * at the goal or lost with the character. The fixture supplies what a sugar looks up, namely a
 * wallet, a goal and the current level, and records the sounds. Tests set the play mode and the
 * saved clear first, then make the sugar, then run a frame before touching it. The outcome is read
 * from the wallet's count, the level's saved mark and whether the sugar object still exists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/sound_hooks.h"
#include "game/core/save.h"
#include "game/economy/sugar_management.h"
#include "game/elements/collectables/game_manager_lookup.h"
#include "game/elements/collectables/sugar.h"
#include "game/level/goal.h"
#include "game/level/play_mode_switch.h"
#include "game/ranked/race_manager.h"
#include "tests/game/elements/element_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using game::Save;
using game::Sugar;
using game::SugarManagement;

// Used both as the save key of the level's clear and as the level name passed to the wallet, so
// the two must stay equal.
constexpr const char* kLevel = "W1R1L2";

class SugarTest : public element_test::ElementTest {
 protected:
  SugarTest() {
    wallet = &SceneObject::Create("Sugar wallet").AddComponent<SugarManagement>();
    engine::SceneObject& cup = SceneObject::Create("Goal");
    goal = &cup.AddComponent<game::Goal>();
    // The lambda reads goal when it is called, not when it is stored. A test can set the hook to
    // null to act as a scene without a game manager.
    game::GameManagerLookup::find = [this] {
      return std::optional(game::GameManagerLookup::View{kLevel, goal});
    };
    game::SoundHooks::playWorldSound = [this](const std::string& n) { sounds.push_back(n); };
  }

  // The value 2 is a clear that lets the sugar stay in hard mode; a saved 1 or 0 does not, as the
  // availability cases below show. Call this before the sugar's first frame.
  void HardModeCleared() {
    game::PlayModeSwitch::playMode = game::PlayMode::hard;
    Save::SetInt(kLevel, 2);
  }

  Sugar& MakeSugar(Vector2 at = {5, 5}) {
    SceneObject& o = SceneObject::Create("Sugar");
    o.transform.SetPosition(at);
    // Kept off until renderer and collider are assigned, so that the sugar does not start with its
    // references unset.
    o.SetActive(false);
    auto& renderer = o.AddComponent<engine::SpriteRenderer>();
    auto& area = o.AddComponent<engine::CircleCollider2D>();
    area.SetIsTrigger(true);
    Sugar& sugar = o.AddComponent<Sugar>();
    sugar.sprite = &renderer;
    sugar.myCollider = &area;
    o.SetActive(true);
    sugarObject = &o;
    return sugar;
  }

  void Touch(Sugar& sugar, game::Player& character) {
    engine::ComponentCalls::TriggerEnter(
        sugar, *character.gameObject().GetChild(0).GetComponent<engine::Collider2D>());
  }

  // The reference turns false once the sugar is destroyed. It means something only after a test
  // has pointed sugarRef at its sugar.
  bool SugarGone() const { return !sugarRef; }

  SugarManagement* wallet = nullptr;
  game::Goal* goal = nullptr;
  SceneObject* sugarObject = nullptr;
  engine::Ref<Sugar> sugarRef;
  std::vector<std::string> sounds;
};

// One situation at the start of a level and whether the sugar stays. clearedAs is written as the
// level's saved clear before the sugar is made.
struct Availability {
  const char* name;
  game::PlayMode mode;
  bool racing;
  int clearedAs;
  bool stays;
};

class SugarAvailability : public SugarTest, public ::testing::WithParamInterface<Availability> {};

TEST_P(SugarAvailability, RegistersTheLevelAndStaysOnlyInClearedHardModeOutsideRaces) {
  const Availability c = GetParam();
  game::PlayModeSwitch::playMode = c.mode;
  Save::SetInt(kLevel, c.clearedAs);
  auto& race = SceneObject::Create("Race").AddComponent<game::RaceManager>();
  // The race manager exists in every case and only racingMode differs, so "HardRace" and
  // "HardCleared" differ in nothing but the race.
  game::RaceManager::instance = &race;
  race.racingMode = c.racing;
  sugarRef = &MakeSugar();
  // Running frames gives the sugar time to start and its removal time to take effect.
  Frames(2);
  // The level is registered even where the sugar goes away, so the mark does not depend on the
  // play mode or on a race.
  EXPECT_EQ(Save::GetInt(SugarManagement::LevelMarkKey(kLevel)), SugarManagement::Registered);
  EXPECT_EQ(SugarGone(), !c.stays);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SugarAvailability,
    ::testing::Values(Availability{"EasyCleared", game::PlayMode::easy, false, 2, false},
                      Availability{"HardClearedInEasy", game::PlayMode::hard, false, 1, false},
                      Availability{"HardNeverCleared", game::PlayMode::hard, false, 0, false},
                      Availability{"HardRace", game::PlayMode::hard, true, 2, false},
                      Availability{"HardCleared", game::PlayMode::hard, false, 2, true}),
    [](const ::testing::TestParamInfo<Availability>& c) { return std::string(c.param.name); });

TEST_F(SugarTest, CarriedToTheGoalItCountsOnceAndSplashesTheCup) {
  HardModeCleared();
  game::Player& character = FakeCharacter({0, 5}, false);
  Sugar& sugar = MakeSugar();
  sugarRef = &sugar;
  Frames(1);
  Touch(sugar, character);
  EXPECT_TRUE(sugar.following);
  EXPECT_FALSE(sugar.myCollider->enabled());
  EXPECT_EQ(sounds, (std::vector<std::string>{"SugarCollect"}));
  // The collider is already off, but calling the handler directly gets round that, so this checks
  // the sugar's own guard against a second pick-up.
  Touch(sugar, character);
  EXPECT_EQ(sounds.size(), 1u);

  // Deactivating a character that is not dead is what counts as arriving. The wallet is credited
  // within this call, before the next frame.
  character.Deactivate();
  EXPECT_EQ(wallet->GetCount(), 1);
  EXPECT_TRUE(SugarManagement::IsKeyCollected(kLevel));
  Frames(1);
  EXPECT_TRUE(SugarGone());
  // The goal's sugar splash plays its sounds one and two seconds of real time later.
  driver.RunSeconds(2.1);
  // Counted by name, because the list still holds the earlier "SugarCollect".
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "GoalSplash"), 2);
}

TEST_F(SugarTest, CarriedIntoADeathItIsLost) {
  HardModeCleared();
  game::Player& character = FakeCharacter({0, 5}, false);
  Sugar& sugar = MakeSugar();
  sugarRef = &sugar;
  Frames(1);
  Touch(sugar, character);
  // Must be set before Deactivate: the same call delivers the sugar of a living character and
  // loses that of a dead one.
  character.dead = true;
  character.Deactivate();
  Frames(1);
  EXPECT_EQ(wallet->GetCount(), 0);
  EXPECT_EQ(Save::GetInt(SugarManagement::LevelMarkKey(kLevel)), SugarManagement::Registered);
  EXPECT_TRUE(SugarGone());
  // The sugar has to drop its subscription when it goes, or a later deactivation would call into a
  // destroyed object.
  EXPECT_EQ(character.OnDeactivate.Count(), 0u);
}

TEST_F(SugarTest, ASugarCollectedBeforeIsTintedAndNotCountedAgain) {
  HardModeCleared();
  // This puts the count at 1 before the sugar exists, so the expected 1 at the end means that the
  // second delivery added nothing.
  wallet->CollectOne(kLevel);
  game::Player& character = FakeCharacter({0, 5}, false);
  Sugar& sugar = MakeSugar();
  sugarRef = &sugar;
  Frames(1);
  EXPECT_EQ(sugar.sprite->color, sugar.colorAlreadyCollected);
  Touch(sugar, character);
  character.Deactivate();
  EXPECT_EQ(wallet->GetCount(), 1);
  EXPECT_EQ(Save::GetInt(SugarManagement::LevelMarkKey(kLevel)), SugarManagement::Collected);
}

TEST_F(SugarTest, ATriggerOrAStrangerDoesNotPickItUp) {
  HardModeCleared();
  game::Player& sensor = FakeCharacter({0, 5}, true);
  Sugar& sugar = MakeSugar();
  Frames(1);
  // The two refusals differ: this collider belongs to a player but is a trigger, while the crate's
  // box is solid but has no player above it.
  Touch(sugar, sensor);
  SceneObject& stranger = SceneObject::Create("Crate");
  auto& box = SceneObject::Create("Body", &stranger).AddComponent<engine::BoxCollider2D>();
  engine::ComponentCalls::TriggerEnter(sugar, box);
  EXPECT_FALSE(sugar.following);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(SugarTest, ItTrailsTheCharacterByItsDelayedSteps) {
  HardModeCleared();
  game::Player& character = FakeCharacter({0, 5}, false);
  Sugar& sugar = MakeSugar({0, 0});
  Frames(1);
  Touch(sugar, character);
  std::vector<float> path;
  for (int i = 0; i < 12; ++i) {
    // Moved before the step, so the step records the new position as its latest entry.
    character.transform().SetPosition(engine::Vector3{static_cast<float>(i), 5, 0});
    path.push_back(static_cast<float>(i));
    Step();
  }
  // Once the queue is full the sugar sits exactly where the character was five steps earlier.
  EXPECT_FLOAT_EQ(sugar.transform().position().x, path[path.size() - 6]);
  EXPECT_FLOAT_EQ(sugar.transform().position().y, 5);
}

TEST_F(SugarTest, EarlyStepsMoveItAThirdOfTheWayTowardsTheOldestPosition) {
  HardModeCleared();
  game::Player& character = FakeCharacter({10, 0}, false);
  Sugar& sugar = MakeSugar({0, 0});
  Frames(1);
  Touch(sugar, character);
  Step();
  // Each early step covers 0.3 of the remaining distance: 0.3 * 10 = 3, and then 0.3 of the 7 left
  // adds 2.1, giving 5.1.
  EXPECT_NEAR(sugar.transform().position().x, 3, 1e-4);
  Step();
  EXPECT_NEAR(sugar.transform().position().x, 3 + 0.3f * 7, 1e-4);
}

TEST_F(SugarTest, WithoutAGameManagerItWarnsAndStaysUnregistered) {
  // Cleared after the fixture has set it and before the sugar is made, so the sugar never sees a
  // manager.
  game::GameManagerLookup::find = nullptr;
  HardModeCleared();
  MakeSugar();
  Frames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Gamemanager not found"));
  EXPECT_FALSE(Save::HasKey(SugarManagement::LevelMarkKey(kLevel)));
}

}  // namespace
