#pragma once

#include "engine/core/component.h"
#include "engine/ui/component_kinds.h"

namespace engine {

// Clips the drawing of its object's descendants to its rectangle, and hides the clipped-away
// parts from the pointer (the viewport of a scroll area).
class RectMask : public Component {
 public:
  RectMask() { ComponentKinds::CountChange(); }
  ~RectMask() override { ComponentKinds::CountChange(); }
};

}  // namespace engine
