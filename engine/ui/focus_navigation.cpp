/*
 * Moves a visible focus between buttons and toggles by direction steps and presses the focused one
 * on submit. Each Process call first yields to pointer activity, then replaces a focus that can no
 * longer be reached, then takes the step, then submits. Candidates are gathered afresh from the
 * enabled canvases whenever a step or a replacement needs them, and each must pass a raycast, so a
 * widget covered by something else is left out. Focusing a widget also scrolls it into view.
 */
#include "engine/ui/focus_navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"

namespace engine {

namespace {

Vector2 Centre(const Rect& r) {
  return {r.x + r.width / 2, r.y + r.height / 2};
}

Vector2 Direction(NavigationStep step) {
  switch (step) {
    case NavigationStep::Up:
      // Screen rectangles have y growing upwards, so up is positive.
      return {0, 1};
    case NavigationStep::Down:
      return {0, -1};
    case NavigationStep::Left:
      return {-1, 0};
    case NavigationStep::Right:
      return {1, 0};
    default:
      // No direction makes every `along` in Target 0, so nothing is chosen.
      return {};
  }
}

Rect ScreenRectOf(const Component& c) {
  const auto* rect = c.GetComponent<RectTransform>();
  return rect ? rect->ScreenRect() : Rect{};
}

bool Within(const SceneObject* object, const SceneObject& ancestor) {
  for (; object; object = object->parent()) {
    if (object == &ancestor) return true;
  }
  return false;
}

// The rectangle a scroll area shows its content through.
Rect ViewOf(const ScrollRect& scroll) {
  return scroll.viewport ? scroll.viewport->ScreenRect() : ScreenRectOf(scroll);
}

}  // namespace

// Returns the index of the best target lying ahead, or -1; on equal scores the earlier one stays.
int FocusNavigation::Target(const Rect& from, NavigationStep step,
                            const std::vector<Rect>& targets) {
  const Vector2 direction = Direction(step);
  const Vector2 origin = Centre(from);
  int best = -1;
  float bestScore = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const Vector2 offset = Centre(targets[i]) - origin;
    const float along = Vector2::Dot(offset, direction);
    // A pixel's slack, so that a neighbour on the same line never counts as lying ahead.
    if (along < 1) continue;
    const float sideways = std::abs(offset.x * direction.y - offset.y * direction.x);
    // Sideways distance counts double, so a step prefers what lies straight ahead. Going right, a
    // target at offset (100, 0) scores 100 and beats the closer one at (60, 30), which scores 60 +
    // 2 * 30 = 120.
    const float score = along + 2 * sideways;
    if (score < bestScore) {
      bestScore = score;
      best = static_cast<int>(i);
    }
  }
  return best;
}

bool FocusNavigation::Reachable(const EventSystem& events, const Selectable& selectable) {
  if (!selectable.IsInteractable()) return false;
  // Only the two types that Press knows how to press can take the focus.
  if (!dynamic_cast<const Button*>(&selectable) && !dynamic_cast<const Toggle*>(&selectable)) {
    return false;
  }
  const Rect rect = ScreenRectOf(selectable);
  Vector2 point = Centre(rect);
  // One scrolled out of its area's view is reached at the edge of the view it would scroll into.
  const ScrollRect* scroll = selectable.gameObject().GetComponentInParent<ScrollRect>();
  bool clamped = false;
  if (scroll) {
    const Rect view = ViewOf(*scroll);
    // One pixel inside the view's edges: in a view from 0 to 200, a centre at 350 is tested at
    // 199.
    const Vector2 inside{std::clamp(point.x, view.x + 1, view.x + view.width - 1),
                         std::clamp(point.y, view.y + 1, view.y + view.height - 1)};
    clamped = inside != point;
    point = inside;
  }
  // Raycasts do not stop at the screen's edge; a page slid off to the side is out of reach.
  const Vector2 screen = events.source().ScreenSize();
  if (point.x < 0 || point.y < 0 || point.x >= screen.x || point.y >= screen.y) return false;
  const SceneObject* hit = events.RaycastAll(point);
  // A clamped point need not lie on the widget itself, so there any hit inside the scroll area
  // counts; it still fails when something outside the area covers it. `clamped` is set only when
  // `scroll` exists.
  return Within(hit, selectable.gameObject()) || (clamped && Within(hit, scroll->gameObject()));
}

std::vector<Selectable*> FocusNavigation::ReachableSelectables(const EventSystem& events) {
  std::vector<Selectable*> found;
  std::set<const Selectable*> seen;  // a canvas inside another lists its widgets twice
  for (Canvas* canvas : Canvas::ByPointerPriority()) {
    for (Selectable* s : canvas->gameObject().GetComponentsInChildren<Selectable>()) {
      // Marked as seen before the reachability test, so a widget listed twice costs one raycast,
      // even if it fails.
      if (s->navigable && seen.insert(s).second && Reachable(events, *s)) found.push_back(s);
    }
  }
  return found;
}

