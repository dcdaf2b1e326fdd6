#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/toggle.h"

namespace game {

// Splits a toggle's value changes into one callback list per value.
class ToggleEvent : public engine::Component {
 public:
  engine::Ref<engine::Toggle> toggle;
  engine::Event<> onSetTrue;
  engine::Event<> onSetFalse;

 protected:
  void Awake() override;
  // The toggle may outlive this component; its list must not call into a dead one.
  void OnDestroy() override;

 private:
  void OnValueChanged(bool value);

  engine::EventToken token = 0;
};

}  // namespace game
