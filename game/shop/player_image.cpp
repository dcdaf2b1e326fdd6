/*
 * Puts the first sprite of the worn skin or tag into an image, once at Start and again on each
 * configuration event until OnDestroy unsubscribes. A separate component adds a fixed sum of coins
 * on request.
 */
#include "game/shop/player_image.h"

#include "engine/ui/image.h"
#include "game/economy/coin_management.h"
#include "game/player/playerfactory.h"

namespace game {

void PlayerImage::Start() {
  factory = Playerfactory::instance;
  if (!factory) return;
  engine::Ref<PlayerImage> self(*this);
  token = factory->OnConfigurationChanged.Subscribe([self] {
    if (self) self->ShowSprite();
  });
  ShowSprite();
}

void PlayerImage::OnDestroy() {
  if (factory) factory->OnConfigurationChanged.Unsubscribe(token);
}

void PlayerImage::ShowSprite() {
  if (!factory || !image) return;
  const PlayerConfiguration c = factory->GetPlayerConfiguration();
  const auto& sprites = skin ? c.Skin.sprites : c.Tag.sprites;
  // A part without sprites leaves the previous picture in place.
  if (!sprites.empty()) image->sprite = sprites.front();
}

void GiveCoins::AddCoins() {
  if (CoinManagement* coins = CoinManagement::Instance()) coins->AddCoins(kCoins);
}

}  // namespace game
