#include "game/scenes/ranked_interface.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/ranked/leaderboard_entry.h"
#include "game/ranked/ranked_menu.h"
#include "game/scenes/ui_kit.h"

namespace game::ranked_interface {
namespace {

using engine::SceneObject;
using engine::Vector2;
using namespace ui_kit;

constexpr engine::Color kCaramel{0.66f, 0.42f, 0.17f, 1};
constexpr float kListWidth = 1200;
constexpr float kRowHeight = 72;

engine::Template RowTemplate() {
  return engine::Template("LeaderboardEntry", [](SceneObject& root) {
    root.AddComponent<engine::RectTransform>().SetAnchors(kTop, {kListWidth, kRowHeight});
    auto& row = root.AddComponent<LeaderboardEntry>();
    row.rowHeight = kRowHeight;
    row.PositionText = &Label(Rect(root, "Position", kLeft, {90, 0}, {160, 64}), "", 44, kInk);
    row.NameText = &Label(Rect(root, "Name", kLeft, {560, 0}, {740, 64}), "", 44, kInk, false);
    row.NameText->alignment = engine::TextAnchor::MiddleLeft;
    row.TimeText = &Label(Rect(root, "Time", kRight, {-170, 0}, {320, 64}), "", 44, kInk);
  });
}

}  // namespace

RankedMenu& BuildRankedMenu(SceneObject& canvas) {
  SceneObject& card = Card(canvas, "RankedMenu", {1400, 1340});
  SceneObject& shade = *card.parent();
  auto& menu = shade.AddComponent<RankedMenu>();
  Label(Rect(card, "Title", kTop, {0, -90}, {1200, 120}), "Race finished!", 100, kInk);
  menu.scoreText = &Label(Rect(card, "Score", kTop, {0, -200}, {1200, 100}), "", 84, kInk);
  menu.highScoreText =
      &Label(Rect(card, "Best", kTop, {0, -285}, {1200, 70}), "", 56, kCaramel, false);

  SceneObject& view = Rect(card, "Leaderboard", kTop, {0, -685}, {kListWidth, 680});
  view.AddComponent<engine::Image>().color = {0.17f, 0.13f, 0.2f, 0.08f};
  view.AddComponent<engine::RectMask>();
  SceneObject& rows = Rect(view, "Rows", kTop, {0, 0}, {kListWidth, 0});
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  scroll.horizontal = false;
  scroll.content = rows.GetComponent<engine::RectTransform>();
  menu.LeaderboardTransform = rows;
  menu.LeaderboardEntry = RowTemplate();
  SceneObject& loading = Fill(view, "Loading");
  loading.AddComponent<engine::Image>().color = {1.0f, 0.97f, 0.9f, 0.92f};
  Label(loading, "Loading the leaderboard...", 56, kInk, false);
  menu.LoadingOverlay = loading;

  SceneObject& own = Rect(card, "PlayersPos", kTop, {0, -1075}, {1200, 70});
  auto& ownLabel =
      Label(Rect(own, "Label", kLeft, {300, 0}, {600, 70}), "Your place:", 52, kInk, false);
  ownLabel.alignment = engine::TextAnchor::MiddleRight;
  menu.PositionText = &Label(Rect(own, "Position", kLeft, {700, 0}, {200, 70}), "", 52, kInk);
  menu.PositionText->alignment = engine::TextAnchor::MiddleLeft;
  menu.PlayersPosObject = own;

  menu.RetryButton =
      MakeButton(card, "Retry", kTop, {-440, -1210}, {400, 140}, "icon_retry", "Race again");
  menu.LeaveButton = MakeButton(card, "Leave", kTop, {0, -1210}, {400, 140}, "icon_home", "Menu");
  engine::Button& board =
      MakeButton(card, "Board", kTop, {440, -1210}, {400, 140}, "icon_podium", "All times");
  engine::Ref<RankedMenu> self(menu);
  board.onClick.Subscribe([self] {
    if (self) self->ShowLeaderboardUI();
  });
  menu.deactivate();
  return menu;
}

}  // namespace game::ranked_interface
