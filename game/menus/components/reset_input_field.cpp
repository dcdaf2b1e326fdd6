/*
 * Compares the field's whole text, case included, with each listed phrase and empties it on a
 * match.
 */
#include "game/menus/components/reset_input_field.h"

#include <algorithm>

namespace game {

void ResetInputField::ClearIfPhrase() {
  if (!inputField) return;
  const std::string& text = inputField->text();
  if (std::find(phrasesToClear.begin(), phrasesToClear.end(), text) != phrasesToClear.end()) {
    inputField->SetText("");
  }
}

}  // namespace game
