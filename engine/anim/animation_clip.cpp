#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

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
  // Frames loaded by number arrive in order (every coin of a level on every rebuild): nothing
  // to sort then.
  const bool inOrder =
      std::is_sorted(sprites.begin(), sprites.end(), [](const auto& a, const auto& b) {
        return TrailingNumber(a->name) < TrailingNumber(b->name);
      });
  if (inOrder) return {std::move(name), std::move(sprites), frameRate, loop};
  // Numbers read once per sprite rather than once per comparison; the sort stays stable.
  std::vector<std::pair<long, SpritePtr>> numbered;
  numbered.reserve(sprites.size());
  for (auto& sprite : sprites)
    numbered.emplace_back(TrailingNumber(sprite->name), std::move(sprite));
  std::stable_sort(numbered.begin(), numbered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < numbered.size(); ++i) sprites[i] = std::move(numbered[i].second);
  return {std::move(name), std::move(sprites), frameRate, loop};
}

namespace {

// A hair of slack so a time that is exactly on a frame boundary in decimal lands on it.
constexpr float kBoundarySlack = 1e-4f;
constexpr float kNever = std::numeric_limits<float>::infinity();

// Frames from the clip's start, before looping or holding.
float Position(float seconds, float frameRate) {
  return std::floor(std::max(0.0f, seconds) * frameRate + kBoundarySlack);
}

}  // namespace

int AnimationClip::FrameAt(float seconds) const {
  if (frames.empty()) return -1;
  return Wrap(static_cast<int>(Position(seconds, frameRate)));
}

int AnimationClip::Wrap(int index) const {
  const int count = static_cast<int>(frames.size());
  if (index < count) return std::max(index, 0);  // most lookups: no division
  return loop ? index % count : count - 1;
}

int AnimationClip::FrameAt(float seconds, float& until) const {
  until = kNever;  // no frames, or a rate of 0: never a next frame
  if (frames.empty()) return -1;
  const float position = Position(seconds, frameRate);
  const int frame = Wrap(static_cast<int>(position));
  if (frameRate == 0) return frame;
  until = -kNever;
  if (!(frameRate > 0)) return frame;
  const double next = static_cast<double>(position) + 1;
  if (!loop && next >= static_cast<double>(frames.size())) {
    until = kNever;  // holds the last frame
    return frame;
  }
  // Short of the boundary by more than the rounding of the lookup's float arithmetic at that
  // size, so every time below it is sure to give the same frame; at times so large that the
  // margin reaches half a frame, nothing is known.
  const double margin = 1e-3 + next * 1e-6;
  if (margin < 0.5) until = static_cast<float>((next - kBoundarySlack - margin) / frameRate);
  return frame;
}

SpritePtr AnimationClip::SpriteAt(float seconds) const {
  const int frame = FrameAt(seconds);
  return frame < 0 ? nullptr : frames[frame];
}

}  // namespace engine
