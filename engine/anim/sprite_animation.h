#pragma once

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {

class SpriteRenderer;

// Plays one clip on the SpriteRenderer of its object, in game time.
class SpriteAnimation : public Component {
 public:
  AnimationClip clip;
  float speed = 1;
  bool playOnStart = true;
  // Raised once when a clip that does not loop shows its last frame for its full duration.
  Event<> finished;

  void Play(const AnimationClip& newClip);
  void Play() { playing = true; }
  void Stop() { playing = false; }
  void Rewind();
  bool isPlaying() const { return playing; }
  float time() const { return seconds; }
  // Moves the clock and shows the frame for it; Update calls it with the frame time.
  void Advance(float dt);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Show();
  SpriteRenderer* Renderer();
  Ref<SpriteRenderer> renderer;  // the first on the object, found once
  float seconds = 0;
  bool playing = false;
  bool finishedRaised = false;
};

}  // namespace engine
