#pragma once

#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"
#include "game/menus/v_button.h"

namespace engine {
class ScrollRect;
}

namespace game {

// A button inside a scroll area: drags that start on it move the area instead, and a press
// that became a drag does not click.
class VButtonScroll : public VButton,
                      public engine::IInitializePotentialDragHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
 public:
  // The scroll area that receives the drags.
  engine::Ref<engine::ScrollRect> rect;
  bool onDrag = false;

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
};

}  // namespace game
