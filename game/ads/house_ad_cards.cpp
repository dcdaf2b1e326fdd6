/*
 * Fills and runs the game's own advertisement cards. ShowCard picks the next content, builds the
 * canvas and hands the caller's callback to a HouseAdCard, which counts down and rules the close
 * button. Whether the card is closed by the player or destroyed otherwise, the callback gets one
 * answer: whether the countdown was done.
 */
#include "game/ads/house_ad_cards.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/save.h"
#include "game/level/play_mode_switch.h"
#include "game/menus/esc_button.h"
#include "game/menus/v_button.h"
#include "game/scenes/ui_kit.h"
#include "game/services/service_pages.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vector2;
using namespace ui_kit;

// Over the game's pages and popups, below the fade of a scene change.
constexpr int kCardOrder = 75;

}  // namespace

std::vector<HouseAdContent> HouseAdContents(int worldsCleared, int worldCount, bool hardMode) {
  std::vector<HouseAdContent> contents;
  // The first world the player has not been to: the one after the first uncleared world
  // is still shut, the one right after the last cleared is open.
  const int promoted = std::max(2, worldsCleared + 1);
  // With no world cleared, world 2 is promoted as still shut; with world 1 cleared, world 2 is
  // promoted as open. Once the last world is cleared this card drops out, while the two below are
  // added in any case, so the list is never empty.
  if (promoted <= worldCount) {
    const std::string before = std::to_string(promoted - 1);
    contents.push_back(
        {"ad_world", "World " + std::to_string(promoted) + " is waiting",
         promoted > worldsCleared + 1
             ? "New paths, new traps, new views. Clear world " + before + " to open it."
             : "You cleared world " + before + ": its path goes on. Go and see."});
  }
  contents.push_back(
      hardMode ? HouseAdContent{"ad_hard_mode", "Hard mode: beat the clock",
                                "Every level timed to the millisecond. How fast is your best run?"}
               : HouseAdContent{"ad_hard_mode", "Hard mode is coming",
                                "Finish world 3 to race the clock in every level."});
  contents.push_back({"ad_shop", "New looks in the shop",
                      "Skins, tags and trails for your pebble, paid with the coins you find."});
  return contents;
}

void HouseAdCard::Start() {
  // Sets the captions before the first tick; a card with no countdown would otherwise never get
  // them, as Update then does nothing.
  Show();
}

void HouseAdCard::Update() {
  if (countdown > 0) {
    // Unscaled time keeps the countdown going while the game's time stands still. The step that
    // reaches zero still calls Show, which brings the final caption and frees the button.
    countdown -= engine::Time::unscaledDeltaTime();
    Show();
  }
}

void HouseAdCard::Show() {
  // Rounded up, so 4.2 shows 5 and 0.3 still shows 1; the number vanishes only when the time is
  // really over.
  const int seconds = static_cast<int>(std::ceil(std::max(0.0f, countdown)));
  if (countdownText) {
    countdownText->text = seconds > 0 ? std::to_string(seconds) : std::string();
  }
  if (closeCaption) {
    closeCaption->text =
        !CountdownDone() ? (rewarded ? "Skip" : "Wait") : (rewarded ? "Collect" : "Close");
  }
  // A rewarded card may be left early, at the price of the reward; any other has to be waited out.
  if (closeButton) closeButton->SetInteractable(rewarded || CountdownDone());
}

void HouseAdCard::Close() {
  // Holds the same rule as the button's state, for calls that reach Close by another way.
  if (!rewarded && !CountdownDone()) return;
  Answer();
  SceneObject::Destroy(&gameObject());
}

void HouseAdCard::OnDestroy() {
  // Covers a card destroyed without Close, so the caller isn't left waiting. After Close it finds
  // the callback gone and does nothing.
  Answer();
}

void HouseAdCard::Answer() {
  if (!closed) return;
  // Taken out and cleared before the call, so whatever the callback sets off, even the end of this
  // card, can't answer twice. The explicit nullptr is needed because a moved-from std::function
  // isn't sure to be empty.
  auto answer = std::move(closed);
  closed = nullptr;
  answer(CountdownDone());
}

void HouseAdCards::ShowCard(const Card& card, std::function<void(bool countdownDone)> closed) {
  const std::vector<HouseAdContent> contents = HouseAdContents(
      Save::GetInt("WorldsCleared"), worldCount, PlayModeSwitch::IsHardModeEnabled());
  // Takes turns through the contents: with three of them, cards 0, 1, 2 and then 0 again. The list
  // is built anew for each card, so progress made in between shows at once.
  const HouseAdContent& content = contents[shown++ % contents.size()];
  const bool rewarded = card.kind == platform::PlacementKind::Rewarded;

  SceneObject& root = MakeCanvas("HouseAd", kCardOrder);
  // An advertisement stays over a scene change like the system's own view would.
  SceneObject::DontDestroyOnLoad(&root);
  auto& view = root.AddComponent<HouseAdCard>();
  view.rewarded = rewarded;
  view.countdown = static_cast<float>(card.countdownSeconds);
  view.closed = std::move(closed);

  // Rectangles are placed by their anchor point, which is also their pivot.
  SceneObject& panel = ui_kit::Card(root, "Card", {1500, 1240});
  Label(Rect(panel, "Kind", kTop, {0, -60}, {1100, 60}),
        rewarded ? "Watch to the end for your reward" : "A word from Pebbletreks", 36, kInk, false);
  SceneObject& art = Rect(panel, "Art", kTop, {0, -140}, {1024, 640});
  auto& picture = Picture(art, content.art);
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  Label(Rect(panel, "Title", kBottom, {0, 310}, {1350, 90}), content.title, 64, kInk);
  Label(Rect(panel, "Body", kBottom, {0, 200}, {1350, 100}), content.body, 38, kInk, false);

  SceneObject& timer = Rect(panel, "Countdown", kTopRight, {-60, -50}, {130, 130});
  Picture(timer, "level_node").raycastTarget = false;
  view.countdownText = &Label(Fill(timer, "Seconds"), "", 56, kInk);

  // The button lives under the same root as the view, so the pointer kept in its click handler
  // goes away together with the card.
  HouseAdCard* self = &view;
  VButton& close = PageButton(panel, "Close", kBottom, {0, 70}, {416, 96}, "",
                              rewarded ? "Skip" : "Wait", [self] { self->Close(); });
  close.gameObject().AddComponent<EscButton>();
  view.closeButton = &close;
  // Show rewrites this text as the countdown ends, from "Skip" to "Collect" or from "Wait" to
  // "Close".
  view.closeCaption = close.gameObject().GetComponentInChildren<engine::Text>();
}

}  // namespace game
