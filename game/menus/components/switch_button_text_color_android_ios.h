#pragma once

#include "engine/core/component.h"

namespace game {

// Store buttons carry black labels on the platform's store colours.
class SwitchButtonTextColorAndroidIos : public engine::Component {
 protected:
  void Start() override;
};

}  // namespace game

namespace Quillora {

// The same for the scenes built on the Quillora menus.
class SwitchButtonTextColorAndroidIos : public game::SwitchButtonTextColorAndroidIos {};

}  // namespace Quillora
