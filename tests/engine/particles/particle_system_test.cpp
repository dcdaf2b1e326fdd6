/*
 * Exercises a particle system mostly by calling Simulate with chosen steps, so that expected
 * counts and velocities can be worked out by hand. Each test gets its system from Make with
 * emission over time switched off, then sets up the source it wants to check. Only the drawing
 * test at the end runs real frames and looks at a pixel and the draw calls.
 */
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "tests/engine/render/render_fixture.h"

namespace {

class ParticleSystemTest : public testing_support::RenderTest {
 protected:
  engine::ParticleSystem& Make() {
    auto& ps = engine::SceneObject::Create("fx").AddComponent<engine::ParticleSystem>();
    ps.rateOverTime = 0;
    return ps;
  }
};

TEST_F(ParticleSystemTest, BurstsLiveForTheirLifetime) {
  auto& ps = Make();
  ps.startLifetime = 0.5f;
  ps.Emit(25);
  EXPECT_EQ(ps.particleCount(), 25);
  // The two steps stop at 0.49 s and 0.51 s, just either side of the 0.5 s lifetime.
  ps.Simulate(0.49f);
  EXPECT_EQ(ps.particleCount(), 25);
  ps.Simulate(0.02f);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, EmissionOverTimeAndScheduledBursts) {
  auto& ps = Make();
  ps.startLifetime = 100;
  ps.rateOverTime = 10;
  ps.duration = 1;
  ps.bursts = {{0, 5}, {0.5f, 3}};
  ps.Play();
  for (int i = 0; i < 50; ++i) ps.Simulate(0.02f);  // one cycle
  EXPECT_EQ(ps.particleCount(), 10 + 5 + 3);
  for (int i = 0; i < 25; ++i) ps.Simulate(0.02f);  // half of the next cycle: bursts again
  // The extra 25 steps are 0.5 s: 5 particles from the rate and 5 from the burst at 0. The burst
  // of 3 at 0.5 s is not among them yet.
  EXPECT_EQ(ps.particleCount(), 18 + 5 + 5);
  ps.Stop();
  ps.Simulate(1);
  EXPECT_EQ(ps.particleCount(), 28);  // stopping keeps the live ones
  ps.Stop(true);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, EmissionOverDistanceFollowsTheEmitter) {
  auto& ps = Make();
  ps.startLifetime = 100;
  ps.rateOverDistance = 4;
  ps.Play();
  ps.Simulate(0.02f);
  EXPECT_EQ(ps.particleCount(), 0);  // standing still emits nothing
  // A move of 2.5 units at 4 particles a unit gives the 10 expected below.
  ps.transform().SetPosition({2.5f, 0});
  ps.Simulate(0.02f);
  EXPECT_EQ(ps.particleCount(), 10);
  // Spread along the path, not piled at the end.
  EXPECT_LT(ps.Particles().front().position.x, 1.0f);
}

TEST_F(ParticleSystemTest, GravityAndColourOverLifetime) {
  auto& ps = Make();
  ps.startSpeed = 0;
  ps.gravityModifier = 1;
  ps.startLifetime = 2;
  ps.Emit(1);
  ps.Simulate(1);
  // With no start speed, the velocity is gravity alone after one second.
  EXPECT_NEAR(ps.Particles()[0].velocity.y, -9.81f, 1e-4f);
  ps.colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {1, {0, 0, 0, 0}}};
  EXPECT_NEAR(ps.colorOverLifetime.Evaluate(0.5f).a, 0.5f, 1e-6f);
  // Past the last key the gradient holds that key's colour.
  EXPECT_EQ(ps.colorOverLifetime.Evaluate(2), (engine::Color{0, 0, 0, 0}));
}

TEST_F(ParticleSystemTest, LimitsCountAndRepeatsWithTheSameSeed) {
  auto run = [&](std::uint32_t seed) {
    // Seeding comes before Emit, so the random start speeds drawn from 1 to 4 repeat for an equal
    // seed.
    engine::Random::InitState(seed);
    auto& ps = Make();
    ps.maxParticles = 30;
    ps.startSpeed = {1, 4};
    ps.Emit(50);
    ps.Simulate(0.3f);
    EXPECT_EQ(ps.particleCount(), 30);
    // Index 17 exists because the limit leaves 30 of the 50 particles asked for.
    return ps.Particles()[17].position;
  };
  EXPECT_EQ(run(11), run(11));
  EXPECT_NE(run(11), run(12));
}

TEST_F(ParticleSystemTest, NonLoopingSystemStopsPlayingWhenItsParticlesDie) {
  auto& ps = Make();
  ps.looping = false;
  ps.duration = 0.5f;
  ps.startLifetime = 0.3f;
  ps.bursts = {{0, 4}};
  ps.Play();
  // One step longer than both the cycle and the 0.3 s lifetime: the burst it emits must still be
  // alive at its end, and the next 0.4 s outlasts it.
  ps.Simulate(0.6f);
  EXPECT_TRUE(ps.isPlaying());  // cycle over, particles still alive
  EXPECT_FALSE(ps.isEmitting());
  ps.Simulate(0.4f);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, DrawsItsParticles) {
  auto& ps = Make();
  ps.startSpeed = 0;
  ps.startSize = 1;
  ps.startColor = {1, 0, 0, 1};
  ps.startRotation = {10, 30};  // rotated sprites go through the triangle batch
  // A white sprite takes on the start colour, so the pixel comes out red.
  ps.sprites = {Solid({255, 255, 255, 255})};
  ps.Emit(3);
  Frames(1);
  EXPECT_EQ(PixelAt({0, 0}), testing_support::kRed);
  EXPECT_EQ(render.lastDrawCalls(), 1u);  // one batch for all three
}

}  // namespace
