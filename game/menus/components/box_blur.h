#pragma once

#include "engine/render/box_blur.h"
#include "engine/render/image_effect.h"

namespace game {

// The blur behind the menus, set up as the scenes describe it: `DownRes` halves the frame that
// many times (2 works on a quarter of each side), and each of the `Iterations` is one pass of
// the engine's box filter in both directions. The engine blur does the drawing.
class BoxBlur : public engine::ImageEffect {
 public:
  struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
  };

  int Iterations = 2;
  int DownRes = 2;

  // The size the blur works on for a frame of `width` x `height`.
  static Size WorkingSize(int width, int height, int downRes);

  bool NeedsSource() const override { return true; }
  void Apply(SDL_Renderer* renderer, SDL_Texture* source, int width, int height) override;

 private:
  engine::BoxBlur blur;
};

}  // namespace game
