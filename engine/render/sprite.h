#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"

struct SDL_Texture;

namespace engine {

// A region of a texture with a pivot. Textures belong to the sprite cache of the render system
// and live as long as it does.
struct Sprite {
  std::string name;
  SDL_Texture* texture = nullptr;
  int x = 0, y = 0, width = 0, height = 0;  // pixels inside the texture
  Vector2 pivot{0.5f, 0.5f};                // 0..1 from the bottom-left of the region
  float pixelsPerUnit = 100;                // texture pixels per world unit
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
