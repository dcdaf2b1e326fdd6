/*
 * Mirrors the disc's current sector onto the panels. Start shows the matching panel without an
 * animation; each later change switches panels and then fires the trigger.
 */
#include "game/menus/selectionchanger.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "game/shop/shop_rotating_disc.h"

namespace game {

void Selectionchanger::Start() {
  if (!selectionDisc) return;
  ShowArea(selectionDisc->CurrentArea);
  engine::Ref<Selectionchanger> self(*this);
  subscription = selectionDisc->AreaChanged.Subscribe([self] {
    if (self) self->OnAreaChanged();
  });
}

void Selectionchanger::OnDestroy() {
  if (selectionDisc && subscription) selectionDisc->AreaChanged.Unsubscribe(subscription);
}

void Selectionchanger::ShowArea(int area) {
  for (std::size_t i = 0; i < Panels.size(); ++i) {
    // Sectors count from 1: area 3 shows Panels[2], and an area without a panel hides them all.
    if (Panels[i]) Panels[i]->SetActive(static_cast<int>(i) + 1 == area);
  }
}

void Selectionchanger::OnAreaChanged() {
  if (!selectionDisc) return;
  ShowArea(selectionDisc->CurrentArea);
  if (animator) animator->SetTrigger(selectionDisc->direction ? "up" : "down");
}

}  // namespace game
