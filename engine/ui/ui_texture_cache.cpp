/*
 * Tracks textures for one renderer at a time in state shared by the whole program. Create stamps a
 * handle with the current generation, and Retire queues its texture for a later BeginDraw.
 * Changing renderer or releasing everything raises the generation, which invalidates handles that
 * widgets still hold.
 */
#include "engine/ui/ui_texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/render/render_context.h"

namespace engine {

namespace {

struct CacheState {
  SDL_Renderer* renderer = nullptr;
  std::uint64_t generation = 1;
  std::vector<SDL_Texture*> live;
  std::vector<SDL_Texture*> retired;
};

CacheState& State() {
  static CacheState state;
  return state;
}

void Forget(CacheState& s) {
  s.live.clear();
  s.retired.clear();
  ++s.generation;
}

}  // namespace

void UiTextureCache::BeginDraw(SDL_Renderer* renderer) {
  CacheState& s = State();
  if (renderer != s.renderer) {
    // The old renderer may already be gone with its textures: drop the pointers unfreed.
    Forget(s);
    s.renderer = renderer;
    return;
  }
  for (SDL_Texture* t : s.retired) SDL_DestroyTexture(t);
  s.retired.clear();
}

UiTexture UiTextureCache::Create(SDL_Renderer* renderer, SDL_Surface* surface) {
  CacheState& s = State();
  // Switching first ensures the new handle carries the new renderer's generation.
  if (renderer != s.renderer) BeginDraw(renderer);
  SDL_Texture* texture = CreateTextureFor(renderer, surface);
  if (!texture) return {};
  s.live.push_back(texture);
  return {texture, s.generation, surface->w, surface->h};
}

bool UiTextureCache::IsValid(const UiTexture& t) {
  return t.texture && t.generation == State().generation;
}

void UiTextureCache::Retire(UiTexture& t) {
  CacheState& s = State();
  // A stale handle is only cleared, because its pointer is no longer tracked here.
  if (IsValid(t)) {
    std::erase(s.live, t.texture);
    s.retired.push_back(t.texture);
  }
  t = {};
}

void UiTextureCache::ReleaseAll() {
  CacheState& s = State();
  for (SDL_Texture* t : s.live) SDL_DestroyTexture(t);
  for (SDL_Texture* t : s.retired) SDL_DestroyTexture(t);
  Forget(s);
  // Forgetting the renderer makes the next BeginDraw start afresh, even if a new one reuses the
  // old address.
  s.renderer = nullptr;
}

}  // namespace engine
