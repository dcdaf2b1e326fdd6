#pragma once

#include "engine/core/object.h"
#include "engine/render/image_effect.h"

namespace game {

// Draws the camera's picture through another effect (the wipe between scenes) when one is set,
// so a scene can hand the camera its transition without knowing what it is. The material sits
// on another object: the camera applies every effect on its own object by itself.
class SimpleBlit : public engine::ImageEffect {
 public:
  engine::Ref<engine::ImageEffect> TransitionMaterial;

  bool IsIdle() const override { return !TransitionMaterial || TransitionMaterial->IsIdle(); }
  bool NeedsSource() const override {
    return TransitionMaterial && TransitionMaterial->NeedsSource();
  }
  void Apply(SDL_Renderer* renderer, SDL_Texture* source, int width, int height) override {
    if (TransitionMaterial) TransitionMaterial->Apply(renderer, source, width, height);
  }
};

}  // namespace game
