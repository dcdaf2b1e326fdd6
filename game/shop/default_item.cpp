/*
 * Keeps a shop entry in step with the player's look. Start subscribes to the factory's
 * configuration event and checks once right away, later events repeat the checks, and OnDestroy
 * drops the subscriptions. Equip writes the entry's part into the factory. Both the overlay and
 * Equip go through the virtual GetPartID, so a subclass with its own ID reuses the whole path.
 */
#include "game/shop/default_item.h"

#include "engine/core/scene_object.h"
#include "game/player/playerfactory.h"

namespace game {

void DefaultItem::Start() {
  // A call that found no factory leaves this reference empty, so a later call tries again.
  if (factory) return;  // a consumable's entry runs this for its display entry as well
  factory = Playerfactory::instance;
  if (!factory) return;
  engine::Ref<DefaultItem> self(*this);
  overlayToken = factory->OnConfigurationChanged.Subscribe([self] {
    if (self) self->CheckOverlay();
  });
  CheckOverlay();
  if (playerPart != PlayerPart::Skin) return;
  activeToken = factory->OnConfigurationChanged.Subscribe([self] {
    if (self) self->CheckActive();
  });
  CheckActive();
}

void DefaultItem::OnDestroy() {
  if (!factory) return;
  factory->OnConfigurationChanged.Unsubscribe(overlayToken);
  factory->OnConfigurationChanged.Unsubscribe(activeToken);
}

void DefaultItem::Equip() {
  Playerfactory* player = Playerfactory::instance.get();
  if (!player) return;
  switch (playerPart) {
    case PlayerPart::Base:
      player->SetPlayerBase(GetPartID());
      break;
    case PlayerPart::Skin:
      player->SetPlayerSkin(GetPartID());
      break;
    case PlayerPart::Tag:
      player->SetPlayerTag(GetPartID());
      break;
    case PlayerPart::Particles:
      player->SetPlayerParticle(GetPartID());
      break;
  }
}

void DefaultItem::CheckOverlay() {
  if (!selectedOverlay) return;
  const bool selected = Playerfactory::GetIndex(playerPart) == GetPartID();
  if (selectedOverlay->activeSelf() != selected) selectedOverlay->SetActive(selected);
}

void DefaultItem::CheckActive() {
  // With SkinReferingToBase 2, the entry is on while base type 2 is worn and off for 0 or 1; a
  // negative value leaves the object's state alone.
  if (SkinReferingToBase < 0) return;
  gameObject().SetActive(Playerfactory::GetBaseType() == SkinReferingToBase);
}

}  // namespace game
