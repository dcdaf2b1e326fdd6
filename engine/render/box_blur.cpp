/*
 * Blurs a texture by shrinking it into a small target, smoothing it there with horizontal and
 * vertical passes, and stretching the result over the render target that was current. Two small
 * targets take turns as source and destination and are kept between calls until the renderer or
 * their size changes.
 */
#include "engine/render/box_blur.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace engine {

BoxBlur::~BoxBlur() {
  ReleaseTargets();
}

void BoxBlur::ReleaseTargets() {
  // Textures die with their renderer; only free them while it still exists.
  const bool alive = Engine::HasCurrent() && Engine::Current().GetSystem<RenderSystem>() &&
                     Engine::Current().GetSystem<RenderSystem>()->renderer() == owner;
  for (auto& target : targets) {
    if (target && alive) SDL_DestroyTexture(target);
    target = nullptr;
  }
  owner = nullptr;
}

void BoxBlur::EnsureTargets(SDL_Renderer* renderer, int width, int height) {
  const int factor = std::max(1, downResolution);
  // At least one pixel each way: a width of 5 with a factor of 8 would otherwise round down to 0.
  const int w = std::max(1, width / factor), h = std::max(1, height / factor);
  if (owner == renderer && targets[0] && w == smallWidth && h == smallHeight) return;
  if (owner == renderer) {
    ReleaseTargets();
  } else {
    for (auto& target : targets) target = nullptr;  // freed with the old renderer
  }
  owner = renderer;
  for (auto& target : targets) {
    target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
  }
  smallWidth = w;
  smallHeight = h;
}

// One direction of the box: the centre tap replaces, the side taps blend in at 1/2 and 1/3 so
// the three end up equally weighted.
void BoxBlur::Pass(SDL_Renderer* renderer, SDL_Texture* from, SDL_Texture* to, int dx, int dy) {
  SDL_SetRenderTarget(renderer, to);
  const int offsets[3] = {0, -1, 1};
  // With opaque pixels, 128 gives half centre and half first side; 85 then adds a third of the
  // other side and keeps two thirds of that mix, so each tap ends at one third.
  const Uint8 alphas[3] = {255, 128, 85};
  for (int i = 0; i < 3; ++i) {
    SDL_SetTextureBlendMode(from, i == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(from, alphas[i]);
    const SDL_Rect rect{offsets[i] * dx, offsets[i] * dy, smallWidth, smallHeight};
    SDL_RenderCopy(renderer, from, nullptr, &rect);
  }
  // The alpha setting stays with the texture and would otherwise carry into the final copy in
  // Apply.
  SDL_SetTextureAlphaMod(from, 255);
}

void BoxBlur::Apply(SDL_Renderer* renderer, SDL_Texture* source, int width, int height) {
  EnsureTargets(renderer, width, height);
  if (!targets[0] || !targets[1]) return;
  // Taken before the first switch of target, so that the result lands where the caller was
  // drawing.
  SDL_Texture* frame = SDL_GetRenderTarget(renderer);
  SDL_SetRenderTarget(renderer, targets[0]);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer, source, nullptr, nullptr);
  // Each round ends in targets[0], which the final copy reads; with no rounds the picture is only
  // shrunk and stretched.
  for (int i = 0; i < iterations; ++i) {
    Pass(renderer, targets[0], targets[1], 1, 0);
    Pass(renderer, targets[1], targets[0], 0, 1);
  }
  SDL_SetRenderTarget(renderer, frame);
  SDL_SetTextureBlendMode(targets[0], SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer, targets[0], nullptr, nullptr);
}

}  // namespace engine
