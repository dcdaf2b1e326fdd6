/*
 * Keeps a UTF-8 string edited at its end and mirrors it into the label and placeholder. Selection
 * drives the focus: clicks and calls go through the current EventSystem when there is one, and
 * OnSelect and OnDeselect then switch SDL text input. While focused, OnUpdateSelected applies each
 * frame's keys through SetText, so typing meets the same limit and notification as code does.
 */
#include "engine/ui/input_field.h"

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t CountCharacters(const std::string& s) {
  std::size_t n = 0;
  for (char c : s) n += IsContinuation(c) ? 0 : 1;
  return n;
}

// Cuts to `limit` characters without splitting a UTF-8 sequence.
std::string Truncate(std::string s, int limit) {
  if (limit <= 0) return s;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (IsContinuation(s[i])) continue;
    // Stops at the lead byte of the first character too many: "héllo" cut to 3 returns the 4 bytes
    // of "hél".
    if (chars++ == static_cast<std::size_t>(limit)) return s.substr(0, i);
  }
  return s;
}

// Drops the trailing continuation bytes, then the lead byte they belong to.
void EraseLastCharacter(std::string& s) {
  while (!s.empty() && IsContinuation(s.back())) s.pop_back();
  if (!s.empty()) s.pop_back();
}

}  // namespace

void InputField::SetText(std::string text) {
  Assign(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
  Assign(std::move(text), false);
}

void InputField::Assign(std::string text, bool notify) {
  text = Truncate(std::move(text), characterLimit);
  // Compared after the cut, so text that differs only beyond the limit fires nothing.
  if (text == value) return;
  value = std::move(text);
  UpdateLabel();
  if (notify) onValueChanged.Invoke(value);
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  if (EventSystem* events = EventSystem::Current()) {
    events->SetSelectedGameObject(&gameObject());
  } else {
    OnSelect();
  }
}

void InputField::DeactivateInputField() {
  EventSystem* events = EventSystem::Current();
  if (events && events->selectedGameObject() == &gameObject()) {
    events->SetSelectedGameObject(nullptr);
  } else {
    OnDeselect();
  }
}

void InputField::OnPointerClick(PointerEventData& /*eventData*/) {
  ActivateInputField();
}

void InputField::OnSelect() {
  if (focused) return;
  focused = true;
  if (!readOnly) SDL_StartTextInput();
}

void InputField::OnDeselect() {
  // Makes a repeated call harmless: onEndEdit fires once per edit.
  if (!focused) return;
  focused = false;
  if (!readOnly) SDL_StopTextInput();
  onEndEdit.Invoke(value);
}

void InputField::OnUpdateSelected(const KeyboardEventData& keys) {
  if (!focused) return;
  if (!readOnly) {
    std::string next = value;
    // Backspace goes first, so a full field can lose a character and take a new one in the same
    // frame.
    if (keys.backspace) EraseLastCharacter(next);
    if (characterLimit <= 0 || CountCharacters(next) < static_cast<std::size_t>(characterLimit)) {
      next += keys.typedText;
    }
    SetText(std::move(next));
  }
  // Comes after the text is applied, so onEndEdit includes what was typed in this frame.
  if (keys.submit) DeactivateInputField();
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::UpdateLabel() {
  if (Text* label = textComponent.get()) label->text = value;
  if (Graphic* hint = placeholder.get()) hint->SetEnabled(value.empty());
}

}  // namespace engine
