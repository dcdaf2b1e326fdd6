#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/input/input.h"

namespace engine {
class Text;
}

namespace game {

// One key slot of the options page: its caption names the action and the key ("Jump key:
// Space"); pressed, it waits for the next key and binds it to the slot. Leaving the page while it
// waits lets the key through again.
class KeyBindingButton : public engine::Component {
 public:
  engine::InputAction action = engine::InputAction::Finger;
  int slot = 0;
  std::string label;  // "Jump key"
  engine::Ref<engine::Text> caption;

  void StartListening();
  bool Listening() const { return listening; }

  static void ResetStaticsForTesting() { listeningNow = nullptr; }

  static constexpr const char* kPrompt = "press a key";
  static constexpr const char* kUnbound = "none";

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Show();
  void StopListening();
  // The one slot waiting for a key: pressing another moves the wait there.
  static inline engine::Ref<KeyBindingButton> listeningNow;

  bool listening = false;
  int shownRevision = -1;
};

}  // namespace game
