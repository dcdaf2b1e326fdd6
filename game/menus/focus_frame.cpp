/*
 * Keeps one frame object attached to whatever widget has the focus. Each LateUpdate reads the
 * event system's focus, hides the frame when there is none, and otherwise builds it if needed,
 * moves it under the focused widget and shows it.
 */
#include "game/menus/focus_frame.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/scenes/ui_kit.h"

namespace game {

engine::SceneObject* FocusFrame::Shown() const {
  return frame && frame->activeInHierarchy() ? frame.get() : nullptr;
}

void FocusFrame::LateUpdate() {
  const engine::EventSystem* events = engine::EventSystem::Current();
  engine::Selectable* target = events ? events->focusedSelectable() : nullptr;
  if (!target) {
    if (frame) frame->SetActive(false);
    return;
  }
  // The frame is a child of the widget and is destroyed with it, which empties the reference and
  // leads to a new one here.
  if (!frame) frame = Build();
  // A frame just built hangs under no widget yet, so its parent is compared as well as the
  // remembered target.
  if (around.get() != target || frame->parent() != &target->gameObject()) {
    frame->SetParent(&target->gameObject(), false);
    around = target;
  }
  frame->SetActive(true);
}

engine::SceneObject& FocusFrame::Build() {
  engine::SceneObject& root = engine::SceneObject::Create("FocusFrame");
  // The negative inset makes the frame 14 units larger than the widget on each side.
  root.AddComponent<engine::RectTransform>().Stretch(-kOutside);
  struct Corner {
    const char* name;
    engine::Vector2 anchor;
  };
  // Anchors run from 0 to 1, left to right and bottom to top, so "tl" is {0, 1}; the short name
  // also picks the picture, here "focus_corner_tl".
  for (const Corner& c :
       {Corner{"tl", {0, 1}}, Corner{"tr", {1, 1}}, Corner{"bl", {0, 0}}, Corner{"br", {1, 0}}}) {
    engine::SceneObject& corner =
        engine::SceneObject::Create(std::string("Corner_") + c.name, &root);
    corner.AddComponent<engine::RectTransform>().SetAnchors(c.anchor, {kCornerSide, kCornerSide});
    engine::Image& image = ui_kit::Picture(corner, std::string("focus_corner_") + c.name);
    // The corners stand over neighbours' edges; a tap there is still the neighbour's.
    image.raycastTarget = false;
  }
  return root;
}

}  // namespace game
