#pragma once

#include <SDL.h>

#include "engine/core/component.h"

namespace engine {

// A full-frame pass that runs after the world is drawn, in the order the effects sit on the
// camera's object. Effects that read the picture (NeedsSource) get it in `source`, a render
// target holding the frame; all effects draw onto the current target of `renderer`.
class ImageEffect : public Component {
 public:
  // true when the effect changes nothing this frame (a cutoff of 0); the render system skips it.
  virtual bool IsIdle() const { return false; }
  virtual bool NeedsSource() const { return false; }
  virtual void Apply(SDL_Renderer* renderer, SDL_Texture* source, int width, int height) = 0;
};

}  // namespace engine
