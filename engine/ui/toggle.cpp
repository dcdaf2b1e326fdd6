/*
 * Switches a toggle on or off, and keeps a group's toggles exclusive. Clicks and both setters pass
 * through Set, which may refuse the change, then stores it, lets the group turn the others off,
 * updates the checkmark and fires the event. A group knows only toggles that registered.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/ui/graphic.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
  Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
  if (value == on) return;
  ToggleGroup* g = group.get();
  // The last toggle of a group that must keep one on stays on.
  if (!value && g && !g->allowSwitchOff && isActiveAndEnabled()) {
    // With A on and B off, turning A off is refused; the state, checkmark and event stay
    // untouched.
    bool anotherOn = false;
    for (const auto& t : g->toggles) anotherOn |= t.get() && t.get() != this && t->on;
    if (!anotherOn) return;
  }
  on = value;
  if (on && g) g->NotifyToggleOn(*this);
  UpdateCheckmark();
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
  if (IsInteractable()) SetIsOn(!on);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (group) group->Register(*this);
  UpdateCheckmark();
}

void Toggle::Start() {
  if (group) group->Register(*this);
}

void Toggle::UpdateCheckmark() {
  if (Graphic* mark = graphic.get()) mark->SetEnabled(on);
}

void ToggleGroup::Register(Toggle& toggle) {
  // Dropping dead references and skipping known toggles lets OnEnable, Start and NotifyToggleOn
  // all register the same toggle.
  std::erase_if(toggles, [](const Ref<Toggle>& t) { return !t; });
  if (std::find(toggles.begin(), toggles.end(), &toggle) == toggles.end())
    toggles.push_back(&toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
  Register(toggle);
  for (const auto& t : toggles) {
    Toggle* other = t.get();
    if (other && other != &toggle && other->on) {
      other->on = false;
      other->UpdateCheckmark();
      // Listeners of the others are told even when SetIsOnWithoutNotify caused the switch.
      other->onValueChanged.Invoke(false);
    }
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles.begin(), toggles.end(),
                     [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

}  // namespace engine
