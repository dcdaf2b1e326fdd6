/*
 * Keeps the component among the render system's screen layers while it is enabled, and forwards
 * each draw to the effect.
 */
#include "engine/render/overlay_effect.h"

#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace engine {

void OverlayEffect::OnEnable() {
  if (auto* render = Engine::Current().GetSystem<RenderSystem>()) render->AddScreenLayer(this);
}

void OverlayEffect::OnDisable() {
  if (auto* render = Engine::Current().GetSystem<RenderSystem>()) render->RemoveScreenLayer(this);
}

void OverlayEffect::DrawScreen(SDL_Renderer* renderer, int pixelWidth, int pixelHeight) {
  // Effects that need the picture are skipped because Apply gets a null source here.
  if (!effect || effect->IsIdle() || effect->NeedsSource()) return;
  effect->Apply(renderer, nullptr, pixelWidth, pixelHeight);
}

}  // namespace engine
