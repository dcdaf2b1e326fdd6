#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

struct SDL_Texture;

namespace engine {

// Rows of a picture that are alike for drawing: nothing shows through none of them (Solid), all
// of them are empty (Clear), or they need blending (Mixed).
struct SpriteRowBand {
  enum class Kind { Clear, Mixed, Solid };
  int firstRow = 0;  // from the top of the region
  int rows = 0;
  Kind kind = Kind::Mixed;
  friend bool operator==(const SpriteRowBand&, const SpriteRowBand&) = default;
};

// The colour of one row of a picture whose every row is one colour.
struct SpriteRowColour {
  int row = 0;  // from the top of the region
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const SpriteRowColour&, const SpriteRowColour&) = default;
};

// A rectangle of a picture in which every pixel is solid, or which needs blending; the empty
// rest of the picture is in none.
struct SpriteCell {
  int x = 0, y = 0, width = 0, height = 0;  // from the top-left of the region
  bool solid = false;
  friend bool operator==(const SpriteCell&, const SpriteCell&) = default;
};

// A region of a texture with a pivot. Textures belong to the sprite cache of the render system
// and live as long as it does.
struct Sprite {
  std::string name;
  SDL_Texture* texture = nullptr;
  int x = 0, y = 0, width = 0, height = 0;  // pixels inside the texture
  Vector2 pivot{0.5f, 0.5f};                // 0..1 from the bottom-left of the region
  float pixelsPerUnit = 100;                // texture pixels per world unit
  // Rasterised for the size it is shown at, a pixel larger each way: a copy that comes out up to
  // two pixels off (the edges snap to whole pixels) is drawn at the smaller of the two sizes,
  // leaving out a column or row, instead of scaled: a scaled copy costs the software renderer
  // several plain ones.
  bool shownAtTextureSize = false;
  // No pixel lets anything behind it through: drawn without blending while its tint is opaque.
  bool opaque = false;
  // Top to bottom, set for pictures shown at their texture size: a copy at that size leaves out
  // the empty rows and copies the solid ones without blending. A wide picture with open sky
  // above its skyline and solid ground below (a parallax layer) is mostly one or the other.
  std::vector<SpriteRowBand> rowBands;
  // Set for an opaque picture shown at its texture size whose every row is one colour (a sky's
  // gradient): the rows where the gradient changes course, the first and the last row among
  // them. Between two of them each row is within a step of the straight blend of their colours,
  // so the picture can be drawn as shaded geometry without reading a texel.
  std::vector<SpriteRowColour> rowGradient;
  // Set for large pictures shown at their texture size that are partly see-through (a parallax
  // layer's skyline): what of them shows, cut into squares and joined along rows and down
  // columns. A renderer that pays for every texel fetched draws only these.
  std::vector<SpriteCell> cells;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
