/*
 * Builds the advertising pieces of the interface in code: the revive offer, the coin balance with
 * its advertisement button, the coin shower and the shop promotion. The first two are built
 * straight into the object they are given, while the promotion and the shower's coin are templates
 * with a builder function. The functions here lay out the pieces and connect button and
 * advertisement events to the components that act on them; prices and product ids come from the
 * store's catalogue.
 */
#include "game/scenes/ad_interface.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/ad_button.h"
#include "game/ads/ad_counter_ui.h"
#include "game/ads/ads_settings.h"
#include "game/ads/coin_ad_button.h"
#include "game/core/missing_piece.h"
#include "game/economy/coin_text.h"
#include "game/menus/esc_button.h"
#include "game/menus/v_button.h"
#include "game/ranked/ghost_menu.h"
#include "game/rewards/reward_event.h"
#include "game/scenes/ui_kit.h"
#include "game/services/service_pages.h"
#include "platform/purchases/purchases.h"

namespace game::ad_interface {
namespace {

using engine::SceneObject;
using engine::Vector2;
using namespace ui_kit;

// Seconds the revive offer stands.
constexpr float kReviveAskTime = 4;
// Over the in-level interface and the goal card, below the house advertisements.
constexpr int kPromoOrder = 72;
// Width and height of one shower coin, in the canvas's units.
constexpr float kCoinSide = 90;
// How far the coins of the shower burst out, in the canvas's units.
constexpr float kShowerRadius = 260;

engine::Template CoinSpriteTemplate() {
  return engine::Template("ShowerCoin", [](SceneObject& root) {
    root.AddComponent<engine::RectTransform>().SetAnchors(kCentre, {kCoinSide, kCoinSide});
    auto& image = Picture(root, "icon_coin");
    // Coins in flight must not catch clicks meant for the buttons beneath them.
    image.raycastTarget = false;
  });
}

// The product of the store's catalogue that grants the permanent upgrade `payout`.
const platform::Product* Upgrade(const platform::PurchaseProvider& store,
                                 const std::string& payout) {
  // The first match in catalogue order wins, and the type must fit as well as the subtype. The
  // result points into the store's catalogue, so a caller copies what it needs later.
  for (const platform::Product& product : store.Catalogue().products) {
    for (const platform::Payout& p : product.payouts) {
      if (p.type == platform::PayoutType::Item && p.subtype == payout) return &product;
    }
  }
  return nullptr;
}

// One upgrade the promotion sells: what it does, and a button with its price that buys it. The
// store's confirmation card takes the promotion's place.
void PromotedOffer(SceneObject& card, SceneObject& promotion, const std::string& name, float y,
                   const std::string& payout, const std::string& text) {
  Label(Rect(card, name, kBottom, {-170, y}, {960, 70}), text, 40, kInk, false);
  platform::PurchaseProvider* store = platform::Purchases::Current();
  const platform::Product* product = store ? Upgrade(*store, payout) : nullptr;
  // Without a store or a matching product the offer keeps its text but gets no button.
  if (!product) {
    MissingPiece::Report("A product for the promotion's " + payout,
                         "the promotion does not sell it");
    return;
  }
  // A copy, because the click comes long after this function has returned.
  const std::string id = product->id;
  engine::Ref<SceneObject> shown(promotion);
  PageButton(card, "Buy" + name, kBottom, {490, y}, {300, 90}, "icon_coin", product->price,
             [shown, id] {
               if (shown) SceneObject::Destroy(shown.get());
               // The store is asked for again at the click instead of being kept from the time of
               // building.
               if (auto* current = platform::Purchases::Current()) current->Purchase(id);
             });
}

}  // namespace

CoinAdButton& AddCoinShower(SceneObject& object, SceneObject& counter) {
  auto& shower = object.AddComponent<CoinAdButton>();
  shower.coinTemplate = CoinSpriteTemplate();
  shower.rewardPosition = counter;
  shower.radius = kShowerRadius;
  return shower;
}

GhostMenu& BuildGhostMenu(SceneObject& canvas) {
  // A low card along the top of the screen: the camera follows the shine to the ghost in the
  // middle of the view, and the offer must not hide the very spot it offers.
  SceneObject& card = Card(canvas, "GhostMenu", {1400, 520});
  card.GetComponent<engine::RectTransform>()->anchoredPosition = {0, 420};
  // Card puts the card inside a shade. The menu sits on the shade, so switching that one object
  // off hides the card and its buttons too.
  SceneObject& shade = *card.parent();
  // Faint enough to leave the ghost visible behind the offer.
  shade.GetComponent<engine::Image>()->color.a = 0.3f;
  auto& menu = shade.AddComponent<GhostMenu>();
  menu.askTime = kReviveAskTime;
  Label(Rect(card, "Title", kTop, {0, -40}, {1200, 120}), "Another go?", 100, kInk);
  Label(Rect(card, "Body", kTop, {0, -160}, {1200, 70}),
        "Watch an advertisement and go on from your ghost.", 44, kInk, false);
  SceneObject& bar = Rect(card, "TimeBar", kTop, {0, -250}, {1000, 34});
  bar.AddComponent<engine::Image>().color = {0.17f, 0.13f, 0.2f, 0.2f};
  auto& fill = Fill(bar, "Fill", 4).AddComponent<engine::Image>();
  fill.color = kAccent;
  // A filled image draws only the share set by its fill amount, so the bar can run down without
  // being resized.
  fill.type = engine::Image::Type::Filled;
  fill.raycastTarget = false;
  menu.fillImage = fill;

  engine::Button& watch =
      MakeButton(card, "Watch", kTop, {-270, -330}, {720, 150}, "icon_play", "Revive");
  auto& adButton = watch.gameObject().AddComponent<AdButton>();
  adButton.myPlacementID = kRewardedPlacement;
  // On the same object as the AdButton. The advertisement's start and failure come from the
  // AdButton and its reward from here, and each leads to its own call on the menu.
  auto& reward = watch.gameObject().AddComponent<RewardEvent>();
  menu.adButton = adButton;
  // The handlers hold this reference and test it, so an event that comes after the menu is
  // destroyed does nothing.
  engine::Ref<GhostMenu> self(menu);
  adButton.OnAdStart.Subscribe([self] {
    if (self) self->AdStarted();
  });
  // A failed advertisement ends the offer just as "No, thanks" does.
  adButton.AdFailed.Subscribe([self] {
    if (self) self->NoRevive();
  });
  // A watched advertisement is the revive: the character goes back to its ghost.
  reward.Event.Subscribe([self] {
    if (self) self->Revive();
  });

  engine::Button& decline =
      MakeButton(card, "NoThanks", kTop, {400, -350}, {480, 110}, "", "No, thanks");
  decline.onClick.Subscribe([self] {
    if (self) self->NoRevive();
  });
  decline.gameObject().AddComponent<EscButton>();
  shade.SetActive(false);
  return menu;
}

void BuildExtraCoins(SceneObject& page) {
  // The names of this group, the balance and the icon form the path given in the header; renaming
  // one breaks a lookup by that path.
  SceneObject& group = Rect(page, "ExtraCoins", kTopLeft, {60, -215}, {620, 130});
  SceneObject& balance = Rect(group, "Balance", kLeft, {0, 0}, {300, 120});
  SceneObject& icon = Rect(balance, "Icon", kLeft, {0, 0}, {110, 110});
  Picture(icon, "icon_coin").raycastTarget = false;
  auto& count = Label(Rect(balance, "Count", {1, 0.5f}, {0, 0}, {190, 120}), "0", 72, kInk);
  count.alignment = engine::TextAnchor::MiddleLeft;
  // CoinText gets the label to write to; the "0" above is only its starting text.
  balance.AddComponent<CoinText>().text = count;

  // The "+50" is plain text. No amount is passed to the shower below, so a change to the coins
  // paid needs a change here too.
  engine::Button& button =
      MakeButton(group, "WatchForCoins", kLeft, {310, 0}, {300, 110}, "icon_play", "+50");
  auto& ad = button.gameObject().AddComponent<AdButton>();
  ad.myPlacementID = kRewardedPlacement;
  // The target is the balance's own icon, so the coins fly to the count they raise.
  AddCoinShower(button.gameObject(), icon);
  auto& today =
      Label(Rect(group, "AdsToday", kTopLeft, {310, -130}, {300, 50}), "", 30, kInk, false);
  auto& counter = group.AddComponent<AdCounterUi>();
  // {0} stands for the count: three advertisements read "Watched today: 3".
  counter.format = "Watched today: {0}";
  counter.UiText = today;
}

engine::Template IapPromoTemplate() {
  return engine::Template("IapPromo", [](SceneObject& root) {
    root.AddComponent<engine::RectTransform>().Stretch();
    root.AddComponent<engine::Canvas>().sortingOrder = kPromoOrder;
    // A canvas of its own needs its own raycaster, or the buttons on it get no clicks.
    root.AddComponent<engine::GraphicRaycaster>();
    SceneObject& card = Card(root, "Shade", {1400, 1160});
    Label(Rect(card, "Title", kTop, {0, -70}, {1200, 110}), "Treat yourself", 90, kInk);
    SceneObject& art = Rect(card, "Art", kTop, {0, -190}, {800, 500});
    auto& picture = Picture(art, "ad_promo");
    // The picture keeps its proportions inside the 800 by 500 frame instead of being stretched to
    // fill it.
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    SceneObject* self = &root;
    // Both offers are measured from the card's bottom edge: 320 and 205 are 115 apart, which
    // leaves 25 between buttons 90 high.
    PromotedOffer(card, root, "Boost", 320, "PermanentCoinBoost",
                  "Golden coins: two in five are worth 5.");
    PromotedOffer(card, root, "NoAds", 205, "RemoveAdvertising",
                  "No more advertisements between levels.");
    VButton& close = PageButton(card, "Close", kBottom, {0, 80}, {416, 96}, "", "Later",
                                [self] { SceneObject::Destroy(self); });
    close.gameObject().AddComponent<EscButton>();
  });
}

}  // namespace game::ad_interface
