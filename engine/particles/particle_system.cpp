/*
 * Simulates a pool of sprite particles and draws them through the render context. Each Update
 * passes the frame time to Simulate, which first ages and moves the live particles and then, while
 * emitting, turns elapsed time, travelled distance and bursts into spawns. The fractional carries,
 * the cycle clock and the last emitter position persist from step to step, so uneven frame times
 * still give the set rates. Draw combines each particle's age with the colour and size settings.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite_library.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

// Equal bounds return without touching Random, so a constant setting does not advance the seeded
// sequence.
float Pick(const MinMax& range) {
  return range.min == range.max ? range.min : Random::Range(range.min, range.max);
}

// Whole particles owed by an accumulated fraction. The slack keeps 50 steps of 0.2 from reading
// 9.99999 and losing a particle to rounding.
int WholeCount(float carry) { return static_cast<int>(std::floor(carry + 1e-4f)); }

}  // namespace

void ParticleSystem::Awake() {
  Renderer::Awake();
  if (playOnAwake) Play();
}

void ParticleSystem::Update() {
  Simulate(Time::deltaTime());
}

Vector2 ParticleSystem::EmitterPosition() const {
  return transform().position();
}

// A call while already playing keeps the cycle time and the carries; only a start from the stopped
// state resets them.
void ParticleSystem::Play() {
  if (!playing) {
    cycleTime = 0;
    timeCarry = 0;
    distanceCarry = 0;
  }
  playing = true;
  emitting = true;
  lastPosition = EmitterPosition();
}

void ParticleSystem::Stop(bool clear) {
  emitting = false;
  playing = false;
  if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
  const Vector2 here = EmitterPosition();
  EmitAt(count, here, here);
}

void ParticleSystem::Simulate(float seconds) {
  // This also leaves lastPosition alone, so distance moved during a zero-length frame counts in
  // the next step.
  if (seconds <= 0) return;
  // Stepping before emission leaves new particles at age 0 where they spawned until the next step.
  StepParticles(seconds);
  if (isEmitting()) RunEmission(seconds);
  // A finished cycle keeps playing until its last particle dies.
  if (playing && !emitting && particles.empty()) playing = false;
  // Must follow RunEmission, which measures the distance travelled from the old value.
  lastPosition = EmitterPosition();
}

void ParticleSystem::RunEmission(float dt) {
  const Vector2 here = EmitterPosition();
  const float previous = cycleTime;
  cycleTime += dt;
  // With duration 5, a looping step from 4.9 to 5.1 fires [4.9, 5) here and [0, 0.1) after the
  // wrap below.
  FireBursts(previous, std::min(cycleTime, duration), here);
  timeCarry += rateOverTime * dt;
  const int byTime = WholeCount(timeCarry);
  // At rate 10 a 0.25 s step owes 2.5: two spawn now and 0.5 waits. The slack can leave this
  // slightly negative, which the next step evens out.
  timeCarry -= byTime;
  distanceCarry += rateOverDistance * Vector2::Distance(lastPosition, here);
  const int byDistance = WholeCount(distanceCarry);
  distanceCarry -= byDistance;
  EmitAt(byTime, here, here);
  // Spread distance-emitted particles along the path so a fast emitter leaves an even trail.
  EmitAt(byDistance, lastPosition, here);
  if (cycleTime < duration) return;
  if (looping) {
    cycleTime -= duration;
    FireBursts(0, cycleTime, here);
  } else {
    emitting = false;
  }
}

// Bursts whose time lies in [from, to) of the cycle.
void ParticleSystem::FireBursts(float from, float to, Vector2 at) {
  for (const Burst& burst : bursts) {
    if (burst.time >= from && burst.time < to) {
      EmitAt(burst.count, at, at);
    }
  }
}

void ParticleSystem::EmitAt(int count, Vector2 from, Vector2 to) {
  // Particles beyond the cap are dropped, not postponed: the caller has already taken them off its
  // carry.
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
    // Four particles land at 0.25, 0.5, 0.75 and 1 of the path; none lands on `from`, where the
    // previous step ended.
    const float along = count > 1 ? static_cast<float>(i + 1) / count : 1.0f;
    Spawn(Vector2::Lerp(from, to, along));
  }
}

void ParticleSystem::Spawn(Vector2 origin) {
  Particle p;
  const float baseAngle = std::atan2(direction.y, direction.x);
  // An arc of 60 around (0, 1) gives headings from 60 to 120 degrees; the length of `direction`
  // has no effect.
  const float angle = baseAngle + Random::Range(-arc * 0.5f, arc * 0.5f) * Mathf::Deg2Rad;
  const Vector2 heading{std::cos(angle), std::sin(angle)};
  const float offset = shapeRadius > 0 ? Random::Range(0.0f, shapeRadius) : 0.0f;
  // Local particles are stored relative to the emitter and Draw adds its position, so they move
  // along with it.
  p.position = (simulationSpace == SimulationSpace::World ? origin : Vector2{}) + heading * offset;
  p.velocity = heading * Pick(startSpeed);
  // The floor keeps Draw from dividing by a zero lifetime.
  p.lifetime = std::max(Pick(startLifetime), 1e-3f);
  p.size = Pick(startSize);
  p.rotation = Pick(startRotation);
  p.angularVelocity = Pick(angularVelocity);
  p.startColor = startColor;
  p.spriteIndex = sprites.size() > 1 ? Random::Range(0, static_cast<int>(sprites.size())) : 0;
  particles.push_back(p);
}

void ParticleSystem::StepParticles(float dt) {
  const Vector2 gravity{0, -kGravity * gravityModifier};
  // Drag 2 over 0.1 s keeps 0.8 of the velocity; the clamp stops a large product from reversing
  // it.
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  for (Particle& p : particles) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
  }
  std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Draw(RenderContext& context) {
  if (particles.empty()) return;
  if (sprites.empty() && !fallbackSprite) fallbackSprite = SpriteLibrary::Current().SoftDisc();
  const Vector2 origin = simulationSpace == SimulationSpace::Local ? EmitterPosition() : Vector2{};
  for (const Particle& p : particles) {
    const Sprite* sprite = sprites.empty() ? fallbackSprite.get() : sprites[p.spriteIndex].get();
    if (!sprite) continue;
    const float lived = p.age / p.lifetime;
    const float size = p.size * Mathf::LerpUnclamped(1, endSizeMultiplier, lived);
    const Color over = colorOverLifetime.Evaluate(lived);
    const Color c{p.startColor.r * over.r * tint.r, p.startColor.g * over.g * tint.g,
                  p.startColor.b * over.b * tint.b, p.startColor.a * over.a * tint.a};
    // Keep the sprite's proportions: `size` is the longer side.
    const float longSide = static_cast<float>(std::max(sprite->width, sprite->height));
    // A 64 x 32 sprite at size 2 is drawn 2 x 1.
    const Vector2 extent{size * sprite->width / longSide, size * sprite->height / longSide};
    context.DrawSprite(*sprite, origin + p.position, p.rotation, {1, 1}, c, false, false, &extent);
  }
}

}  // namespace engine
