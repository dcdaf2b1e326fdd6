/*
 * Moves the assigned list to horizontal position 0 on every enable.
 */
#include "game/menus/scroll_view_reset.h"

#include "engine/ui/scroll_rect.h"

namespace game {

void ScrollViewReset::OnEnable() {
  if (scrollRect) scrollRect->SetHorizontalNormalizedPosition(0);
}

}  // namespace game
