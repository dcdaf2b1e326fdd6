/*
 * Turns pointer events and the interactable flag into one of four states and tints the target
 * graphic to match. The hooks only update the hovered and pressed flags; CurrentState derives the
 * state from them when asked, and UpdateVisuals applies its colour. A change to a flag therefore
 * has to be followed by UpdateVisuals to be seen.
 */
#include "engine/ui/selectable.h"

#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
  interactableFlag = value;
  // Otherwise the widget would look pressed when it is made interactable again. The hover is kept,
  // because the pointer may still be over it.
  if (!value) pressed = false;
  UpdateVisuals();
}

bool Selectable::IsInteractable() const {
  return interactableFlag && isActiveAndEnabled();
}

Selectable::State Selectable::CurrentState() const {
  if (!IsInteractable()) return State::Disabled;
  // Pressed outranks hovered, and leaving the widget clears only the hover, so it stays pressed
  // until the pointer is released.
  if (pressed) return State::Pressed;
  if (hovered) return State::Highlighted;
  return State::Normal;
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
  hovered = true;
  UpdateVisuals();
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
  hovered = false;
  UpdateVisuals();
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) {
  if (IsInteractable()) pressed = true;
  UpdateVisuals();
}

void Selectable::OnPointerUp(PointerEventData& /*eventData*/) {
  pressed = false;
  UpdateVisuals();
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  UpdateVisuals();
}

void Selectable::OnDisable() {
  hovered = false;
  pressed = false;
  // Disabled by now in isActiveAndEnabled, so the graphic shows the disabled tint; a hidden
  // button that comes back starts normal again through OnEnable.
  UpdateVisuals();
}

void Selectable::UpdateVisuals() {
  Graphic* graphic = targetGraphic.get();
  if (!graphic) return;
  switch (CurrentState()) {
    case State::Normal:
      graphic->SetStateTint(colors.normalColor);
      break;
    case State::Highlighted:
      graphic->SetStateTint(colors.highlightedColor);
      break;
    case State::Pressed:
      graphic->SetStateTint(colors.pressedColor);
      break;
    case State::Disabled:
      graphic->SetStateTint(colors.disabledColor);
      break;
  }
}

}  // namespace engine
