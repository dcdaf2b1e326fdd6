#pragma once

#include <cstdint>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// A texture that the interface made for itself (rendered text). It is only valid for the
// renderer generation it was made in: a texture belongs to its renderer, and a renderer may be
// destroyed or replaced (offscreen screenshots) while widgets still hold their handles.
struct UiTexture {
  SDL_Texture* texture = nullptr;
  std::uint64_t generation = 0;
  int width = 0;
  int height = 0;
};

// Owns every texture the widgets create, so that none outlives its renderer and none is
// destroyed from a widget's destructor after its renderer is gone.
class UiTextureCache {
 public:
  // Called at the start of each canvas draw. A different renderer than last time starts a new
  // generation; textures retired by destroyed widgets are freed here, while their renderer is
  // known to be alive.
  static void BeginDraw(SDL_Renderer* renderer);
  static UiTexture Create(SDL_Renderer* renderer, SDL_Surface* surface);
  static bool IsValid(const UiTexture& t);
  // The texture is no longer needed; it is freed on the next draw with the same renderer.
  static void Retire(UiTexture& t);
  // Frees every interface texture now. Call it before destroying the renderer the canvases
  // drew with (the render system on shutdown, an offscreen screenshot when it is done).
  static void ReleaseAll();
};

}  // namespace engine
