#include "game/menus/menu_world_selection.h"

#include <cmath>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/core/save.h"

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
    const bool open = static_cast<int>(i) <= worldsCleared;
    if (auto* image = world.GetComponent<engine::Image>())
      image->color = open ? engine::Color::white() : colorDisabledWorld;
    if (auto* button = world.GetComponent<engine::Button>()) button->SetInteractable(open);
  }
}

int MenuWorldSelection::WorldNearestCentre() const {
  if (!containerWorldSelection || !worldSelection) return -1;
  const engine::RectTransform* view = ViewOf(*worldSelection);
  if (!view) return -1;
  const float middle = Centre(view->ScreenRect()).x;
  int best = -1;
  float bestDistance = 0;
  bool tie = false;
  for (std::size_t i = 0; i < containerWorldSelection->childCount(); ++i) {
    auto* rect = containerWorldSelection->GetChild(i).GetComponent<engine::RectTransform>();
    if (!rect) continue;
    const float distance = std::abs(Centre(rect->ScreenRect()).x - middle);
    if (best < 0 || distance < bestDistance - 0.01f) {
      best = static_cast<int>(i);
      bestDistance = distance;
      tie = false;
    } else if (std::abs(distance - bestDistance) <= 0.01f) {
      tie = true;
    }
  }
  return tie ? -1 : best;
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
  const engine::Vector2 viewport = &view->gameObject() == &worldSelection->gameObject()
                                       ? engine::Vector2{}
                                       : view->LocalPosition();
  // The child's offset is in the content's units; a zoomed content moves it by its scale.
  const engine::Vector3 scale =
      child.parent() ? child.parent()->transform.localScale() : engine::Vector3::one();
  const engine::Vector2 local = childRect->LocalPosition();
  return {-(viewport.x + local.x * scale.x), -(viewport.y + local.y * scale.y)};
}

void MenuWorldSelection::GoToChild(std::size_t index) {
  if (!containerWorldSelection || !worldSelection || !worldSelection->content) return;
  if (index >= containerWorldSelection->childCount()) return;
  const engine::Vector2 at =
      GetSnapToPositionToBringChildIntoView(containerWorldSelection->GetChild(index));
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

}  // namespace game
