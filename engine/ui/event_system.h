#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/pointer_source.h"

namespace engine {

class SceneObject;

// Routes the pointers to the interface once per frame, at the start of the frame (add it after
// the input system so it reads this frame's input): hover enter/exit, down, up, click,
// potential drag, begin drag, drag, end drag, wheel scroll, and typed keys to the focused
// input field. Components handle events through the handler interfaces; a press that turns
// into a drag never clicks.
class EventSystem : public EngineSystem {
 public:
  explicit EventSystem(std::unique_ptr<IPointerSource> source_);
  ~EventSystem() override;

  // The event system of the current engine, or nullptr.
  static EventSystem* Current();

  // Reference pixels (2560 x 1440) a held pointer must travel before a drag begins; scaled to
  // the screen's height so a drag is the same physical gesture on every screen.
  float dragThreshold = 10;

  void BeginFrame() override { Process(); }
  // One routing pass; BeginFrame calls it.
  void Process();

  // Whether the primary pointer (the first finger, else the mouse) is over a raycast-target
  // graphic. A press held by the keyboard (Space, Up) is never over the interface, unless it is
  // a gamepad's south button that pressed the focused widget.
  bool IsPointerOverGameObject() const;
  bool IsPointerOverGameObject(int pointerId) const;
  // The object of the topmost raycast-target graphic under a screen point, or nullptr.
  SceneObject* RaycastAll(Vector2 screenPoint) const;
  const PointerEventData* PointerData(int pointerId) const;

  // The widget the d-pad or the arrow keys walked to, while its focus shows (see
  // FocusNavigation); what draws the focus reads it every frame.
  Selectable* focusedSelectable() const { return navigation.Focused(); }

  SceneObject* selectedGameObject() const { return selected.get(); }
  // Moves keyboard focus (deselecting the previous object) without a pointer.
  void SetSelectedGameObject(SceneObject* object);
  IPointerSource& source() const { return *pointerSource; }

 private:
  struct PointerState {
    PointerEventData data;
    Ref<SceneObject> over;  // what the last raycast hit
  };
  void ProcessPointer(const PointerSample& sample);
  void ProcessPress(PointerEventData& data, SceneObject* hit);
  void ProcessRelease(PointerEventData& data, SceneObject* hit);
  void ProcessDrag(PointerEventData& data);
  void ProcessKeys();
  void HandleEnterExit(PointerEventData& data, SceneObject* target);
  void DeselectIfSelectionChanged(SceneObject* hit);
  float DragThresholdPixels() const;

  std::unique_ptr<IPointerSource> pointerSource;
  std::vector<PointerSample> samples;  // this frame's; kept to reuse its storage
  std::map<int, PointerState> pointers;
  Ref<SceneObject> selected;
  FocusNavigation navigation;
  bool pointerActive = false;  // a pointer moved or pressed in this frame
  Vector2 screenSize{2560, 1440};
  bool keyboardHold = false;
};

}  // namespace engine
