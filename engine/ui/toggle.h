#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off switch: a click flips it, `graphic` (the checkmark) shows while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;
  Ref<ToggleGroup> group;
  Event<bool> onValueChanged;

  bool isOn() const { return on; }
  // Fires onValueChanged when the state changes.
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  // A group assigned after the toggle was enabled joins it here.
  void Start() override;
  void OnEnable() override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  void UpdateCheckmark();

  bool on = true;
};

// Keeps at most one of its toggles on (exactly one unless switching all off is allowed).
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  // Called by a toggle of the group that turned on: the others turn off.
  void NotifyToggleOn(Toggle& toggle);
  bool AnyTogglesOn() const;
  void Register(Toggle& toggle);

 private:
  friend class Toggle;
  std::vector<Ref<Toggle>> toggles;
};

}  // namespace engine
