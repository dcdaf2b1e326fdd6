/*
 * Lets a button capture the next key and bind it to its slot. StartListening begins the capture in
 * the input system, Update polls for the result, and Show rewrites the caption whenever the
 * bindings' revision differs from the one last shown.
 */
#include "game/menus/key_binding_button.h"

#include "engine/input/input_system.h"
#include "engine/ui/text.h"
#include "game/core/key_bindings.h"

namespace game {

void KeyBindingButton::StartListening() {
  engine::InputSystem* input = engine::InputSystem::Find();
  if (!input) return;
  // Without this the earlier slot would go on polling and could take the key; its caption returns
  // to its binding at its next Update.
  if (listeningNow && listeningNow.get() != this) listeningNow->StopListening();
  listeningNow = engine::Ref<KeyBindingButton>(*this);
  input->CaptureNextKey();
  listening = true;
  if (caption) caption->text = label + ": " + kPrompt;
}

void KeyBindingButton::Update() {
  if (listening) {
    engine::InputSystem* input = engine::InputSystem::Find();
    if (!input) {
      listening = false;
    } else if (auto key = input->CapturedKey()) {
      StopListening();
      KeyBindings::Bind(action, slot, *key);
    } else if (!input->Capturing()) {
      listening = false;  // let go elsewhere
    } else {
      return;
    }
    // Forces Show below to replace the prompt even when the bindings did not change.
    shownRevision = -1;
  }
  if (shownRevision != KeyBindings::Revision()) Show();
}

// Cancels the capture only if this slot was the one waiting, so hiding another slot leaves it
// running.
void KeyBindingButton::OnDisable() {
  if (!listening) return;
  StopListening();
  if (engine::InputSystem* input = engine::InputSystem::Find()) input->CancelCapture();
}

void KeyBindingButton::StopListening() {
  listening = false;
  shownRevision = -1;
  if (listeningNow.get() == this) listeningNow = nullptr;
}

void KeyBindingButton::Show() {
  shownRevision = KeyBindings::Revision();
  if (!caption) return;
  const auto keys = KeyBindings::Keys(action);
  // A slot beyond the action's list counts as key 0, which is shown as unbound.
  const int key = slot < static_cast<int>(keys.size()) ? keys[slot] : 0;
  caption->text = label + ": " + (key ? engine::InputSystem::KeyName(key) : kUnbound);
}

}  // namespace game
