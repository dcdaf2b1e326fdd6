#pragma once

#include "engine/core/component.h"
#include "engine/ui/event_handlers.h"

namespace game {

// A horizontal swipe over a page's empty background turns the page, as the arrows would.
class MenuSwipe : public engine::Component,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
 public:
  // Fraction of the screen width a swipe must travel.
  float minimumTravel = 0.08f;

  void OnBeginDrag(engine::PointerEventData&) override {}
  void OnDrag(engine::PointerEventData&) override {}
  void OnEndDrag(engine::PointerEventData& eventData) override;
};

}  // namespace game
