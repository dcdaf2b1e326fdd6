/*
 * Builds the update prompt, the maintenance apology and the news board, and wires each to the
 * component that drives it. The two popups are templates: a builder lambda fills the root it is
 * given, and the template is handed to VersionChecker or SorryForTheMaintenancePopup. Both lay out
 * their text through NoticeCard and close by destroying that root. The news board is instead built
 * straight into the page and left inactive, with LoadNews holding its text and banner.
 */
#include "game/scenes/online_notices.h"

#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/menus/esc_button.h"
#include "game/menus/v_button.h"
#include "game/persistence/player_data_sync.h"
#include "game/rewards/notification_manager.h"
#include "game/scenes/ui_kit.h"
#include "game/services/link_opener.h"
#include "game/services/load_news.h"
#include "game/services/remote_config.h"
#include "game/services/service_pages.h"
#include "game/services/sorry_for_the_maintenance_popup.h"
#include "game/services/version_checker.h"

namespace game {
namespace {

using engine::SceneObject;
using namespace ui_kit;

constexpr const char* kDownloadPage = "https://pebbletreks.example.com/download";
// Over the menus and the goal card; below nothing but the scene fade.
constexpr int kNoticeLayer = 80;

// A card with a title, a text and its buttons' row; the card goes with its last button.
SceneObject& NoticeCard(SceneObject& root, const char* name, const char* title, const char* body) {
  root.AddComponent<engine::RectTransform>().Stretch();
  SceneObject& card = Card(root, name, {1400, 900});
  Label(Rect(card, "Title", kTop, {0, -90}, {1240, 140}), title, 86, kInk);
  engine::Text& text =
      Label(Rect(card, "Body", kTop, {0, -260}, {1200, 300}), body, 54, kInk, false);
  // The body strings are single long lines with no breaks in them, so wrapping is what keeps them
  // inside the 1200-wide box.
  text.wrap = true;
  text.alignment = engine::TextAnchor::UpperCenter;
  return card;
}

engine::Template UpdatePopupTemplate() {
  return engine::Template("UpdateToNewVersion", [](SceneObject& root) {
    SceneObject& card = NoticeCard(root, "Update", "A new version is out",
                                   "This Pebbletreks is older than the latest one. Update to get "
                                   "the newest treks and fixes; your progress stays as it is.");
    // Its own canvas: it comes up over whichever scene is showing.
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = kNoticeLayer;
    canvas.scaleMode = engine::CanvasScaleMode::FitReference;
    root.AddComponent<engine::GraphicRaycaster>();
    // The handler destroys the root, not just the card, so the canvas and raycaster added to it go
    // too. It tests the Ref first, as the popup may already be gone when a press arrives.
    engine::Ref<SceneObject> popup(root);
    auto close = [popup] {
      if (popup) SceneObject::Destroy(popup.get());
    };
    // Centred offsets of -280 and 280 are 560 apart; with buttons 500 wide that leaves a gap of
    // 60.
    VButton& update =
        PageButton(card, "Update", kBottom, {-280, 120}, {500, 150}, "icon_next", "Update", close);
    // Update shares Later's close handler, and this component adds the link on top.
    update.gameObject().AddComponent<OpenURL>().urlAndroid = kDownloadPage;
    VButton& later = PageButton(card, "Later", kBottom, {280, 120}, {500, 150}, "", "Later", close);
    later.gameObject().AddComponent<EscButton>();
  });
}

engine::Template MaintenancePopupTemplate() {
  return engine::Template("SorryForTheMaintenance", [](SceneObject& root) {
    SceneObject& card = NoticeCard(root, "Sorry", "Sorry for the wait",
                                   "The game was down for maintenance for a while. Thank you for "
                                   "your patience: everything you won is still here.");
    engine::Ref<SceneObject> popup(root);
    VButton& close =
        PageButton(card, "Close", kBottom, {0, 120}, {500, 150}, "", "Got it", [popup] {
          if (popup) SceneObject::Destroy(popup.get());
        });
    close.gameObject().AddComponent<EscButton>();
  });
}

}  // namespace

// Both components sit on a holder of their own, so closing the update prompt leaves them in place.
void BuildRemoteNotices(PlayerDataSync& client, NotificationManager& notices) {
  SceneObject& holder = SceneObject::Create("RemoteNotices");
  holder.AddComponent<RemoteConfig>().notificationManager = notices;
  auto& versions = holder.AddComponent<VersionChecker>();
  versions.playerDataSync = client;
  versions.updateToNewVersionTemplate = UpdatePopupTemplate();
}

void BuildNewsBoard(SceneObject& page) {
  // Low on the right, between the race switch beside the play button and the website button.
  SceneObject& spot = Rect(page, "News", kCentre, {700, -420}, {840, 260});
  // LoadNews goes on the outer spot, not on the board, so deactivating the board does not
  // deactivate the object that carries it.
  auto& news = spot.AddComponent<LoadNews>();
  SceneObject& board = Fill(spot, "Board");
  Panel(board);
  Label(Rect(board, "Heading", kTop, {0, -28}, {760, 60}), "News", 50, kInk);
  engine::Text& text = Label(Rect(board, "Text", kTop, {0, -92}, {760, 150}), LoadNews::placeholder,
                             36, kInk, false);
  text.wrap = true;
  text.alignment = engine::TextAnchor::UpperCenter;
  news.text = text;
  news.banner = board;
  board.SetActive(false);
}

void BuildMaintenancePopup() {
  // The apology's template adds no canvas to its root, unlike the update prompt's, so one is made
  // here.
  SceneObject& canvas = MakeCanvas("MaintenancePopupCanvas", 56);
  canvas.AddComponent<SorryForTheMaintenancePopup>().maintenancePopup = MaintenancePopupTemplate();
}

}  // namespace game
