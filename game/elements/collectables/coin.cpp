/*
 * Draws a coin's worth at each enabling and pays it out when the coin is taken. Enabling draws
 * first, then sets the flame and subscribes it to changes of the double coin boost until the coin
 * is disabled. Collection pays the wallet and hands the show to the CoinAnimation under the
 * player, because the coin itself is destroyed at the end.
 */
#include "game/elements/collectables/coin.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "game/audio/sound_hooks.h"
#include "game/core/activation.h"
#include "game/core/helper.h"
#include "game/core/save.h"
#include "game/economy/coin_management.h"

namespace game {

namespace {

bool DoubleCoinBoost() {
  const CoinManagement* wallet = CoinManagement::Instance();
  return wallet && wallet->doubleCoinBoost;
}

}  // namespace

void Coin::OnEnable() {
  DrawUpgrade();
  CheckForCoinBoost();
  // Dropped again on disable, so re-enabling by the ghost never subscribes twice.
  if (CoinManagement* wallet = CoinManagement::Instance(); wallet && boostToken == 0) {
    boostToken = wallet->OnDoubleCoinBoostChanged.Subscribe([this] { CheckForCoinBoost(); });
  }
}

void Coin::OnDisable() {
  if (CoinManagement* wallet = CoinManagement::Instance(); wallet && boostToken != 0) {
    wallet->OnDoubleCoinBoostChanged.Unsubscribe(boostToken);
  }
  boostToken = 0;
}

void Coin::DrawUpgrade() {
  const int drawnOver = value;
  const bool permanent = Save::GetBool("PermanentCoinBoost");
  const int perk = Save::GetInt("Perk-Money");
  // The cyan draw happens only when the red one fails. With the permanent boost and a perk of 3,
  // red has a chance of 0.4 and cyan 0.6 * 0.3 = 0.18.
  if (permanent && engine::Random::value() < 0.4f) {
    value = 5;
    if (spriteRenderer) spriteRenderer->color = kRedTint;
  } else if (perk > 0 && engine::Random::value() < perk * 0.1f) {
    value = 2;
    if (spriteRenderer) spriteRenderer->color = kCyanTint;
  }
  // Otherwise an earlier upgrade keeps its value and tint.
  if (value != drawnOver) OnValueChanged.Invoke();
}

void Coin::CheckForCoinBoost() {
  if (flame) SetActive(flame, DoubleCoinBoost());
}

engine::Color Coin::Tint() const {
  return spriteRenderer ? spriteRenderer->color : engine::Color::white();
}

void Coin::OnCollected() {
  if (CoinManagement* wallet = CoinManagement::Instance()) wallet->CollectCoin(value);
  CoinAnimation* burst =
      player ? player->gameObject().GetComponentInChildren<CoinAnimation>() : nullptr;
  const engine::Color c = Tint();
  if (burst) burst->Play(c);
  SoundHooks::PlayWorldOneShot("Coin");
  if (burst && DoubleCoinBoost()) {
    // Runs on the burst because the coin is destroyed below; tint and Ref are captured by value
    // for the same reason. Only burst and sound repeat here, CollectCoin does not.
    engine::Ref<CoinAnimation> later(burst);
    burst->StartCoroutine(Helper::DoLater(
        [later, c] {
          if (!later) return;
          later->Play(c);
          SoundHooks::PlayWorldOneShot("Coin");
        },
        kSecondPayoutDelay));
  }
  Destroy();
}

}  // namespace game
