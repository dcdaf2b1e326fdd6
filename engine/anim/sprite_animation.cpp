#include "engine/anim/sprite_animation.h"

#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

void SpriteAnimation::Start() {
  if (playOnStart) playing = true;
  Show();
}

void SpriteAnimation::Update() {
  if (playing) Advance(Time::deltaTime() * speed);
}

void SpriteAnimation::Play(const AnimationClip& newClip) {
  clip = newClip;
  Rewind();
  playing = true;
}

void SpriteAnimation::Rewind() {
  seconds = 0;
  finishedRaised = false;
  Show();
}

void SpriteAnimation::Advance(float dt) {
  seconds += dt;
  Show();
  if (!clip.loop && !finishedRaised && seconds >= clip.length()) {
    finishedRaised = true;
    finished.Invoke();
  }
}

void SpriteAnimation::Show() {
  if (SpriteRenderer* target = Renderer()) {
    const SpritePtr* sprite = clip.FrameSprite(seconds);
    if (sprite && *sprite && target->sprite != *sprite) target->sprite = *sprite;
  }
}

SpriteRenderer* SpriteAnimation::Renderer() {
  // Components are only ever appended, so once found the first renderer stays the first for as
  // long as it lives.
  if (!renderer) renderer = GetComponent<SpriteRenderer>();
  return renderer.get();
}

}  // namespace engine
