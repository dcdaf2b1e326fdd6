#include "game/elements/modifiers/collectable.h"

#include "engine/core/scene_object.h"
#include "game/elements/modifiers/character_contact.h"

namespace game {

void Collectable::OnTriggerEnter2D(engine::Collider2D& other) {
  if (collected || !IsCharacterBody(other)) return;
  collected = true;
  if (!player) player = other.gameObject().parent()->GetComponent<Player>();
  OnCollected();
}

void Collectable::Reset() {
  collected = false;
  gameObject().SetActive(true);
}

void Collectable::Destroy() { DestroyLater(-1); }

void Collectable::DestroyLater(float time) {
  engine::Component* ghost = player ? player->playerGhost.get() : nullptr;
  if (auto* keeper = dynamic_cast<ICollectableKeeper*>(ghost)) {
    keeper->DestroyLater(*this, time);
    return;
  }
  // Without a ghost to hand it to, the pick-up is only hidden: the level instance it belongs to
  // is rebuilt on the next attempt anyway, and a hidden pick-up can still be brought back.
  gameObject().SetActive(false);
}

}  // namespace game
