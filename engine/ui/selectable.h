#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class Graphic;

// Tints of a selectable's target graphic in each state, multiplied onto its own colour.
struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.92f, 0.92f, 0.92f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// Base of the widgets a pointer can press. It tracks hover and press and tints the target
// graphic; subclasses add what a press means. A subclass that overrides a pointer hook and
// still wants the tinting calls the base version.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };

  ColorBlock colors;
  // Defaults to the graphic on the same object when the component wakes.
  Ref<Graphic> targetGraphic;
  // Whether the d-pad and the arrow keys can walk to it. Off for a widget that a key of its own
  // presses while the interface is not being walked (a level's pause button), so that the Up key
  // of a jump never lands the focus on it.
  bool navigable = true;

  bool interactable() const { return interactableFlag; }
  void SetInteractable(bool value);
  // Interactable, and active and enabled.
  bool IsInteractable() const;
  State CurrentState() const;

  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Applies the tint of the current state to the target graphic.
  virtual void UpdateVisuals();

 private:
  bool interactableFlag = true;
  bool hovered = false;
  bool pressed = false;
};

}  // namespace engine
