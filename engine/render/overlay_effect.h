#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/image_effect.h"
#include "engine/render/screen_layer.h"

namespace engine {

// Draws an image effect over the whole finished frame, interface included, without a camera:
// the fade between scenes lives in a scene of its own and must also cover the menus' canvases.
// Only effects that do not read the picture (NeedsSource false) can be drawn this way.
class OverlayEffect : public Component, public ScreenLayer {
 public:
  Ref<ImageEffect> effect;
  // Above every canvas unless set lower.
  int order = 1 << 20;

  int LayerOrder() const override { return order; }
  void DrawScreen(SDL_Renderer* renderer, int pixelWidth, int pixelHeight) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
