#pragma once

#include "engine/core/component.h"

namespace game {

// Carries no behaviour; scenes may hold one.
class TimeStopper : public engine::Component {};


}  // namespace game