void FocusNavigation::Process(const EventSystem& events, NavigationStep step, bool submit,
                              bool pointerActive) {
  tookPress = false;
  if (pointerActive) {
    // Only hides the focus. The next step then starts from the middle of the screen, not from the
    // hidden widget.
    shown = false;
    return;
  }
  // While the focus is hidden, submit alone does nothing; a step has to show it first.
  if (!shown && step == NavigationStep::None) return;
  if (shown && !(focus && Reachable(events, *focus))) {
    // The focused widget vanished, was covered or stopped being interactable: the one nearest its
    // last place takes over, and a step in this frame continues from there.
    FocusNearest(events, lastCentre);
    if (!shown) return;
  }
  if (step != NavigationStep::None) {
    // The first step goes from the middle of the screen.
    const Vector2 middle = events.source().ScreenSize() / 2;
    const Rect from = shown ? ScreenRectOf(*focus) : Rect{middle.x, middle.y, 0, 0};
    const std::vector<Selectable*> candidates = ReachableSelectables(events);
    std::vector<Rect> rects;
    for (Selectable* s : candidates) rects.push_back(ScreenRectOf(*s));
    if (const int next = Target(from, step, rects); next >= 0) {
      // When nothing lies ahead, a focus already shown stays where it is, while a first step falls
      // back to the widget nearest the middle.
      Focus(*candidates[static_cast<std::size_t>(next)]);
    } else if (!shown) {
      FocusNearest(events, middle);
    }
  }
  // Refreshed on each pass that gets here, so that a place to search from remains once the widget
  // is gone.
  if (focus) lastCentre = Centre(ScreenRectOf(*focus));
  if (submit && shown && focus) {
    // Set before the press, so code run by the click can already tell that the interface took it.
    tookPress = true;
    Press(*focus);
  }
}

Selectable* FocusNavigation::Focused() const {
  return shown ? focus.get() : nullptr;
}

void FocusNavigation::FocusNearest(const EventSystem& events, Vector2 point) {
  Selectable* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (Selectable* s : ReachableSelectables(events)) {
    const float d = (Centre(ScreenRectOf(*s)) - point).sqrMagnitude();
    if (d < bestDistance) {
      bestDistance = d;
      best = s;
    }
  }
  if (best) {
    Focus(*best);
  } else {
    // With nothing reachable the focus is hidden, which Process checks before it goes on.
    shown = false;
  }
}

void FocusNavigation::Focus(Selectable& selectable) {
  focus = selectable;
  shown = true;
  ScrollIntoView(selectable);
}

// Moves a scroll area's content just far enough that the widget shows whole in its view.
void FocusNavigation::ScrollIntoView(Selectable& selectable) {
  auto* scroll = selectable.gameObject().GetComponentInParent<ScrollRect>();
  if (!scroll || !scroll->content) return;
  const Rect view = ViewOf(*scroll);
  const Rect content = scroll->content->ScreenRect();
  const Rect item = ScreenRectOf(selectable);
  // How far the item lies past the view's edges, per axis (0 when inside).
  const auto past = [](float low, float high, float viewLow, float viewHigh) {
    // An item larger than the view that sticks out at both ends is aligned to its high edge.
    if (high > viewHigh) return high - viewHigh;
    if (low < viewLow) return low - viewLow;
    return 0.0f;
  };
  Vector2 position = scroll->normalizedPosition();
  // The normalized position runs from 0 to 1 over this spare length. With content 1000 high in a
  // view of 400, an item 60 past the top moves it by 60 / 600 = 0.1. Without spare length there is
  // nothing to scroll, and the division is skipped.
  const float spareX = content.width - view.width, spareY = content.height - view.height;
  if (scroll->horizontal && spareX > 0) {
    position.x += past(item.x, item.x + item.width, view.x, view.x + view.width) / spareX;
  }
  if (scroll->vertical && spareY > 0) {
    position.y += past(item.y, item.y + item.height, view.y, view.y + view.height) / spareY;
  }
  position = {std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, 0.0f, 1.0f)};
  scroll->StopMovement();
  scroll->SetNormalizedPosition(position);
}

// Presses as a tap would: a button clicks, a switch flips.
void FocusNavigation::Press(Selectable& selectable) {
  if (auto* button = dynamic_cast<Button*>(&selectable)) {
    button->Press();
  } else if (auto* toggle = dynamic_cast<Toggle*>(&selectable);
             toggle && toggle->IsInteractable()) {
    toggle->SetIsOn(!toggle->isOn());
  }
}

}  // namespace engine
