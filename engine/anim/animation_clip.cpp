#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

long AnimationClip::TrailingNumber(const std::string& spriteName) {
  std::size_t start = spriteName.size();
  while (start > 0 && std::isdigit(static_cast<unsigned char>(spriteName[start - 1]))) --start;
  if (start == spriteName.size()) return -1;
  // The first nine digits at most, so the number always fits.
  const std::size_t end = std::min(spriteName.size(), start + 9);
  long number = 0;
  for (std::size_t i = start; i < end; ++i) number = number * 10 + (spriteName[i] - '0');
  return number;
}

AnimationClip AnimationClip::FromSprites(std::string name, std::vector<SpritePtr> sprites,
                                         float frameRate, bool loop) {
  std::erase(sprites, nullptr);
  // Numbers read once per sprite rather than once per comparison; the sort stays stable.
  std::vector<std::pair<long, SpritePtr>> numbered;
  numbered.reserve(sprites.size());
  for (auto& sprite : sprites) numbered.emplace_back(TrailingNumber(sprite->name), std::move(sprite));
  std::stable_sort(numbered.begin(), numbered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < numbered.size(); ++i) sprites[i] = std::move(numbered[i].second);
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
