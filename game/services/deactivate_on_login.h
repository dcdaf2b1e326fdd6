#pragma once

#include "engine/core/component.h"

namespace game {

// Marks a scene object that belongs to the logged-out menu; it has no behaviour of its own.
class DeactivateOnLogin : public engine::Component {};

}  // namespace game
