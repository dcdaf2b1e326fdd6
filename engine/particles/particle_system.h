#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/particles/gradient.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

enum class SimulationSpace { Local, World };

// Emits, moves and draws sprite particles. Emission runs over game time (rateOverTime) and
// over the distance the emitter travels (rateOverDistance); Emit(n) adds a burst at once.
// Particles start in a circle of `shapeRadius` around the emitter and fly in a direction within
// `arc` degrees around `direction`. Randomness comes from engine::Random, so seeded runs repeat.
class ParticleSystem : public Renderer {
 public:
  struct Burst {
    float time = 0;  // seconds after Play
    int count = 0;
  };
  struct Particle {
    Vector2 position;  // world or local, as the simulation space says
    Vector2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;
    float angularVelocity = 0;
    Color startColor;
    int spriteIndex = 0;
  };

  // --- main ---
  float duration = 5;  // seconds of one cycle
  bool looping = true;
  bool playOnAwake = true;
  MinMax startLifetime{1.0f};
  MinMax startSpeed{2.0f};
  MinMax startSize{0.2f};        // world units across
  MinMax startRotation{0.0f};    // degrees
  MinMax angularVelocity{0.0f};  // degrees per second
  Color startColor = Color::white();
  float gravityModifier = 0;  // times the standard 9.81 world units/s^2 downwards
  float drag = 0;             // share of speed lost per second
  SimulationSpace simulationSpace = SimulationSpace::World;
  int maxParticles = 1000;

  // --- emission ---
  float rateOverTime = 10;     // particles per second
  float rateOverDistance = 0;  // particles per world unit the emitter moves
  std::vector<Burst> bursts;

  // --- shape ---
  float shapeRadius = 0;
  Vector2 direction{0, 1};
  float arc = 360;  // degrees, centred on `direction`

  // --- look ---
  Gradient colorOverLifetime;      // multiplies startColor; white when empty
  float endSizeMultiplier = 1;     // size at the end of life, times the start size
  std::vector<SpritePtr> sprites;  // one picked per particle; a soft disc when empty
  Color tint = Color::white();

  void Play();
  // Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles.clear(); }
  // Adds `count` particles now, whether playing or not (up to maxParticles).
  void Emit(int count);
  // Advances by `seconds` as a frame would; Update calls it with the game's frame time.
  void Simulate(float seconds);

  bool isPlaying() const { return playing; }
  bool isEmitting() const { return playing && emitting; }
  bool IsAlive() const { return isEmitting() || !particles.empty(); }
  int particleCount() const { return static_cast<int>(particles.size()); }
  const std::vector<Particle>& Particles() const { return particles; }
  // Seconds since Play within the current cycle.
  float time() const { return cycleTime; }

  void Draw(RenderContext& context) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void EmitAt(int count, Vector2 from, Vector2 to);
  void Spawn(Vector2 origin);
  void StepParticles(float dt);
  void RunEmission(float dt);
  void FireBursts(float from, float to, Vector2 at);
  Vector2 EmitterPosition() const;

  std::vector<Particle> particles;
  bool playing = false;
  bool emitting = false;
  float cycleTime = 0;
  float timeCarry = 0;
  float distanceCarry = 0;
  Vector2 lastPosition;
  SpritePtr fallbackSprite;
};

}  // namespace engine
