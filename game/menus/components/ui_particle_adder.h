#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"

namespace game {

// Shows a particle template inside the interface: instantiates it under this object and hands
// its particle system to a UIParticleRenderer.
class UIParticleAdder : public engine::Component {
 public:
  // The particle system to show; its root carries the ParticleSystem (or a child does).
  engine::Template particleSystem;
  // The picture every particle is drawn with; the system's own sprites when empty.
  engine::SpritePtr standardMaterial;
  // The instance now shown.
  engine::Ref<engine::SceneObject> g;

  // Replaces the shown instance with a fresh one of `particleSystem`. Callable again after the
  // template or the material changed.
  void Setup();

 protected:
  void Start() override { Setup(); }
};

}  // namespace game
