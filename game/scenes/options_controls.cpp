/*
 * Builds two parts of the options list, the key rows and the accessibility switches, out of the
 * makers in OptionRowKit, so looks and heights come from the caller. Both functions count rows
 * upwards from `first` and return how many they used, which lets the caller start the next part
 * right after. No setting is kept here: changes go straight to KeyBindingButton, KeyBindings or
 * Accessibility.
 */
#include "game/scenes/options_controls.h"

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/accessibility.h"
#include "game/core/key_bindings.h"
#include "game/menus/key_binding_button.h"
#include "game/menus/v_button.h"

namespace game {

namespace {

struct Slot {
  engine::InputAction action;
  int slot;
  const char* name;
  const char* label;
};

// One button per entry, in this order. The heading, these four and the reset button make the 6 of
// kKeyRows, so a new entry must raise that constant too.
constexpr Slot kSlots[] = {
    {engine::InputAction::Finger, 0, "JumpKey", "Jump key"},
    {engine::InputAction::Finger, 1, "SecondJumpKey", "Second jump key"},
    {engine::InputAction::Back, 0, "BackKey", "Back key"},
    {engine::InputAction::Pause, 0, "PauseKey", "Pause key"},
};

}  // namespace

int BuildKeyRows(int first, const OptionRowKit& kit) {
  int at = first;
  kit.heading("KeysHeading", kit.top(at++), "Keys");
  for (const Slot& slot : kSlots) {
    VButton& button = kit.button(slot.name, kit.top(at++), "", slot.label, nullptr);
    auto& binding = button.gameObject().AddComponent<KeyBindingButton>();
    binding.action = slot.action;
    binding.slot = slot.slot;
    binding.label = slot.label;
    // A button without a "Caption" child still gets its binding; only binding.caption stays unset.
    if (engine::SceneObject* caption = button.gameObject().FindChild("Caption")) {
      binding.caption = caption->GetComponent<engine::Text>();
    }
    engine::Ref<KeyBindingButton> self(binding);
    button.onClick.Subscribe([self] {
      if (self) self->StartListening();
    });
  }
  kit.button("ResetKeys", kit.top(at++), "icon_retry", "Reset keys",
             [] { KeyBindings::ResetToDefaults(); });
  return at - first;
}

int BuildAccessibilityRows(int first, const OptionRowKit& kit) {
  int at = first;
  kit.heading("AccessibilityHeading", kit.top(at++), "Accessibility");
  engine::Toggle& motion = kit.toggle("ReducedMotion", kit.top(at++), "", "Reduced motion");
  // The stored setting is shown without notifying and before the handler is attached, so opening
  // the page does not write the setting back.
  motion.SetIsOnWithoutNotify(Accessibility::ReducedMotion());
  motion.onValueChanged.Subscribe([](bool on) { Accessibility::SetReducedMotion(on); });
  engine::Toggle& contrast =
      kit.toggle("HighContrastHazards", kit.top(at++), "", "Outlined hazards");
  contrast.SetIsOnWithoutNotify(Accessibility::HighContrastHazards());
  contrast.onValueChanged.Subscribe([](bool on) { Accessibility::SetHighContrastHazards(on); });
  engine::Toggle& text = kit.toggle("LargeText", kit.top(at++), "", "Larger text");
  text.SetIsOnWithoutNotify(Accessibility::LargeText());
  text.onValueChanged.Subscribe([](bool on) { Accessibility::SetLargeText(on); });
  return at - first;
}

}  // namespace game
