/*
 * Tests how bursts of death pieces are made, recycled, drawn and brought to rest.
 * SpawnParticlesFromPool adds pieces to a queue until it holds 101, then relaunches from its front
 * and moves those pieces to the back. Launches take rising values from a static sorting counter,
 * which Clear restarts. Once launched, a piece falls under physics until it hits something that is
 * not another piece, or drops out of the level, and then turns static.
 */
#include "game/player/death_particle_pool.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_system.h"
#include "game/core/accessibility.h"
#include "tests/support/game_fixture.h"

namespace {

using game::DeathParticle;
using game::DeathParticlePool;

engine::Template PieceTemplate() {
  return engine::Template("DeathParticle", [](engine::SceneObject& root) {
    root.AddComponent<engine::Rigidbody2D>();
    root.AddComponent<engine::CircleCollider2D>();
    root.AddComponent<engine::SpriteRenderer>();
    root.AddComponent<DeathParticle>();
  });
}

class DeathParticlePoolTest : public testing_support::GameTest {
 protected:
  DeathParticlePoolTest() {
    // Launched pieces need a physics system to fall and touch things.
    engine->AddSystem(std::make_unique<engine::PhysicsSystem>());
    auto& character = engine::SceneObject::Create("Player");
    character.transform.SetPosition({0, 5});
    pool = &engine::SceneObject::Create("DeathParticlePool").AddComponent<DeathParticlePool>();
    pool->player = character;
    pool->deathParticle = PieceTemplate();
  }
  // Reads from the front of the queue, the oldest launch, to the back.
  std::vector<int> Orders() const {
    std::vector<int> orders;
    for (const auto& piece : pool->pool) orders.push_back(piece->spriteRenderer->sortingOrder);
    return orders;
  }
  engine::SceneObject& Solid(const char* name, engine::Vector2 at, engine::Vector2 size) {
    auto& o = engine::SceneObject::Create(name);
    o.transform.SetPosition(at);
    o.AddComponent<engine::BoxCollider2D>().SetSize(size);
    return o;
  }
  DeathParticlePool* pool = nullptr;
};

TEST_F(DeathParticlePoolTest, TheFirstBurstMakesFiftyPiecesDrawnInOrder) {
  pool->SpawnParticlesFromPool();
  ASSERT_EQ(pool->pool.size(), 50u);
  std::vector<int> expected(50);
  for (int i = 0; i < 50; ++i) expected[i] = 1101 + i;
  EXPECT_EQ(Orders(), expected);
  EXPECT_FALSE(pool->limitReached);
}

TEST_F(DeathParticlePoolTest, ThePoolStopsGrowingAtOneHundredAndOneAndRecyclesTheOldest) {
  pool->SpawnParticlesFromPool();
  pool->SpawnParticlesFromPool();
  const DeathParticle* oldest = pool->pool.front().get();
  pool->SpawnParticlesFromPool();
  EXPECT_TRUE(pool->limitReached);
  EXPECT_EQ(pool->pool.size(), 101u);
  // The 101st piece was made, then the 49 oldest were relaunched to the back of the queue.
  EXPECT_NE(pool->pool.front().get(), oldest);
  // The 49 relaunched pieces fill places 52 to 100, and the oldest went first, so it stands at 52.
  EXPECT_EQ(pool->pool[101 - 49].get(), oldest);
  for (int burst = 0; burst < 4; ++burst) pool->SpawnParticlesFromPool();
  EXPECT_EQ(pool->gameObject().childCount(), 101u);
  // Relaunches count too: seven bursts of 50 bring the counter from 1100 to 1450.
  EXPECT_EQ(DeathParticle::orderInLayerCounter, 1100 + 7 * 50);
}

TEST_F(DeathParticlePoolTest, ClearHidesEveryPieceAndRestartsTheSortingOrder) {
  pool->SpawnParticlesFromPool();
  pool->Clear();
  EXPECT_TRUE(std::none_of(pool->pool.begin(), pool->pool.end(),
                           [](const auto& p) { return p->gameObject().activeSelf(); }));
  // With a burst of one, the back of the queue is the first piece launched after Clear.
  pool->particleAmount = 1;
  pool->SpawnParticlesFromPool();
  EXPECT_EQ(pool->pool.back()->spriteRenderer->sortingOrder, 1101);
}

TEST_F(DeathParticlePoolTest, APieceSticksToTheGroundButNotToAnotherPiece) {
  Solid("Ground", {-3, 0}, {2, 1});
  Solid("DeathParticle", {3, 0}, {2, 1});  // named like a piece
  pool->particleAmount = 1;
  pool->SpawnParticlesFromPool();
  pool->SpawnParticlesFromPool();
  DeathParticle& onGround = *pool->pool[0];
  DeathParticle& onPiece = *pool->pool[1];
  onGround.gameObject().transform.SetPosition({-3, 1.5f});
  onPiece.gameObject().transform.SetPosition({3, 1.5f});
  // 60 steps of 0.02 s give the pieces 1.2 s to fall from 1.5 onto the boxes.
  engine::HeadlessDriver(*engine, 0.02).Step(60);
  EXPECT_EQ(onGround.rigidbodyComponent->bodyType(), engine::RigidbodyType2D::Static);
  // A stuck piece also has its script switched off, besides its body turning static.
  EXPECT_FALSE(onGround.enabled());
  EXPECT_EQ(onPiece.rigidbodyComponent->bodyType(), engine::RigidbodyType2D::Dynamic);
}

TEST_F(DeathParticlePoolTest, APieceFallingOutOfTheLevelStopsAndHides) {
  pool->particleAmount = 1;
  pool->SpawnParticlesFromPool();
  DeathParticle& piece = *pool->pool[0];
  // Placed so low that 0.4 s of falling (20 steps) takes it out of the level.
  piece.gameObject().transform.SetPosition({0, -9.9f});
  engine::HeadlessDriver(*engine, 0.02).Step(20);
  EXPECT_EQ(piece.rigidbodyComponent->bodyType(), engine::RigidbodyType2D::Static);
  EXPECT_FALSE(piece.spriteRenderer->enabled());
}

// Under reduced motion the burst is short: a piece that sticks goes at once, one still in the air
// after a moment goes then; with full motion both stay in view.
TEST_F(DeathParticlePoolTest, ReducedMotionShortensTheBurst) {
  Solid("Ground", {-3, 0}, {2, 1});
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    game::Accessibility::SetReducedMotion(reduced);
    pool->Clear();
    // Clear hides the pieces but keeps them queued; emptying the queue makes places 0 and 1 the
    // ones launched in this round.
    pool->pool.clear();
    pool->particleAmount = 2;
    pool->SpawnParticlesFromPool();
    DeathParticle& landing = *pool->pool[0];
    DeathParticle& flying = *pool->pool[1];
    landing.gameObject().transform.SetPosition({-3, 1.5f});
    flying.gameObject().transform.SetPosition({30, 50});  // far from anything for a while
    engine::HeadlessDriver(*engine, 0.02).Step(40);
    // The landing piece turns static in both rounds; reduced motion changes whether it can still
    // be seen.
    EXPECT_EQ(landing.rigidbodyComponent->bodyType(), engine::RigidbodyType2D::Static);
    EXPECT_EQ(landing.spriteRenderer->enabled(), !reduced);
    EXPECT_EQ(flying.spriteRenderer->enabled(), !reduced);
  }
}

}  // namespace
