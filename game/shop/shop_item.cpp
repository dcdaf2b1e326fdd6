/*
 * Runs a shop entry sold for coins. OnClick takes it through three states: unsold, where Ask opens
 * the question; pending, where Buy charges, saves and equips; and owned, where a tap equips.
 * Discount events refresh the prices, while balance events also close an open question.
 */
#include "game/shop/shop_item.h"

#include "engine/core/scene_object.h"
#include "game/core/helper.h"
#include "game/core/save.h"
#include "game/economy/coin_management.h"
#include "game/services/achievement.h"
#include "game/shop/shop_management.h"
#include "platform/analytics/analytics_service.h"

namespace game {

std::string PartOwnedKey(PlayerPart part, int partID, int skinBase) {
  std::string key = PlayerPartName(part) + "-";
  if (part == PlayerPart::Skin) key += std::to_string(skinBase) + "-";
  return key + std::to_string(partID);
}

std::string ShopItem::GetPreferenceName() const {
  return PartOwnedKey(playerPart, partID, SkinReferingToBase);
}

void ShopItem::Awake() {
  // Loaded before SetUp, whose SetText relies on it to hide an owned part's price tag.
  purchased = Save::GetBool(GetPreferenceName());
}

void ShopItem::SetUp() {
  // A second run would overwrite the tokens, and OnDestroy could then drop only the newer
  // subscriptions.
  if (setUp) return;
  setUp = true;
  DefaultItem::Start();
  SetText();
  engine::Ref<ShopItem> self(*this);
  if (CoinManagement* coins = CoinManagement::Instance()) {
    coinsToken = coins->OnCoinsChanged.Subscribe([self] {
      if (self) self->Reset();
    });
  }
  if (ShopManagement* shop = ShopManagement::Instance()) {
    discountToken = shop->OnDiscountChanged.Subscribe([self] {
      if (self) self->SetText();
    });
  }
}

void ShopItem::OnDestroy() {
  // This override replaces the base's, so the base must be called by hand to drop its own
  // subscriptions.
  DefaultItem::OnDestroy();
  if (CoinManagement* coins = CoinManagement::Instance())
    coins->OnCoinsChanged.Unsubscribe(coinsToken);
  if (ShopManagement* shop = ShopManagement::Instance())
    shop->OnDiscountChanged.Unsubscribe(discountToken);
}

int ShopItem::GetDiscountPrice() const {
  return DiscountedPrice(originalPrice, ShopManagement::discount());
}

int ShopItem::GetCurrentPrice() const {
  return ShopManagement::discount() > 0 ? GetDiscountPrice() : originalPrice;
}

void ShopItem::SetText() {
  if (purchased && priceTag) priceTag->SetActive(false);
  // The button stays while a question is open, so a discount event can refresh the prices without
  // closing it.
  if (pendingPurchase == 0 && button) button->SetActive(false);
  if (purchased) return;
  const bool discounted = ShopManagement::discount() > 0;
  if (discountPriceText) discountPriceText->gameObject().SetActive(discounted);
  if (strikeThrough) strikeThrough->SetActive(discounted);
  if (originalPriceText) originalPriceText->text = std::to_string(originalPrice) + "¢";
  if (discounted && discountPriceText)
    discountPriceText->text = std::to_string(GetDiscountPrice()) + "¢";
}

void ShopItem::ShowMessage(const char* message) {
  if (button) button->SetActive(true);
  if (text) text->text = message;
}

void ShopItem::SetAskText() {
  ShowMessage("Sure?");
}

void ShopItem::SetNotEnoughCoinsText() {
  ShowMessage("Not enough Coins");
}

void ShopItem::Reset() {
  pendingPurchase = 0;
  SetText();
}

// Shared by the timer and OnDisable. With nothing pending it still runs SetText, which takes down
// a "Not enough Coins" message.
void ShopItem::ResetPendingPurchase() {
  if (pendingPurchase > 0) --pendingPurchase;
  if (pendingPurchase == 0) SetText();
}

void ShopItem::OnDisable() {
  // Closes the question as the object goes off, rather than counting on the timer's coroutine to
  // outlast that.
  ResetPendingPurchase();
}

void ShopItem::ResetLater() {
  engine::Ref<ShopItem> self(*this);
  StartCoroutine(Helper::DoLaterRealtime(
      [self] {
        if (self) self->ResetPendingPurchase();
      },
      kConfirmSeconds));
}

void ShopItem::OnClick() {
  if (purchased) {
    Equip();
    return;
  }
  if (pendingPurchase == 0) {
    Ask();
    return;
  }
  Buy();
  platform::Analytics::Current().CustomEvent(
      "Shop_Item_Purchased", {{"Type", gameObject().name}, {"CurrentPrice", GetCurrentPrice()}});
}

void ShopItem::Ask() {
  CoinManagement* coins = CoinManagement::Instance();
  // No CoinManagement counts as too small a balance, so the question doesn't open without one.
  if (coins && coins->HasEnough(GetCurrentPrice())) {
    pendingPurchase = 1;
    SetAskText();
  } else {
    SetNotEnoughCoinsText();
  }
  // Runs after a refusal as well, so that message clears after the same delay.
  ResetLater();
}

// The balance isn't checked again: Ask did so, and this relies on a balance change since then
// having closed the question through Reset.
void ShopItem::Buy() {
  // The charge changes the balance, which closes every entry's open "Sure?", this one's too.
  if (CoinManagement* coins = CoinManagement::Instance()) coins->AddCoins(-GetCurrentPrice());
  // Set before UseDiscount, so that a discount event raised there already treats the entry as
  // owned and shows no new price.
  purchased = true;
  Save::SetBool(GetPreferenceName(), true);
  // Comes after the charge, which reads the price with the discount still in force; the other way
  // round, the buyer would lose it.
  if (ShopManagement* shop = ShopManagement::Instance()) shop->UseDiscount();
  SetText();
  Equip();
  if (Achievement::instance) Achievement::instance->Shut_up_and_take_my_money.Trigger();
}

}  // namespace game
