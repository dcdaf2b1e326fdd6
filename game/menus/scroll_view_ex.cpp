/*
 * Decides at the start of a drag who gets it: this scroll area or, when the drag runs mostly along
 * an axis the area does not scroll, the handlers on its ancestors. The choice is kept in
 * routeToParent until OnEndDrag, so one gesture is not split between the two.
 */
#include "game/menus/scroll_view_ex.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/execute_events.h"

namespace game {
namespace {

// Every handler of `Handler` on every ancestor of `self`, nearest first.
template <class Handler, class Call>
void ToAncestors(engine::SceneObject& self, Call&& call) {
  for (engine::SceneObject* o = self.parent(); o; o = o->parent())
    engine::ExecuteEvents::Execute<Handler>(o, call);
}

}  // namespace

void ScrollViewEx::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
  // The direction is not judged until OnBeginDrag, so the ancestors and this area are both
  // prepared.
  ToAncestors<engine::IInitializePotentialDragHandler>(
      gameObject(),
      [&](engine::IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(eventData); });
  engine::ScrollRect::OnInitializePotentialDrag(eventData);
}

void ScrollViewEx::OnBeginDrag(engine::PointerEventData& eventData) {
  const engine::Vector2 d = eventData.delta;
  const bool mostlySideways = std::fabs(d.x) > std::fabs(d.y);
  const bool mostlyUpright = std::fabs(d.x) < std::fabs(d.y);
  // A list that scrolls only vertically keeps a delta of (3, 8) and passes on (8, 3); an exact
  // diagonal stays here.
  routeToParent = (!horizontal && mostlySideways) || (!vertical && mostlyUpright);
  if (!routeToParent) {
    engine::ScrollRect::OnBeginDrag(eventData);
    return;
  }
  ToAncestors<engine::IBeginDragHandler>(
      gameObject(), [&](engine::IBeginDragHandler& h) { h.OnBeginDrag(eventData); });
}

void ScrollViewEx::OnDrag(engine::PointerEventData& eventData) {
  if (!routeToParent) {
    engine::ScrollRect::OnDrag(eventData);
    return;
  }
  ToAncestors<engine::IDragHandler>(gameObject(),
                                    [&](engine::IDragHandler& h) { h.OnDrag(eventData); });
}

void ScrollViewEx::OnEndDrag(engine::PointerEventData& eventData) {
  if (routeToParent) {
    ToAncestors<engine::IEndDragHandler>(
        gameObject(), [&](engine::IEndDragHandler& h) { h.OnEndDrag(eventData); });
  } else {
    engine::ScrollRect::OnEndDrag(eventData);
  }
  routeToParent = false;
}

}  // namespace game
