#pragma once

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {

class SpriteRenderer;

// Plays one clip on the SpriteRenderer of its object, in game time (or in real time, for what
// must move while the game stands still). Between two frames of the clip it leaves the renderer
// alone, and while stopped it rests from Update.
class SpriteAnimation : public Component {
 public:
  // Set before the first frame; once playing, change it through Play(clip).
  AnimationClip clip;
  float speed = 1;
  bool playOnStart = true;
  // Real time instead of game time: plays on while the time scale is 0; false unless set.
  bool unscaledTime = false;
  // Raised once when a clip that does not loop shows its last frame for its full duration.
  Event<> finished;

  void Play(const AnimationClip& newClip);
  void Play() {
    playing = true;
    WakeHooks(kUpdateHook);
  }
  void Stop() {
    playing = false;
    RestHooks(kUpdateHook);
  }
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
  // Clock times between which the frame last shown stays the clip's frame: from the time it was
  // shown at, to a hair before the next frame begins.
  float shownFrom = 0;
  float shownUntil = -1;  // below shownFrom: look the frame up
  bool playing = false;
  bool finishedRaised = false;
};

}  // namespace engine
