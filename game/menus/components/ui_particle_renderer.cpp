/*
 * Takes a particle system out of world drawing, steps it from Update and paints its particles from
 * Draw. For each particle Draw works out a size, an offset from the emitter, a screen rectangle
 * and a colour, then paints a sprite or, without one, a plain filled rectangle. The private
 * helpers use the system without checking it and rely on Draw having returned early when it is
 * unset.
 */
#include "game/menus/components/ui_particle_renderer.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"

namespace game {

engine::Rect UIParticleRenderer::ParticleRect(engine::Vector2 center, engine::Vector2 pixelsPerUnit,
                                              engine::Vector2 offset, float size) {
  const float w = size * pixelsPerUnit.x, h = size * pixelsPerUnit.y;
  // Taking off half the size centres the particle: centre 400, 100 pixels per unit, offset 0.5 and
  // size 0.2 give x = 440 and width 20.
  return {center.x + offset.x * pixelsPerUnit.x - w / 2,
          center.y + offset.y * pixelsPerUnit.y - h / 2, w, h};
}

void UIParticleRenderer::Show(engine::ParticleSystem* system) {
  particleSystem = system;
  if (!particleSystem) return;
  // Disabling ends the world drawing; Update then steps the system by hand.
  particleSystem->SetEnabled(false);
  if (!particleSystem->isPlaying()) particleSystem->Play();
}

void UIParticleRenderer::Update() {
  if (particleSystem) particleSystem->Simulate(engine::Time::deltaTime());
}

engine::Vector2 UIParticleRenderer::OffsetFromEmitter(
    const engine::ParticleSystem::Particle& particle) const {
  if (particleSystem->simulationSpace == engine::SimulationSpace::Local) return particle.position;
  // Particles not simulated in local space carry world positions, so the emitter's own is taken
  // off.
  return particle.position - engine::Vector2(particleSystem->transform().position());
}

const engine::Sprite* UIParticleRenderer::SpriteFor(
    const engine::ParticleSystem::Particle& particle) const {
  if (material) return material.get();
  const auto& sprites = particleSystem->sprites;
  if (particle.spriteIndex < 0 || particle.spriteIndex >= static_cast<int>(sprites.size())) {
    // Null makes Draw fill a plain rectangle instead.
    return nullptr;
  }
  return sprites[particle.spriteIndex].get();
}

engine::Color UIParticleRenderer::ColorFor(const engine::ParticleSystem::Particle& particle) const {
  // A lifetime of zero counts as fully lived, which avoids dividing by zero.
  const float lived = particle.lifetime > 0 ? particle.age / particle.lifetime : 1;
  const engine::Color c = particle.startColor;
  const engine::Color over = particleSystem->colorOverLifetime.Evaluate(lived);
  const engine::Color own = DrawColor();
  return {c.r * over.r * own.r, c.g * over.g * own.g, c.b * over.b * own.b, c.a * over.a * own.a};
}

void UIParticleRenderer::Draw(engine::UiPainter& painter) {
  if (!particleSystem) return;
  const engine::Rect area = rectTransform().ScreenRect();
  const engine::Vector2 center{area.x + area.width / 2, area.y + area.height / 2};
  const engine::Vector2 scale = rectTransform().PixelsPerUnit();
  for (const auto& particle : particleSystem->Particles()) {
    const float lived = particle.lifetime > 0 ? particle.age / particle.lifetime : 1;
    // Size runs linearly towards the end multiplier: with 0.5, a particle of size 2 at half its
    // life is drawn at 1.5.
    const float size =
        particle.size * (1 + (particleSystem->endSizeMultiplier - 1) * std::min(lived, 1.0f));
    const engine::Rect rect = ParticleRect(center, scale, OffsetFromEmitter(particle), size);
    if (const engine::Sprite* sprite = SpriteFor(particle)) {
      painter.DrawSprite(*sprite, rect, ColorFor(particle));
    } else {
      painter.FillRect(rect, ColorFor(particle));
    }
  }
}

}  // namespace game
