/*
 * Subscribes to the toggle on waking, forwards each value to its list and unsubscribes on
 * destruction.
 */
#include "game/menus/components/toggle_event.h"

namespace game {

void ToggleEvent::Awake() {
  if (!toggle) return;
  token = toggle->onValueChanged.Subscribe([this](bool value) { OnValueChanged(value); });
}

void ToggleEvent::OnDestroy() {
  // A token of 0 means nothing is subscribed.
  if (toggle && token != 0) toggle->onValueChanged.Unsubscribe(token);
  token = 0;
}

void ToggleEvent::OnValueChanged(bool value) {
  if (value) {
    onSetTrue.Invoke();
  } else {
    onSetFalse.Invoke();
  }
}

}  // namespace game
