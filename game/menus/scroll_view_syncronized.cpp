/*
 * Start applies the shared position first, then records every later change in it.
 */
#include "game/menus/scroll_view_syncronized.h"

namespace game {

void ScrollViewSyncronized::Start() {
  SetNormalizedPosition(syncedValue);
  onValueChanged.Subscribe([this](engine::Vector2 value) { SaveValue(value); });
  engine::ScrollRect::Start();
}

}  // namespace game
