#pragma once

#include <string_view>

#include "engine/ui/pointer_event_data.h"

namespace engine {

// Components implement the handlers they care about; the event system calls them on the
// object that the pointer hits, or on its nearest ancestor that implements the handler. A
// game component can implement a handler and pass the event on to another component.

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  // Sent to the object that took the pointer down, wherever the pointer is released.
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  // Released over the object that took the down, with no drag in between.
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  // Right after the pointer went down on an object that could be dragged.
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  // Once, when the pointer has moved beyond the drag threshold while held.
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& eventData) = 0;
};

// Keyboard focus: the input field that is being edited.
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};

class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

// Typed text and editing keys of one frame, sent to the selected object.
struct KeyboardEventData {
  std::string_view typedText;
  bool backspace = false;
  bool submit = false;  // Return
};

class IUpdateSelectedHandler {
 public:
  virtual ~IUpdateSelectedHandler() = default;
  virtual void OnUpdateSelected(const KeyboardEventData& keys) = 0;
};

}  // namespace engine
