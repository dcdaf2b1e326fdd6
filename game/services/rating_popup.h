#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace game {

// Asks once for a store rating, after the player has won two worlds.
class RateOutAppPopup : public engine::Component {
 public:
  engine::Template popupTemplate;
  // True in the save store once the prompt has been shown.
  std::string prefName = "RateUsPopup";

 protected:
  void Start() override;
};

}  // namespace game
