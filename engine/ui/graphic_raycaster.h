#pragma once

#include "engine/core/component.h"
#include "engine/ui/component_kinds.h"

namespace engine {

// Put next to a Canvas so that its graphics receive pointer events. Disable it to make the
// whole canvas ignore the pointer while it stays visible (a menu behind a playing advert).
class GraphicRaycaster : public Component {
 public:
  GraphicRaycaster() { ComponentKinds::CountChange(); }
  ~GraphicRaycaster() override { ComponentKinds::CountChange(); }
};

}  // namespace engine
