/*
 * Exercises the record a ghost keeps of its character: how long it is, what happens to it in
 * flight and after death, and how a revive uses its oldest sample. The front of Pos is the oldest
 * sample and the place the character comes back to; the back is the newest. Tests move game time
 * on in fixed steps and compare the record with the live character. Pick-ups taken along the way
 * go through the same ghost, which restores or destroys them at the revive.
 */
#include "game/ranked/player_ghost.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/elements/modifiers/collectable.h"
#include "tests/game/player/player_fixture.h"

namespace {

using engine::SceneObject;

// A pick-up that only records that it was taken; the ghost decides what becomes of it.
class Pebble : public game::Collectable {
 public:
  void OnCollected() override {}
};

class PlayerGhostTest : public player_test::PlayerTest {
 protected:
  game::PlayerGhost& Ghost() {
    return *dynamic_cast<game::PlayerGhost*>(player->playerGhost.get());
  }
  // Turns seconds into a number of physics steps: 1.5 s at 0.02 s a step gives 75.
  float Seconds(float s) { return s / engine::Time::fixedDeltaTime(); }
  // Adding a half rounds to the nearest step, as the float division can land just below a whole
  // number and the cast would drop a step.
  void RunFor(float seconds) { Step(static_cast<int>(Seconds(seconds) + 0.5f)); }
  Pebble& TakePebble() {
    auto& pebble = SceneObject::Create("Pebble").AddComponent<Pebble>();
    pebble.player = *player;
    pebble.collected = true;
    // Ends in the ghost's hands: the object is hidden but still exists afterwards, so the returned
    // reference can be used until a revive settles it.
    pebble.Destroy();
    return pebble;
  }
};

TEST_F(PlayerGhostTest, RunningOnTheGroundKeepsAboutOneSecondOfSamples) {
  Spawn();
  RunFor(2);
  ASSERT_TRUE(player->grounded);
  game::PlayerGhost& ghost = Ghost();
  // One second of delay at 50 steps a second leaves about 50 samples.
  EXPECT_NEAR(static_cast<float>(ghost.Pos.size()), 50, 1.5f);
  EXPECT_NEAR(engine::Time::time() - ghost.GetGhostTime(), 1.0f, 0.03f);
  // The ghost stands where the character was a second ago: about one second of running back.
  const float runDistance = Position().x - ghost.Pos.front().position.x;
  EXPECT_NEAR(runDistance, Run().speed, 0.5f);
}

TEST_F(PlayerGhostTest, ALongFlightShrinksTheRecordToTheTakeOffSample) {
  Spawn();
  RunFor(1.5f);
  game::PlayerGhost& ghost = Ghost();
  // Lift the character off and keep it up, well past the ghost's delay.
  Body().SetGravityScale(0);
  Body().MovePosition({Position().x, 3});
  Step();
  const std::size_t kept = ghost.Pos.size();
  ASSERT_GT(kept, 40u);
  // Copied, because the record goes on shrinking; this is the last sample taken on the ground.
  const game::PlayerRestoreInformation takeOff = ghost.Pos.back();
  Step(10);
  // One sample goes per step while nothing is added.
  EXPECT_EQ(ghost.Pos.size(), kept - 10);
  // With the ten steps before, 85 steps pass, more than the record held. The last sample must
  // survive, or there would be no place to revive at.
  RunFor(1.5f);
  ASSERT_EQ(ghost.Pos.size(), 1u);
  EXPECT_FLOAT_EQ(ghost.Pos.front().position.x, takeOff.position.x);
  EXPECT_FLOAT_EQ(ghost.Pos.front().timestamp, takeOff.timestamp);
}

TEST_F(PlayerGhostTest, ReviveBringsBackPickUpsTakenAfterTheGhostAndDestroysTheOlderOnes) {
  Spawn();
  RunFor(0.5f);
  Pebble& early = TakePebble();
  // The early pick-up gets destroyed below, so its end is checked through a Ref and not the plain
  // reference.
  engine::Ref<Pebble> earlyRef(early);
  RunFor(1.2f);
  Pebble& late = TakePebble();
  engine::Ref<Pebble> lateRef(late);
  EXPECT_FALSE(late.gameObject().activeSelf());
  RunFor(0.3f);
  // Death comes about 2 s in, so the ghost stands at about 1 s: the pick-up from 0.5 s is older
  // than it, the one from 1.7 s is younger.
  player->Kill();
  game::PlayerGhost& ghost = Ghost();
  // The respawn changes the record, so the sample has to be copied first.
  const game::PlayerRestoreInformation s = ghost.Pos.front();
  ghost.ShowGhost(2);
  EXPECT_TRUE(ghost.ghost->activeSelf());
  ghost.GhostRespawn();
  Step();
  EXPECT_FALSE(player->dead);
  EXPECT_FALSE(ghost.ghost->activeSelf());
  EXPECT_FALSE(ghost.ghostShine->activeSelf());
  EXPECT_NEAR(Position().x, s.position.x, 0.3f);
  ASSERT_TRUE(lateRef);
  EXPECT_TRUE(late.gameObject().activeSelf());
  EXPECT_FALSE(late.collected);
  EXPECT_FALSE(earlyRef);
  EXPECT_TRUE(ghost.Collected.empty());
}

TEST_F(PlayerGhostTest, AfterAReviveTheNextGhostNeverStandsBeforeTheRespawnPoint) {
  Spawn();
  RunFor(2);
  player->Kill();
  game::PlayerGhost& ghost = Ghost();
  const game::PlayerRestoreInformation s = ghost.Pos.front();
  ghost.GhostRespawn();
  // Older samples lie before the respawn point, so the record restarts with that single one.
  ASSERT_EQ(ghost.Pos.size(), 1u);
  // The revive countdown, with the character frozen, stands between the respawn and the run.
  player->Freeze();
  RunFor(0.8f);
  player->UnFreeze();
  // Counts the delay from now; otherwise the frozen 0.8 s would use up most of it.
  ghost.SetLastGhostSpawn();
  EXPECT_FLOAT_EQ(ghost.GetGhostTime(), engine::Time::time());
  const float direction = static_cast<float>(s.direction);
  for (int step = 0; step < 80; ++step) {
    Step();
    // Multiplying by the direction makes a negative result mean behind the respawn point,
    // whichever way the character ran.
    ASSERT_GE((ghost.Pos.front().position.x - s.position.x) * direction, -1e-4f) << step;
    // Until the delay has passed again the ghost stays on the respawn point itself.
    if (step == 40) {
      // 41 steps are 0.82 s, still within the second. Counted from the respawn it would be 1.62 s,
      // and the ghost would have left the point.
      ASSERT_FLOAT_EQ(ghost.Pos.front().position.x, s.position.x);
    }
  }
}

TEST_F(PlayerGhostTest, TheShineTravelsInRealTimeAndArrivesBeforeTheOfferEnds) {
  Spawn();
  RunFor(2);
  player->Kill();
  // Game time stands still, so the shine can arrive only if it moves by real time.
  engine::Time::SetTimeScale(0);
  game::PlayerGhost& ghost = Ghost();
  ghost.ShowGhost(2);
  const engine::Vector3 to = ghost.ghost->transform.localPosition();
  // Guards the division below: a target too close to the character would make the ratio
  // meaningless.
  ASSERT_GT(std::abs(to.x), 1.0f);
  // Half the way at 0.95 s means a trip of 1.9 s. The next reading at 1.92 s finds it arrived, and
  // at 2.12 s the offer of 2 s is over.
  steps.RunSeconds(0.95);
  const float halfway = ghost.ghostShine->transform.localPosition().x / to.x;
  EXPECT_NEAR(halfway, 0.5f, 0.05f);
  steps.RunSeconds(0.97);
  EXPECT_NEAR(ghost.ghostShine->transform.localPosition().x, to.x, 1e-3f);
  EXPECT_TRUE(ghost.DoMoveGhost);
  steps.RunSeconds(0.2);
  EXPECT_FALSE(ghost.DoMoveGhost);
  engine::Time::SetTimeScale(1);
}

TEST_F(PlayerGhostTest, ADeadCharacterFreezesTheRecord) {
  Spawn();
  RunFor(2);
  player->Kill();
  game::PlayerGhost& ghost = Ghost();
  const std::size_t kept = ghost.Pos.size();
  const float time = ghost.GetGhostTime();
  // Longer than the ghost's one-second delay, so a record that was still being trimmed would
  // clearly have shrunk.
  RunFor(1.5f);
  EXPECT_EQ(ghost.Pos.size(), kept);
  EXPECT_FLOAT_EQ(ghost.GetGhostTime(), time);
}

}  // namespace
