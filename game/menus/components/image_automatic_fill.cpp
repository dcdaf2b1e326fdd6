/*
 * Turns elapsed game time into a fill amount each frame until it reaches 1, then schedules the
 * callbacks.
 */
#include "game/menus/components/image_automatic_fill.h"

#include <algorithm>

#include "engine/core/time.h"
#include "game/core/helper.h"

namespace game {

void ImageAutomaticFill::StartFill() {
  startTime = engine::Time::time();
  filling = true;
}

void ImageAutomaticFill::Start() {
  if (automaticStart) StartFill();
}

void ImageAutomaticFill::Update() {
  if (!filling) return;
  // With 3 seconds to fill, 1.5 seconds in gives 0.5; the clamp holds a late frame at 1.
  const float amount = std::clamp((engine::Time::time() - startTime) / secondsToFill, 0.0f, 1.0f);
  if (image) image->fillAmount = amount;
  if (amount < 1) return;
  // Cleared so that later updates don't schedule the callbacks again.
  filling = false;
  StartCoroutine(Helper::DoAfterFrame([this] { OnFilled.Invoke(); }, 3));
}

}  // namespace game
