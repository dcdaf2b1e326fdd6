#include "engine/anim/sprite_animation.h"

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
  if (playing) Advance((unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed);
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
    shownUntil = -std::numeric_limits<float>::infinity();  // look again next time
    return;
  }
  const int frame = clip.FrameAt(seconds, shownUntil);
  shownFrom = seconds;
  if (frame < 0) return;
  const SpritePtr& sprite = clip.frames[frame];
  if (sprite && target->sprite != sprite) target->sprite = sprite;
}

SpriteRenderer* SpriteAnimation::Renderer() {
  // Components are only ever appended, so once found the first renderer stays the first for as
  // long as it lives.
  if (!renderer) renderer = GetComponent<SpriteRenderer>();
  return renderer.get();
}

}  // namespace engine
