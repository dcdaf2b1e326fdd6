#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/input_field.h"

namespace game {

// Empties an input field that still shows one of its prompts, so the player types over it
// instead of after it. Only an exact match counts: a name that merely contains a prompt word
// is the player's own.
class ResetInputField : public engine::Component {
 public:
  engine::Ref<engine::InputField> inputField;
  std::vector<std::string> phrasesToClear;

  void ClearIfPhrase();
};

}  // namespace game
