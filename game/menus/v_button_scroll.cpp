/*
 * Passes the four drag events on to the area in `rect` and notes in onDrag whether a drag is
 * running.
 */
#include "game/menus/v_button_scroll.h"

#include "engine/ui/scroll_rect.h"

namespace game {

void VButtonScroll::OnPointerClick(engine::PointerEventData& eventData) {
  // Relies on the click arriving before OnEndDrag, which clears the flag for the next tap.
  if (onDrag) return;
  VButton::OnPointerClick(eventData);
}

void VButtonScroll::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
  if (rect) rect->OnInitializePotentialDrag(eventData);
}

void VButtonScroll::OnBeginDrag(engine::PointerEventData& eventData) {
  onDrag = true;
  if (rect) rect->OnBeginDrag(eventData);
}

void VButtonScroll::OnDrag(engine::PointerEventData& eventData) {
  if (rect) rect->OnDrag(eventData);
}

void VButtonScroll::OnEndDrag(engine::PointerEventData& eventData) {
  onDrag = false;
  if (rect) rect->OnEndDrag(eventData);
}

}  // namespace game
