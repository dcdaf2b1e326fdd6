/*
 * Assembles the race mode's interface out of ui_kit pieces and hands the finished parts to the
 * components that run them. Each Build function makes its objects under the parent it is given,
 * fills the component's fields and wires the taps that belong to it. The ribbon from
 * BuildRaceOverlayOnMain has no tap handler until it is passed to BuildRaceToggle, so the overlay
 * has to be built first. Texts that depend on a race start empty and are left for RankedMenu and
 * LeaderboardEntry to fill.
 */
#include "game/scenes/ranked_interface.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/ranked/leaderboard_entry.h"
#include "game/ranked/overlay.h"
#include "game/ranked/ranked_menu.h"
#include "game/ranked/ranked_overlay_on_main.h"
#include "game/ranked/ranked_toggle.h"
#include "game/scenes/ui_kit.h"

namespace game::ranked_interface {
namespace {

using engine::SceneObject;
using engine::Vector2;
using namespace ui_kit;

constexpr engine::Color kCaramel{0.66f, 0.42f, 0.17f, 1};
constexpr float kListWidth = 1200;
constexpr float kRowHeight = 72;

// The row is 1200 wide: the place takes 40 to 180, the name 220 to 780, and the time, held 40 from
// the right edge, 780 to 1160. The name ends just where the time begins, so neither can be widened
// alone.
engine::Template RowTemplate() {
  return engine::Template("LeaderboardEntry", [](SceneObject& root) {
    root.AddComponent<engine::RectTransform>().SetAnchors(kTop, {kListWidth, kRowHeight});
    auto& row = root.AddComponent<LeaderboardEntry>();
    row.rowHeight = kRowHeight;
    // Rectangles take their pivot from their anchor: these x values are edges, not centres.
    row.PositionText = &Label(Rect(root, "Position", kLeft, {40, 0}, {140, 64}), "", 44, kInk);
    row.NameText = &Label(Rect(root, "Name", kLeft, {220, 0}, {560, 64}), "", 44, kInk, false);
    row.NameText->alignment = engine::TextAnchor::MiddleLeft;
    row.TimeText = &Label(Rect(root, "Time", kRight, {-40, 0}, {380, 64}), "", 44, kInk);
  });
}

constexpr Vector2 kToggleRow{600, 150};

// The overlay lives in a child of the component's object: hiding it must not stop the
// component, which shows it again when race mode comes back on.
template <class T>
SceneObject& OverlayHolder(SceneObject& parent, const std::string& name) {
  // The component sits on the holder and only the inner object is its overlay. That inner object
  // is returned, so whatever the caller adds is hidden along with it.
  SceneObject& holder = Fill(parent, name);
  SceneObject& overlay = Fill(holder, "Overlay");
  holder.AddComponent<T>().overlay = overlay;
  return overlay;
}

}  // namespace

engine::Button& BuildRaceOverlayOnMain(SceneObject& menuCanvas) {
  SceneObject& main = OverlayHolder<RankedOverlayOnMain>(menuCanvas, "RaceOverlayOnMain");
  SceneObject& ribbon = Rect(main, "Ribbon", kTop, {0, -120}, {600, 200});
  Picture(ribbon, "record_ribbon");
  Label(Rect(ribbon, "Text", kCentre, {0, 9}, {440, 100}), "Race mode", 60, kCream);
  return ribbon.AddComponent<engine::Button>();
}

RankedToggle& BuildRaceToggle(SceneObject& mainPage, engine::Button& ribbon) {
  SceneObject& row =
      ButtonFace(mainPage, "RaceToggle", kCentre, {700, -200}, kToggleRow, "icon_trophy", "Race");
  ShowIconInColour(row);
  const FaceLayout face = FaceLayout::For(kToggleRow, true);
  // Sizes follow the row's height of 150: the switch is 165 by 82.5. Its centre lies at
  // captionRight + 7.5 - 82.5, which puts its right edge 7.5 past the place where the caption
  // would have ended.
  const Vector2 size{kToggleRow.y * 1.1f, kToggleRow.y * 0.55f};
  const float x = face.captionRight + kToggleRow.y * 0.05f - size.x / 2;
  // The "off" face lies over the "on" face and hides while race mode is on.
  SceneObject& on = Rect(row, "On", kCentre, {x, 0}, size);
  SceneObject& off = Rect(row, "Off", kCentre, {x, 0}, size);
  auto& toggle = row.AddComponent<engine::Toggle>();
  toggle.targetGraphic = row.GetComponent<engine::Image>();
  // Faded as a whole while it cannot be used, not greyed.
  toggle.colors.disabledColor = {1, 1, 1, RankedToggle::kUnusableAlpha};
  auto& ranked = row.AddComponent<RankedToggle>();
  ranked.toggle = toggle;
  ranked.image2 = &Picture(on, "switch_on");
  ranked.image1 = &Picture(off, "switch_off");
  // The faces let taps through to the row's own image, so the whole row acts as one switch.
  ranked.image1->raycastTarget = ranked.image2->raycastTarget = false;
  if (SceneObject* caption = row.FindChild("Caption")) {
    auto* rect = caption->GetComponent<engine::RectTransform>();
    // The caption gives up the room the switch took: it now runs from captionLeft to the switch's
    // left edge, and its centre is the mean of the two.
    const float right = x - size.x / 2;
    rect->SetAnchors(kCentre, {right - face.captionLeft, kToggleRow.y});
    rect->anchoredPosition = {(face.captionLeft + right) / 2, 0};
  }
  // The handler holds a Ref and tests it, so a tap on the ribbon does nothing once the toggle is
  // gone.
  engine::Ref<RankedToggle> self(ranked);
  ribbon.onClick.Subscribe([self] {
    if (self) self->ShowLeaderboardUI();
  });
  return ranked;
}

void BuildRaceOverlay(SceneObject& selectionPage) {
  SceneObject& map = OverlayHolder<Overlay>(selectionPage, "RaceOverlay");
  // Under the map's frame, clear of the level buttons.
  SceneObject& line = Rect(map, "Hint", kBottom, {0, 48}, {1700, 92});
  engine::Image& card = Picture(line, "hint_card");
  // Without the fixed aspect the card stretches to the full 1700 by 92 of the line.
  card.raycastTarget = card.preserveAspect = false;
  Label(Fill(line, "Text"), "Race mode: a region's start or finish races all of it", 46, kInk,
        false)
      .raycastTarget = false;
}

RankedMenu& BuildRankedMenu(SceneObject& canvas) {
  SceneObject& card = Card(canvas, "RankedMenu", {1400, 1340});
  // The menu component goes on the card's parent, so that deactivating it takes the shade away
  // together with the card.
  SceneObject& shade = *card.parent();
  auto& menu = shade.AddComponent<RankedMenu>();
  // From the card's top edge down: title, times, the board, the own place, the buttons.
  Label(Rect(card, "Title", kTop, {0, -60}, {1200, 120}), "Race finished!", 100, kInk);
  menu.scoreText = &Label(Rect(card, "Score", kTop, {0, -190}, {1200, 100}), "", 84, kInk);
  menu.highScoreText =
      &Label(Rect(card, "Best", kTop, {0, -290}, {1200, 70}), "", 56, kCaramel, false);

  // The board covers 380 to 1000 below the card's top, the own place 1015 to 1085 and the buttons
  // 1130 to 1270, which leaves 70 of the 1340 free. A taller board means moving everything beneath
  // it.
  SceneObject& view = Rect(card, "Leaderboard", kTop, {0, -380}, {kListWidth, 620});
  view.AddComponent<engine::Image>().color = {0.17f, 0.13f, 0.2f, 0.08f};
  view.AddComponent<engine::RectMask>();
  // The content starts with no height because it has no rows yet. The mask on the view cuts off
  // rows that scroll past its edges.
  SceneObject& rows = Rect(view, "Rows", kTop, {0, 0}, {kListWidth, 0});
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  scroll.horizontal = false;
  scroll.content = rows.GetComponent<engine::RectTransform>();
  menu.LeaderboardTransform = rows;
  menu.LeaderboardEntry = RowTemplate();
  // Made after the rows, so it lies over them and covers the board while the entries are fetched.
  SceneObject& loading = Fill(view, "Loading");
  loading.AddComponent<engine::Image>().color = {1.0f, 0.97f, 0.9f, 0.92f};
  Label(loading, "Loading the leaderboard...", 56, kInk, false);
  menu.LoadingOverlay = loading;

  SceneObject& own = Rect(card, "PlayersPos", kTop, {0, -1015}, {1200, 70});
  auto& ownLabel =
      Label(Rect(own, "Label", kLeft, {100, 0}, {600, 70}), "Your place:", 52, kInk, false);
  ownLabel.alignment = engine::TextAnchor::MiddleRight;
  menu.PositionText = &Label(Rect(own, "Position", kLeft, {710, 0}, {200, 70}), "", 52, kInk);
  menu.PositionText->alignment = engine::TextAnchor::MiddleLeft;
  menu.PlayersPosObject = own;

  menu.RetryButton =
      MakeButton(card, "Retry", kTop, {-440, -1130}, {400, 140}, "icon_retry", "Again");
  menu.LeaveButton = MakeButton(card, "Leave", kTop, {0, -1130}, {400, 140}, "icon_home", "Menu");
  engine::Button& board =
      MakeButton(card, "Board", kTop, {440, -1130}, {400, 140}, "icon_podium", "Board");
  engine::Ref<RankedMenu> self(menu);
  board.onClick.Subscribe([self] {
    if (self) self->ShowLeaderboardUI();
  });
  // Comes last, once all the fields are filled, so the panel is complete before anything shows it.
  menu.deactivate();
  return menu;
}

}  // namespace game::ranked_interface
