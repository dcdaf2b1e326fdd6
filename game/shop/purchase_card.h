#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "platform/purchases/purchases.h"

namespace game {

class PurchaseReceiver;

// The answer of an open confirmation card: given once, by a button, the back key or the card
// going with its scene (as a refusal).
class PurchaseCard : public engine::Component {
 public:
  static constexpr const char* kName = "PurchaseCard";
  std::function<void(bool)> answer;
  void Answer(bool buy);

 protected:
  void OnDestroy() override;
};

// The desktop store's confirmation card, drawn in the menus' style: it says plainly that the
// purchase is a test and charges nothing.
class PurchaseCards : public platform::PurchaseViews {
 public:
  void ShowConfirmation(const platform::Product& product,
                        std::function<void(bool)> answer) override;
};

// Shows the wallet while bought coins fly into it, and a moment after they land: not every
// page and level shows the balance, and a purchase may end on any of them.
class PurchaseWallet : public engine::Component {
 public:
  engine::Ref<PurchaseReceiver> receiver;
  engine::Ref<engine::SceneObject> wallet;
  float lingerSeconds = 1.2f;

 protected:
  void Update() override;

 private:
  float shownUntil = -1;
};

}  // namespace game
