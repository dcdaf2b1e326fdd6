#pragma once

#include "engine/render/image_effect.h"

namespace engine {

// Blurs the frame behind menus: the picture is shrunk by `downResolution`, blurred with
// `iterations` passes of a 3-tap box filter in each direction at that size, and stretched back
// with linear filtering (the stretch adds to the softness for free).
class BoxBlur : public ImageEffect {
 public:
  // Passes of the filter; 2 unless set. 0 still shrinks and stretches the frame.
  int iterations = 2;
  // Divides the frame size; 2 unless set, at least 1.
  int downResolution = 2;

  ~BoxBlur() override;
  bool NeedsSource() const override { return true; }
  void Apply(SDL_Renderer* renderer, SDL_Texture* source, int width, int height) override;

 private:
  void EnsureTargets(SDL_Renderer* renderer, int width, int height);
  void Pass(SDL_Renderer* renderer, SDL_Texture* from, SDL_Texture* to, int dx, int dy);
  void ReleaseTargets();

  SDL_Renderer* owner = nullptr;
  SDL_Texture* targets[2] = {nullptr, nullptr};
  int smallWidth = 0;
  int smallHeight = 0;
};

}  // namespace engine
