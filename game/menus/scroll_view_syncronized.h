#pragma once

#include "engine/core/math.h"
#include "engine/ui/scroll_rect.h"

namespace game {

// A scroll area that opens where the last one of its kind was left, for the whole run: the
// world map keeps its place between visits to a level.
class ScrollViewSyncronized : public engine::ScrollRect {
 public:
  static inline engine::Vector2 syncedValue{0, 1};

  void SaveValue(engine::Vector2 value) { syncedValue = value; }
  static void ResetStaticsForTesting() { syncedValue = {0, 1}; }

 protected:
  void Start() override;
};

}  // namespace game
