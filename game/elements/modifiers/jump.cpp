/*
 * Keeps this leaf listed in the jump manager's touchingJumps for as long as it can be jumped from.
 * A contact adds it; leaving, Use or Reset removes it. The used flag separates a leaf merely left,
 * which is ready again at once, from a spent one, which waits for Reset.
 */
#include "game/elements/modifiers/jump.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "game/elements/modifiers/character_contact.h"
#include "game/player/jumpmanager.h"
#include "game/services/achievement.h"

namespace game {

void Jump::OnCollected() {
  engine::Debug::Log(std::string("used: ") + (used ? "True" : "False"));
  AddToTouching();
}

void Jump::OnTriggerExit2D(engine::Collider2D& other) {
  // A spent leaf keeps collected set, so touching it again does nothing.
  if (!IsCharacterBody(other) || used) return;
  collected = false;
  RemoveFromTouching();
}

void Jump::Use() {
  if (!used && Achievement::instance) {
    Achievement::instance->New_Item_Leaf.Trigger();
    Achievement::instance->Interactables_Collected.IncreaseValue(1);
  }
  used = true;
  // Erases this leaf's entry from touchingJumps, so a caller must not hold an iterator to it
  // across the call.
  RemoveFromTouching();
  Destroy();
}

void Jump::Reset() {
  // Without this, an entry from a contact still going on would be doubled by the next one.
  if (!used) RemoveFromTouching();
  used = false;
  Collectable::Reset();
}

void Jump::AddToTouching() {
  if (!player || !player->jumpManager) return;
  player->jumpManager->touchingJumps.emplace_back(this);
}

void Jump::RemoveFromTouching() {
  if (!player || !player->jumpManager) return;
  auto& touching = player->jumpManager->touchingJumps;
  // Like a list's Remove: the first entry only.
  auto it = std::find_if(touching.begin(), touching.end(),
                         [this](const engine::Ref<engine::Component>& c) { return c == this; });
  if (it != touching.end()) touching.erase(it);
}

}  // namespace game
