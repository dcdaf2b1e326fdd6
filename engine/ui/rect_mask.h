#pragma once

#include "engine/core/component.h"

namespace engine {

// Clips the drawing of its object's descendants to its rectangle, and hides the clipped-away
// parts from the pointer (the viewport of a scroll area).
class RectMask : public Component {};

}  // namespace engine
