#include "engine/anim/sprite_animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

void SpriteAnimation::Start() {
  if (playOnStart) playing = true;
  if (!playing) RestHooks(kUpdateHook);
  Show();
}

void SpriteAnimation::Update() {
  if (playing) Advance(Time::deltaTime() * speed);
}

void SpriteAnimation::Play(const AnimationClip& newClip) {
  clip = newClip;
  Rewind();
  Play();
}

void SpriteAnimation::Rewind() {
  seconds = 0;
  finishedRaised = false;
  Show();
}

void SpriteAnimation::Advance(float dt) {
  seconds += dt;
  // Most frames of the game fall inside one frame of the clip (12 a second at 60 a second).
  if (!(seconds >= shownFrom && seconds < shownUntil)) Show();
  if (!clip.loop && !finishedRaised && seconds >= clip.length()) {
    finishedRaised = true;
    finished.Invoke();
  }
}

void SpriteAnimation::Show() {
  SpriteRenderer* target = Renderer();
  if (!target) {
    shownUntil = -1;  // look again next time
    return;
  }
  const SpritePtr* sprite = clip.FrameSprite(seconds);
  if (sprite && *sprite && target->sprite != *sprite) target->sprite = *sprite;
  shownFrom = seconds;
  shownUntil = FrameEnd();
}

float SpriteAnimation::FrameEnd() const {
  const int count = static_cast<int>(clip.frames.size());
  if (count == 0 || clip.frameRate == 0) return std::numeric_limits<float>::infinity();
  if (!(clip.frameRate > 0)) return -1;
  // The frame as AnimationClip::FrameAt counts it before looping or holding.
  const float position = std::max(0.0f, seconds) * clip.frameRate + 1e-4f;
  const double next = std::floor(position) + 1;
  if (!clip.loop && next >= count) return std::numeric_limits<float>::infinity();  // held
  // Short of the boundary by more than the rounding of FrameAt's arithmetic at that size, so
  // every clock time below the end is sure to give the same frame; clocks so large that the
  // margin reaches half a frame look the frame up every time.
  const double margin = 1e-3 + next * 1e-6;
  if (margin >= 0.5) return -1;
  return static_cast<float>((next - 1e-4 - margin) / clip.frameRate);
}

SpriteRenderer* SpriteAnimation::Renderer() {
  // Components are only ever appended, so once found the first renderer stays the first for as
  // long as it lives.
  if (!renderer) renderer = GetComponent<SpriteRenderer>();
  return renderer.get();
}

}  // namespace engine
