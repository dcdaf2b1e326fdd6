#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace engine {

// A flip-book of sprites. Frames are ordered by the number that ends each sprite's name
// ("run_2" before "run_10"); names without a number keep their place before numbered ones.
struct AnimationClip {
  std::string name;
  std::vector<SpritePtr> frames;
  float frameRate = 12;  // frames per second
  bool loop = true;

  static AnimationClip FromSprites(std::string name, std::vector<SpritePtr> sprites,
                                   float frameRate = 12, bool loop = true);
  // The number at the end of a sprite name, or -1 when there is none.
  static long TrailingNumber(const std::string& spriteName);

  // Seconds of one pass through the frames.
  float length() const { return frameRate > 0 ? frames.size() / frameRate : 0; }
  // Frame shown `seconds` after the clip started; loops or holds the last frame.
  int FrameAt(float seconds) const;
  // The same frame, and in `until` a time up to which every time from `seconds` on shows it too
  // (infinite once the last frame is held; at or below `seconds` when nothing is known), so a
  // player of the clip can skip the lookup until its clock passes it.
  int FrameAt(float seconds, float& until) const;
  SpritePtr SpriteAt(float seconds) const;
  // The same frame without copying the pointer (a copy is an atomic count per frame); null
  // when the clip has no frames.
  const SpritePtr* FrameSprite(float seconds) const {
    const int frame = FrameAt(seconds);
    return frame < 0 ? nullptr : &frames[frame];
  }

 private:
  // A frame count from the start to the frame shown: looped, or held at the last frame.
  int Wrap(int index) const;
};

}  // namespace engine
