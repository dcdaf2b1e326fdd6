#pragma once

#include <map>
#include <string>

#include "engine/core/math.h"
#include "engine/render/image_effect.h"
#include "engine/render/sprite.h"

namespace engine {

// The full-screen wipe between scenes, driven like a material by the float "_Cutoff": 0 leaves
// the frame clear, 1 covers it entirely, values between sweep a soft-edged diagonal from the
// bottom-left corner to the top-right. The cover is `color`, or `texture` tinted by it.
class ScreenTransition : public ImageEffect {
 public:
  Color color{0.07f, 0.09f, 0.16f, 1};
  SpritePtr texture;
  // Width of the soft edge as a share of the sweep; 0.2 unless set.
  float softness = 0.2f;

  void SetFloat(const std::string& property, float value);
  float GetFloat(const std::string& property) const;
  float cutoff() const { return GetFloat("_Cutoff"); }

  bool IsIdle() const override { return cutoff() <= 0 || color.a <= 0; }
  void Apply(SDL_Renderer* renderer, SDL_Texture* source, int width, int height) override;

  // Cover (0..1) that the wipe gives the point `u`,`v` of the frame (0..1, origin bottom-left).
  float CoverAt(float u, float v) const;

 private:
  std::map<std::string, float, std::less<>> floats{{"_Cutoff", 0.0f}};
};

}  // namespace engine
