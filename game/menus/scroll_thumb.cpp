/*
 * Sizes the thumb by the share of the list in view and places it along the track by the scroll
 * position, after the frame's updates.
 */
#include "game/menus/scroll_thumb.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace game {

void ScrollThumb::LateUpdate() {
  const auto* track = GetComponent<engine::RectTransform>();
  if (!scrollRect || !scrollRect->content || !thumb || !track) return;
  const engine::RectTransform* view = scrollRect->viewport
                                          ? scrollRect->viewport.get()
                                          : scrollRect->GetComponent<engine::RectTransform>();
  const float shown = view ? view->Size().y : 0;
  const float whole = scrollRect->content->Size().y;
  // The half unit keeps rounding from showing a bar beside a list that just fits.
  const bool scrolls = shown > 0 && whole > shown + 0.5f;
  if (thumb->gameObject().activeSelf() != scrolls) thumb->gameObject().SetActive(scrolls);
  if (!scrolls) return;
  const float length = track->Size().y;
  // On a track of 400 with a view of 400, a list of 1000 gives 160, and one of 4000 gives 40,
  // raised to 80. The inner min keeps the bounds in order on a track shorter than 80.
  const float height = std::clamp(length * shown / whole, std::min(kMinimumLength, length), length);
  // 1 shows the top of the list; past either end (an elastic pull) the thumb stays at the end.
  const float down = 1 - std::clamp(scrollRect->verticalNormalizedPosition(), 0.0f, 1.0f);
  thumb->sizeDelta.y = height;
  thumb->anchoredPosition.y = -down * (length - height);
}

}  // namespace game
