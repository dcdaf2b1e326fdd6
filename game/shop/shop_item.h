#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/shop/default_item.h"

namespace game {

// The save key that records a part as owned: Skin-<base>-<skin> for a skin (skins are numbered
// per base), <kind>-<id> for the others. With "-available" appended it marks the part as
// revealed in the shop.
std::string PartOwnedKey(PlayerPart part, int partID, int skinBase);

// A shop entry for a part sold for coins. The first tap asks "Sure?" for two seconds of real
// time; a second tap within them buys and equips the part. Once owned, a tap equips it.
class ShopItem : public DefaultItem {
 public:
  static constexpr float kConfirmSeconds = 2;

  int partID = 0;
  int originalPrice = 0;
  bool purchased = false;
  // 1 while a "Sure?" is open, else 0.
  int pendingPurchase = 0;
  engine::Ref<engine::Text> originalPriceText, discountPriceText;
  engine::Ref<engine::SceneObject> strikeThrough, priceTag;
  // The message button: its text and its object.
  engine::Ref<engine::Text> text;
  engine::Ref<engine::SceneObject> button;

  int GetPartID() const override { return partID; }
  std::string GetPreferenceName() const;
  int GetDiscountPrice() const;
  int GetCurrentPrice() const;
  void SetText();
  void SetAskText();
  void SetNotEnoughCoinsText();
  void Reset();
  void ResetPendingPurchase();
  virtual void OnClick();
  // The set-up before the first frame; runs once however often it is called.
  void SetUp();

 protected:
  void Awake() override;
  void Start() override { SetUp(); }
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Ask();
  void Buy();
  void ShowMessage(const char* message);
  void ResetLater();
  bool setUp = false;
  engine::EventToken coinsToken = 0, discountToken = 0;
};

}  // namespace game
