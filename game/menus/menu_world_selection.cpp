/*
 * Measures on screen how far each world lies from the middle of the view, and from that names the
 * world in the title, picks where the previous and next steps lead and eases a resting map onto
 * the nearest world. Jumps and the ease share one formula for the content position that centres a
 * child. LateUpdate decides each frame whether the map is free to ease, and Settle then moves it
 * one step.
 */
#include "game/menus/menu_world_selection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/core/save.h"
#include "game/menus/menu_states.h"

namespace game {
namespace {

engine::Vector2 Centre(const engine::Rect& r) {
  return {r.x + r.width / 2, r.y + r.height / 2};
}

engine::RectTransform* ViewOf(const engine::ScrollRect& scroll) {
  if (scroll.viewport) return scroll.viewport.get();
  return scroll.gameObject().GetComponent<engine::RectTransform>();
}

}  // namespace

void MenuWorldSelection::Awake() {
  if (!containerWorldSelection) return;
  const int worldsCleared = Save::GetInt("WorldsCleared");
  for (std::size_t i = 0; i < containerWorldSelection->childCount(); ++i) {
    engine::SceneObject& world = containerWorldSelection->GetChild(i);
    // With 2 worlds cleared, children 0, 1 and 2 are open; with none cleared the first one still
    // is.
    const bool open = static_cast<int>(i) <= worldsCleared;
    if (auto* image = world.GetComponent<engine::Image>())
      image->color = open ? engine::Color::white() : colorDisabledWorld;
    if (auto* button = world.GetComponent<engine::Button>()) button->SetInteractable(open);
  }
}

// Entries line up with child indices, so a child without a rectangle gets infinity rather than
// being left out, which would shift the ones after it.
std::vector<float> MenuWorldSelection::DistancesFromMiddle() const {
  std::vector<float> distances;
  if (!containerWorldSelection || !worldSelection) return distances;
  const engine::RectTransform* view = ViewOf(*worldSelection);
  if (!view) return distances;
  const float middle = Centre(view->ScreenRect()).x;
  for (std::size_t i = 0; i < containerWorldSelection->childCount(); ++i) {
    auto* rect = containerWorldSelection->GetChild(i).GetComponent<engine::RectTransform>();
    distances.push_back(rect ? std::abs(Centre(rect->ScreenRect()).x - middle)
                             : std::numeric_limits<float>::infinity());
  }
  return distances;
}

int MenuWorldSelection::NearestWorld() const {
  const std::vector<float> distances = DistancesFromMiddle();
  if (distances.empty()) return -1;
  return static_cast<int>(std::min_element(distances.begin(), distances.end()) - distances.begin());
}

int MenuWorldSelection::WorldNearestCentre() const {
  const std::vector<float> distances = DistancesFromMiddle();
  const int best = NearestWorld();
  if (best < 0) return -1;
  for (std::size_t i = 0; i < distances.size(); ++i) {
    // Distances of 50 and 50.005 count as a tie, since rounding can keep two equal gaps from
    // matching exactly.
    if (static_cast<int>(i) != best && std::abs(distances[i] - distances[best]) <= 0.01f) return -1;
  }
  return best;
}

void MenuWorldSelection::WorldSelectionChanged(engine::Vector2) {
  // Exactly between two worlds the title keeps the world it had.
  const int world = WorldNearestCentre();
  if (world >= 0 && worldText) worldText->text = "World " + std::to_string(world + 1);
}

engine::Vector2 MenuWorldSelection::GetSnapToPositionToBringChildIntoView(
    const engine::SceneObject& child) const {
  const engine::RectTransform* view = worldSelection ? ViewOf(*worldSelection) : nullptr;
  auto* childRect = child.GetComponent<engine::RectTransform>();
  if (!view || !childRect) return {};
  // When the view is the scroll area itself, its local position is relative to its own parent and
  // says nothing about the content, so it counts as zero.
  const engine::Vector2 viewport = &view->gameObject() == &worldSelection->gameObject()
                                       ? engine::Vector2{}
                                       : view->LocalPosition();
  // The child's offset is in the content's units; a zoomed content moves it by its scale.
  const engine::Vector3 scale =
      child.parent() ? child.parent()->transform.localScale() : engine::Vector3::one();
  const engine::Vector2 local = childRect->LocalPosition();
  // Negated because the content must move against the child's offset: at scale 0.5 and a viewport
  // at 0, a child at x 800 needs the content at -400.
  return {-(viewport.x + local.x * scale.x), -(viewport.y + local.y * scale.y)};
}

void MenuWorldSelection::GoToChild(std::size_t index) {
  if (!containerWorldSelection || !worldSelection || !worldSelection->content) return;
  if (index >= containerWorldSelection->childCount()) return;
  const engine::Vector2 at =
      GetSnapToPositionToBringChildIntoView(containerWorldSelection->GetChild(index));
  // Stopped before the jump, so a leftover glide does not carry the map off the chosen world.
  worldSelection->StopMovement();
  worldSelection->content->SetLocalPosition(at);
}

void MenuWorldSelection::GoToFirstLevel() {
  GoToChild(0);
}

void MenuWorldSelection::GoToLastLevel() {
  if (containerWorldSelection && containerWorldSelection->childCount() > 0) {
    GoToChild(containerWorldSelection->childCount() - 1);
  }
}

void MenuWorldSelection::GoToPreviousWorld() {
  // NearestWorld settles a tie on the first world, so the step works even halfway between two,
  // where WorldNearestCentre gives -1.
  if (const int current = NearestWorld(); current > 0) GoToChild(current - 1);
}

void MenuWorldSelection::GoToNextWorld() {
  // On the last world current + 1 equals the child count, which GoToChild ignores.
  if (const int current = NearestWorld(); current >= 0) GoToChild(current + 1);
}

void MenuWorldSelection::LateUpdate() {
  engine::ScrollRect* map = worldSelection.get();
  if (!map || !map->content || !map->isActiveAndEnabled()) return;
  const float dt = engine::Time::unscaledDeltaTime();
  // Moved since this chooser last placed it: by a wheel, or by the map's own glide.
  const bool moved = std::abs(map->content->LocalPosition().x - lastX) > 0.01f;
  // A drag, a fast glide or a foreign move in the middle of an ease takes the map over: the ease
  // is dropped along with its speed, and the wait for rest starts again.
  if (map->isDragging() || std::abs(map->velocity.x) > kSettleSpeed || (moved && settling)) {
    settling = false;
    stillFor = 0;
    settleVelocity = engine::Vector3::zero();
  } else {
    stillFor = moved ? 0 : stillFor + dt;
    // A glide that has slowed to kSettleSpeed is taken over at once; a map without speed, as after
    // a wheel step, must first lie still for kRestSeconds.
    if (map->velocity.x != 0 || stillFor >= kRestSeconds) settling = true;
    if (settling) settling = Settle(dt);
  }
  // Read after Settle, so that the ease's own step does not look like a foreign move in the next
  // frame.
  lastX = map->content->LocalPosition().x;
}

bool MenuWorldSelection::Settle(float dt) {
  const int nearest = NearestWorld();
  // Past this check both references are known to be set, as DistancesFromMiddle is empty without
  // them; the content was checked by LateUpdate.
  if (nearest < 0) return false;
  engine::ScrollRect& map = *worldSelection;
  map.StopMovement();
  const engine::Vector2 at = map.content->LocalPosition();
  const float target =
      GetSnapToPositionToBringChildIntoView(containerWorldSelection->GetChild(nearest)).x;
  // With no time elapsed nothing moves, but a map off its target still reports that it has to go
  // on.
  if (at.x == target || dt <= 0) return at.x != target;
  const engine::Vector3 eased =
      SmoothDamp({at.x, 0, 0}, {target, 0, 0}, settleVelocity, kSettleSeconds,
                 std::numeric_limits<float>::infinity(), dt);
  // The last fraction of a unit would take many frames for nothing anyone could see.
  const float x = std::abs(eased.x - target) < 0.5f ? target : eased.x;
  map.content->SetLocalPosition({x, at.y});
  return x != target;
}

}  // namespace game
