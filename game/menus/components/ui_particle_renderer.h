#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace game {

// Draws a particle system inside a canvas, in tree order with the other graphics, instead of in
// the world: the trail preview of the character menu. It takes the system over: the system no
// longer draws in the world, and this graphic advances it every frame in game time. One world
// unit of the system is one local unit of the rectangle, so the rectangle's scale sizes it.
class UIParticleRenderer : public engine::Graphic {
 public:
  UIParticleRenderer() { raycastTarget = false; }

  engine::Ref<engine::ParticleSystem> particleSystem;
  // The picture of every particle; the system's own sprites when empty.
  engine::SpritePtr material;

  // Where a particle `offset` world units from the emitter lands, for a rectangle centred at
  // `center` (screen pixels) with `pixelsPerUnit` screen pixels per world unit.
  static engine::Rect ParticleRect(engine::Vector2 center, engine::Vector2 pixelsPerUnit,
                                   engine::Vector2 offset, float size);

  // Takes `system` over at once, so not even one frame draws it in the world.
  void Show(engine::ParticleSystem* system);

  void Draw(engine::UiPainter& painter) override;
  // Raycasts never hit particles: the preview must not swallow taps meant for the menu.
  bool Raycast(engine::Vector2 /*screenPoint*/) const override { return false; }

 protected:
  void Start() override { Show(particleSystem.get()); }
  void Update() override;

 private:
  engine::Vector2 OffsetFromEmitter(const engine::ParticleSystem::Particle& particle) const;
  const engine::Sprite* SpriteFor(const engine::ParticleSystem::Particle& particle) const;
  engine::Color ColorFor(const engine::ParticleSystem::Particle& particle) const;
};

}  // namespace game
