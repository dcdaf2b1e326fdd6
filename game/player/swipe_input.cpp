/*
 * Follows the pointer from press to release and judges the gesture only on release, so one press
 * fires swipeLeft at most once.
 */
#include "game/player/swipe_input.h"

#include <cmath>

#include "engine/input/input.h"

namespace game {

void SwipeInput::Start() {
  // A screen 1080 pixels high gives 162.
  dragDistance = static_cast<float>(engine::Input::screenHeight() * 15 / 100);
}

void SwipeInput::Update() {
  Track(engine::Input::GetMouseButtonDown(0), engine::Input::GetMouseButton(0),
        engine::Input::GetMouseButtonUp(0), engine::Input::mousePosition());
}

void SwipeInput::Track(bool down, bool held, bool up, engine::Vector2 position) {
  if (down) {
    fp = lp = position;
  } else if (held) {
    lp = position;
  } else if (up) {
    lp = position;
    if (IsSwipeLeft(fp, lp, dragDistance)) swipeLeft.Invoke();
  }
}

bool SwipeInput::IsSwipeLeft(engine::Vector3 from, engine::Vector3 to, float drag) {
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  const bool farEnough = std::fabs(dx) > drag || std::fabs(dy) > drag;
  // With drag 162, a move of (-200, 90) passes; (-200, 250) fails because it is more vertical than
  // horizontal.
  return farEnough && std::fabs(dx) > std::fabs(dy) && !(to.x > from.x);
}

}  // namespace game
