#pragma once

struct SDL_Renderer;

namespace engine {

// Something drawn in screen space after the world and its camera effects (the interface canvas,
// debug overlays). Registered with the render system; drawn in ascending LayerOrder.
class ScreenLayer {
 public:
  virtual ~ScreenLayer() = default;
  virtual int LayerOrder() const { return 0; }
  // `pixelWidth` x `pixelHeight` is the size of the frame being drawn (window or offscreen).
  virtual void DrawScreen(SDL_Renderer* renderer, int pixelWidth, int pixelHeight) = 0;
};

}  // namespace engine
