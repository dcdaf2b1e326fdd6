#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace game {

// The feedback form: sends what the player typed, with a description of the device and a
// picture of the screen, to the game's operators. Three reports a run at most; one that could
// not be sent does not count.
class SendUserFeedback : public engine::Component {
 public:
  static inline int count = 0;
  static constexpr int limit = 3;
  static void ResetStaticsForTesting() { count = 0; }

  std::string textSending = "sending...";
  std::string textThanks = "Sent. Thanks!";
  engine::Ref<engine::InputField> inputField;
  engine::Ref<engine::Text> errorText;
  bool sending = false;
  bool metdataAdded = false;

  // Bound to the form's send button.
  void SendFeedback();

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetError(const std::string& text);
  void Sent(bool success, const std::string& keptAt);
  std::string message;
};

}  // namespace game
