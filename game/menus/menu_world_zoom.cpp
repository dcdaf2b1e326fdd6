/*
 * Turns the changing distance between two fingers into one scale for both axes, held within limits
 * and applied to the worlds object. Start sets the lower limit and restores the kept scale.
 */
#include "game/menus/menu_world_zoom.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/scroll_rect.h"
#include "game/player/detect_touch_movement.h"

namespace game {

float MenuWorldZoom::MinScaleFor(float aspect) {
  constexpr float wide = 16.0f / 9.0f;
  // A 2:1 screen gives 16/9 / 2 * 0.6, about 0.53.
  return aspect <= wide ? 0.6f : wide / aspect * 0.6f;
}

void MenuWorldZoom::Start() {
  const int height = engine::Input::screenHeight();
  const float aspect =
      height > 0 ? static_cast<float>(engine::Input::screenWidth()) / height : 16.0f / 9.0f;
  minScale = MinScaleFor(aspect);
  SetScale(currentScale);
}

void MenuWorldZoom::Update() {
  if (engine::Input::touchCount() == 2) {
    if (scrollRectSyncronized) scrollRectSyncronized->SetEnabled(false);
    DetectTouchMovement::Calculate();
    const float delta = DetectTouchMovement::pinchDistanceDelta;
    if (std::isfinite(delta) && delta != 0) ChangeScale(delta / 2000);
    // Each pinch frame turns scrolling off and queues turning it on again, so nothing has to
    // notice the fingers lifting.
    StartCoroutine(EnableScrollAtEndOfFrame());
  }
}

engine::Routine MenuWorldZoom::EnableScrollAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame();
  if (scrollRectSyncronized) scrollRectSyncronized->SetEnabled(true);
}

void MenuWorldZoom::ChangeScale(float inputValue) {
  const float s = engine::Mathf::Clamp(currentScale.x + inputValue, minScale, maxScale);
  currentScale.x = s;
  currentScale.y = s;
  SetScale(currentScale);
}

void MenuWorldZoom::SetScale(engine::Vector3 v) {
  if (worlds) worlds->transform.SetLocalScale(v);
}

}  // namespace game
