#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

// Shows its own message in the shared popup; bound to an info button's click.
class WindowPopper : public engine::Component {
 public:
  std::string heading;
  std::string description;

  void PopWindow();
};

}  // namespace game
