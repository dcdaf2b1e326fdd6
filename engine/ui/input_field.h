#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace engine {

class Graphic;
class Text;

// A one-line text entry. A click focuses it (SDL text input starts); typed text is appended,
// Backspace removes the last character, Return or a press elsewhere ends the edit.
// `textComponent` shows the text, `placeholder` shows while the text is empty.
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IUpdateSelectedHandler {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  // Focusable and shown, but typing changes nothing.
  bool readOnly = false;
  // Characters (not bytes); 0 means no limit.
  int characterLimit = 0;
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;

  const std::string& text() const { return value; }
  // Fires onValueChanged when the text changes; cut to the character limit.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  bool isFocused() const { return focused; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnUpdateSelected(const KeyboardEventData& keys) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Assign(std::string text, bool notify);
  void UpdateLabel();

  std::string value;
  bool focused = false;
};

}  // namespace engine
