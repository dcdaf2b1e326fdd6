/*
 * Fires on crossing the threshold: positions 1.05, 1.15, 1.2 invoke the event once, at 1.15.
 */
#include "game/menus/refresh_event_scroll.h"

namespace game {

void RefreshEventScroll::OnScrollViewValueChanged(engine::Vector2 v) {
  const bool pulled = v.y > kPullThreshold;
  if (pulled && !refreshing) refreshEvent.Invoke();
  refreshing = pulled;
}

}  // namespace game
