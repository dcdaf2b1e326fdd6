#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

// A selectable whose click invokes `onClick`. Only an interactable, active and enabled
// button clicks.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
  // Clicks as if tapped (keyboard shortcuts, the back key); same conditions as a tap.
  void Press();
};

}  // namespace engine
