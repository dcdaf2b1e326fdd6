#include "game/level/far_look.h"

#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void FarLook::Start() {
  engine::SceneObject* part = element ? element.get() : &gameObject();
  engine::SceneObject* level = part->parent();
  if (!level || !animator) return;
  // A look drawn over an area (a strip of chevrons) is near wherever any of it is.
  const engine::SpriteRenderer* renderer = GetComponent<engine::SpriteRenderer>();
  if (renderer && renderer->sprite) {
    FarRest::Of(*level).Add(*this, *this, renderer->bounds());
  } else {
    const engine::Vector3 at = transform().position();
    FarRest::Of(*level).Add(*this, *this, engine::Vector2{at.x, at.y});
  }
}

void FarLook::RestFar() {
  if (animator) animator->Hold();
}

void FarLook::WakeNear() {
  if (animator) animator->Release();
}

}  // namespace game
