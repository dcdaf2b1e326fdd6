#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

long AnimationClip::TrailingNumber(const std::string& spriteName) {
  std::size_t start = spriteName.size();
  while (start > 0 && std::isdigit(static_cast<unsigned char>(spriteName[start - 1]))) --start;
  if (start == spriteName.size()) return -1;
  return std::stol(spriteName.substr(start, 9));
}

AnimationClip AnimationClip::FromSprites(std::string name, std::vector<SpritePtr> sprites,
                                         float frameRate, bool loop) {
  std::erase(sprites, nullptr);
  std::stable_sort(sprites.begin(), sprites.end(), [](const SpritePtr& a, const SpritePtr& b) {
    return TrailingNumber(a->name) < TrailingNumber(b->name);
  });
  return {std::move(name), std::move(sprites), frameRate, loop};
}

int AnimationClip::FrameAt(float seconds) const {
  if (frames.empty()) return -1;
  const int count = static_cast<int>(frames.size());
  // A hair of slack so a time that is exactly on a frame boundary in decimal lands on it.
  const int index = static_cast<int>(std::floor(std::max(0.0f, seconds) * frameRate + 1e-4f));
  return loop ? index % count : std::min(index, count - 1);
}

SpritePtr AnimationClip::SpriteAt(float seconds) const {
  const int frame = FrameAt(seconds);
  return frame < 0 ? nullptr : frames[frame];
}

}  // namespace engine
