#pragma once

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace game {

// Shows the hard-mode unlock popup once, on the first menu visit after world 3 was finished.
class HardmodeUnlockedPopup : public engine::Component {
 public:
  engine::Template popupTemplate;
  static constexpr const char* prefName = "HardmodeUnlockedPopup";

 protected:
  void Awake() override;
};

}  // namespace game
