#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

namespace game {

// Fills an image over game time (a loading ring), then runs its callbacks. They wait three
// frame ends after the image is full so the full ring is on screen before anything reacts.
class ImageAutomaticFill : public engine::Component {
 public:
  engine::Ref<engine::Image> image;
  // Game seconds from empty to full; 3 unless the scene sets it.
  float secondsToFill = 3;
  // Starts filling before the first frame; otherwise waits for StartFill().
  bool automaticStart = true;
  engine::Event<> OnFilled;
  bool filling = false;
  // Game time at which the fill began, seconds.
  float startTime = 0;

  void StartFill();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
