#include "game/menus/components/box_blur.h"

#include <algorithm>

namespace game {

namespace {

// Shifting by more than an int's bits is undefined; past 30 the frame is one pixel anyway.
int Shift(int downRes) {
  return std::clamp(downRes, 0, 30);
}

}  // namespace

BoxBlur::Size BoxBlur::WorkingSize(int width, int height, int downRes) {
  return {std::max(1, width >> Shift(downRes)), std::max(1, height >> Shift(downRes))};
}

void BoxBlur::Apply(SDL_Renderer* renderer, SDL_Texture* source, int width, int height) {
  // The engine blur divides the frame by its factor; a shift by DownRes is a division by 2^n.
  blur.downResolution = 1 << Shift(DownRes);
  blur.iterations = Iterations;
  blur.Apply(renderer, source, width, height);
}

}  // namespace game
