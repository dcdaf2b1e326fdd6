#pragma once

#include "engine/ui/scroll_rect.h"

namespace game {

// A scroll area nested in another one that scrolls the other way (a vertical list on a
// horizontal map): a drag along the axis this area cannot scroll goes to the areas above it,
// so one finger moves whichever list it means.
class ScrollViewEx : public engine::ScrollRect {
 public:
  // True while the current drag belongs to the ancestors; false at start and after each drag.
  bool routeToParent = false;

  void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
};

}  // namespace game
