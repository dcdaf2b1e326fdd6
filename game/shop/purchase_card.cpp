/*
 * Builds the store's confirmation card and returns its answer through a callback, and shows the
 * wallet while bought coins fly. ShowConfirmation stores the callback in the card, the buttons
 * pass their choice to Answer, and OnDestroy refuses if no choice was made. The wallet part polls
 * the receiver's in-flight count each frame.
 */
#include "game/shop/purchase_card.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "game/menus/esc_button.h"
#include "game/menus/v_button.h"
#include "game/scenes/ui_kit.h"
#include "game/services/service_pages.h"
#include "game/shop/purchase_receiver.h"

namespace game {

using namespace ui_kit;

void PurchaseCard::Answer(bool buy) {
  if (!answer) return;
  // Moved out and cleared before the call, so a second press, or the OnDestroy that follows, finds
  // it empty and the callback can't run twice.
  auto given = std::move(answer);
  answer = nullptr;
  given(buy);
  engine::SceneObject::Destroy(&gameObject());
}

void PurchaseCard::OnDestroy() {
  if (answer) std::exchange(answer, nullptr)(false);
}

void PurchaseCards::ShowConfirmation(const platform::Product& product,
                                     std::function<void(bool)> answer) {
  engine::SceneObject& canvas = MakeCanvas(PurchaseCard::kName, 70);
  auto& card = canvas.AddComponent<PurchaseCard>();
  card.answer = std::move(answer);
  engine::SceneObject& panel = Card(canvas, "Confirm", {1500, 900});
  Label(Rect(panel, "Title", kTop, {0, -120}, {1300, 130}), product.title, 84, kInk);
  Label(Rect(panel, "Price", kTop, {0, -250}, {1300, 100}), product.price, 70, kInk);
  Label(Rect(panel, "Test", kTop, {0, -390}, {1300, 200}),
        "This is a test purchase: nothing is charged. A real store takes over where the game "
        "is sold through one.",
        46, kInk, false);
  engine::Ref<PurchaseCard> self(card);
  PageButton(panel, "Buy", kBottom, {-280, 130}, {480, 150}, "icon_coin", "Buy", [self] {
    if (self) self->Answer(true);
  });
  VButton& cancel =
      PageButton(panel, "Cancel", kBottom, {280, 130}, {480, 150}, "", "Not now", [self] {
        if (self) self->Answer(false);
      });
  cancel.gameObject().AddComponent<EscButton>();
}

void PurchaseWallet::Update() {
  if (!receiver || !wallet) return;
  const float now = engine::Time::realtimeSinceStartup();
  // Each frame with coins in flight pushes the end forward: with the default linger, coins last
  // seen flying at 10.0 seconds keep the wallet on until 11.2.
  if (receiver->CoinsInFlight() > 0) shownUntil = now + lingerSeconds;
  const bool show = now < shownUntil;
  if (wallet->activeSelf() != show) wallet->SetActive(show);
}

}  // namespace game
