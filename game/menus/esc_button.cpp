/*
 * Turns a back or pause press into a press of the button on the same object. Update runs its
 * checks in order: a key went down, no button has taken this frame's press, and this button is
 * interactable and uncovered. The first button to pass them claims the frame in the shared
 * handledFrame.
 */
#include "game/menus/esc_button.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace game {

bool EscButton::Uncovered(const engine::Button& button) {
  const engine::EventSystem* events = engine::EventSystem::Current();
  const auto* rect = button.GetComponent<engine::RectTransform>();
  // Without an interface to route touches nothing can lie over the button.
  if (!events || !rect) return true;
  const engine::Rect r = rect->ScreenRect();
  // The topmost hit may be a child of the button, such as its label, so the walk goes up the
  // parents until it meets the button or runs out.
  const engine::SceneObject* hit = events->RaycastAll({r.x + r.width / 2, r.y + r.height / 2});
  for (; hit; hit = hit->parent()) {
    if (hit == &button.gameObject()) return true;
  }
  return false;
}

void EscButton::Update() {
  const bool pressed = engine::Input::GetActionDown(engine::InputAction::Back) ||
                       (pauseKeyToo && engine::Input::GetActionDown(engine::InputAction::Pause));
  if (!pressed) return;
  if (handledFrame == engine::Time::frameCount()) return;
  auto* button = GetComponent<engine::Button>();
  if (!button || !button->IsInteractable() || !Uncovered(*button)) return;
  // Claimed after the checks, so a covered button leaves the press for another, and before Press,
  // so the claim already stands while the handlers run.
  handledFrame = engine::Time::frameCount();
  button->Press();
}

}  // namespace game
