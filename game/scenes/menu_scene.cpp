#include "game/scenes/menu_scene.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/audio/audio_builders.h"
#include "game/audio/game_audio_mixer.h"
#include "game/audio/volume_toggle.h"
#include "game/core/asset_path.h"
#include "game/core/save.h"
#include "game/debug/cheat_code_field.h"
#include "game/economy/sugar_management.h"
#include "game/economy/sugar_text.h"
#include "game/elements/decor/background_builder.h"
#include "game/elements/decor/heading_motion.h"
#include "game/level/game_manager.h"
#include "game/level/hardmode_unlocked_popup.h"
#include "game/level/level_manager.h"
#include "game/level/play_mode_popup.h"
#include "game/level/play_mode_switch.h"
#include "game/level/player_fall_menu.h"
#include "game/level/world_manifest.h"
#include "game/menus/components/version_text.h"
#include "game/menus/esc_button.h"
#include "game/menus/info_button_script.h"
#include "game/menus/level_menu.h"
#include "game/menus/menu_back_navigation.h"
#include "game/menus/menu_options.h"
#include "game/menus/menu_pos.h"
#include "game/menus/menu_settings.h"
#include "game/menus/menu_states.h"
#include "game/menus/menu_swipe.h"
#include "game/menus/menu_world.h"
#include "game/menus/menu_world_selection.h"
#include "game/menus/menu_world_zoom.h"
#include "game/menus/popup_window.h"
#include "game/menus/quest_log_panel.h"
#include "game/menus/scroll_thumb.h"
#include "game/menus/scroll_view_ex.h"
#include "game/menus/scroll_view_reset.h"
#include "game/menus/scroll_view_syncronized.h"
#include "game/menus/settings_menu.h"
#include "game/menus/v_button.h"
#include "game/menus/v_button_scroll.h"
#include "game/menus/window_popper.h"
#include "game/persistence/id_text.h"
#include "game/player/player_catalogue.h"
#include "game/player/playerfactory.h"
#include "game/ranked/best_run_ghost.h"
#include "game/scenes/ad_interface.h"
#include "game/scenes/menu_rewards.h"
#include "game/scenes/menu_services.h"
#include "game/scenes/online_notices.h"
#include "game/scenes/options_controls.h"
#include "game/scenes/ranked_interface.h"
#include "game/scenes/shop_page.h"
#include "game/scenes/ui_kit.h"
#include "game/services/link_opener.h"
#include "game/services/rating_popup.h"
#include "game/services/send_user_feedback.h"
#include "game/services/service_pages.h"
#include "game/shop/shop_window.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vector2;
using namespace ui_kit;

constexpr float kPage = 2560;
// Where the corner buttons of a page sit, from the page's top corner to the button's.
constexpr Vector2 kCorner{130, -120};
constexpr const char* kWebsite = "https://pebbletreks.example.com";
constexpr const char* kStorePage = "https://pebbletreks.example.com/rate";
constexpr const char* kPrivacyPolicy = "https://pebbletreks.example.com/privacy";
// A click never sounds quite the same twice.
constexpr float kClickPitchVariance = 0.1f;
// Narrowest column of the trek log: its lines need this much. Wider when the worlds fit.
constexpr float kTrekColumn = 560;
// Height of one row of the options list, gap included.
constexpr float kOptionRow = 140;
// The visible part of the options list, inside the card's frame: six whole rows, so no row is
// ever shown cut by the frame while the list rests at its top; the thumb beside it says there is
// more.
constexpr Vector2 kOptionList{1120, 6 * kOptionRow + 10};
// One button of the options list: narrow enough that its round ends clear the card's corner
// studs.
constexpr Vector2 kOptionButton{940, 130};
constexpr const char* kHowToPlay =
    "Your pebble runs by itself and turns round at walls. Tap to jump; hold a little longer to "
    "jump higher. Reach the tea cup at the end of each level: spikes and saws send you back to "
    "its start.";
constexpr const char* kMapHelp =
    "Yellow levels are open, green ones cleared, red ones cleared in hard mode; a level opens "
    "once the one before it is cleared. Finishing world 3 unlocks hard mode: every level against "
    "the clock, and a sugar cube to find in each.";

VButton& Press(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
               Vector2 size, const std::string& icon, const std::string& caption,
               std::function<void()> onClick) {
  VButton& button =
      PageButton(parent, name, anchor, position, size, icon, caption, std::move(onClick));
  button.pitchVariance = kClickPitchVariance;
  return button;
}

// A back button that the Escape key presses too; `corner` is its top-left corner.
void BackButton(SceneObject& parent, Vector2 corner = kCorner) {
  VButton& back = Press(parent, "Back", kTopLeft, corner, {170, 170}, "icon_home", "", nullptr);
  auto& navigation = back.gameObject().AddComponent<MenuBackNavigation>();
  engine::Ref<MenuBackNavigation> self(navigation);
  back.onClick.Subscribe([self] {
    if (self) self->GoBack();
  });
  back.gameObject().AddComponent<EscButton>();
}

void GoTo(MenuStates::MenuState state) {
  if (MenuStates::instance) MenuStates::instance->setState(state);
}

// A page in its column of the holder; its row is the page's own setting.
SceneObject& Page(SceneObject& holder, const std::string& name, int cell) {
  SceneObject& column = Rect(holder, name + "Column", kCentre, {cell * kPage, 0}, {kPage, 1440});
  SceneObject& page = Rect(column, name, kCentre, {0, 0}, {kPage, 1440});
  // The menu is one row of pages.
  page.AddComponent<MenuPos>().yPos = 0;
  // The empty background takes swipes.
  page.AddComponent<engine::Image>().color = engine::Color::clear();
  page.AddComponent<MenuSwipe>();
  return page;
}

// A labelled switch: the row is the toggle, and the switch at its right end shows the state.
// The "on" face (coloured, knob right) lies over the "off" face (grey, knob left) while on.
engine::Toggle& Switch(SceneObject& parent, const std::string& name, Vector2 position,
                       const std::string& icon, const std::string& caption) {
  constexpr Vector2 kRow = kOptionButton;
  SceneObject& row = ButtonFace(parent, name, kTop, position, kRow, icon, caption);
  ShowIconInColour(row);
  const FaceLayout face = FaceLayout::For(kRow, true);
  // The art is twice as wide as high; its right end sits inside the row's round end.
  const Vector2 size{kRow.y * 1.3f, kRow.y * 0.65f};
  const float x = face.captionRight + kRow.y * 0.08f - size.x / 2;
  SceneObject& off = Rect(row, "Switch", kCentre, {x, 0}, size);
  Picture(off, "switch_off").raycastTarget = false;
  SceneObject& on = Rect(off, "On", kCentre, {0, 0}, size);
  Picture(on, "switch_on").raycastTarget = false;
  // The caption keeps to the room between the icon and the switch.
  if (SceneObject* text = row.FindChild("Caption")) {
    const float right = x - size.x / 2 - kRow.y * 0.1f;
    auto* rect = text->GetComponent<engine::RectTransform>();
    rect->SetAnchors(kCentre, {right - face.captionLeft, kRow.y});
    rect->anchoredPosition = {(face.captionLeft + right) / 2, 0};
  }
  auto& toggle = row.AddComponent<engine::Toggle>();
  toggle.targetGraphic = row.GetComponent<engine::Image>();
  toggle.graphic = on.GetComponent<engine::Image>();
  return toggle;
}

// The frame-rate display that the options page switches on.
class FpsLabel : public engine::Component {
 public:
  engine::Ref<engine::Text> text;

 protected:
  void Update() override {
    smoothed += (engine::Time::unscaledDeltaTime() - smoothed) * 0.1f;
    if (text && smoothed > 0) text->text = std::to_string(static_cast<int>(1 / smoothed)) + " fps";
  }

 private:
  float smoothed = 0;
};

engine::Template FpsCounterTemplate() {
  return engine::Template("FpsCounter", [](SceneObject& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>().sortingOrder = 90;
    SceneObject& label = Rect(root, "Fps", kTopRight, {-160, -50}, {300, 80});
    root.AddComponent<FpsLabel>().text = &Label(label, "", 48, kInk);
  });
}

// The options list: a vertical scroll area inside the card whose sideways drags still turn
// the page. Returns the content the rows go in, anchored at its top.
SceneObject& OptionsList(SceneObject& card, float contentHeight) {
  SceneObject& viewport = Rect(card, "List", kCentre, {0, 0}, kOptionList);
  // Clear but hit, so a drag that starts between two rows scrolls the list as well.
  viewport.AddComponent<engine::Image>().color = engine::Color::clear();
  viewport.AddComponent<engine::RectMask>();
  SceneObject& content = SceneObject::Create("Rows", &viewport);
  auto& rows = content.AddComponent<engine::RectTransform>();
  rows.anchorMin = {0, 1};
  rows.anchorMax = {1, 1};
  rows.pivot = {0.5f, 1};
  rows.sizeDelta = {0, contentHeight};
  auto& list = viewport.AddComponent<ScrollViewEx>();
  list.content = rows;
  list.horizontal = false;
  // In the list's right margin, beside the rows and outside the part that scrolls.
  SceneObject& track =
      Rect(card, "ScrollBar", kCentre, {kOptionList.x / 2 - 45, 0}, {24, kOptionList.y});
  SceneObject& thumb = Rect(track, "Thumb", kTop, {0, 0}, {24, kOptionList.y});
  Picture(thumb, "scroll_thumb").preserveAspect = false;
  thumb.GetComponent<engine::Image>()->raycastTarget = false;
  auto& bar = track.AddComponent<ScrollThumb>();
  bar.scrollRect = list;
  bar.thumb = thumb.GetComponent<engine::RectTransform>();
  auto& sounds = viewport.AddComponent<SettingsMenu>();
  const float hidden = contentHeight - kOptionList.y;
  sounds.notch = hidden > 0 ? std::min(1.0f, kOptionRow / hidden) : 1.0f;
  engine::Ref<SettingsMenu> ticks(sounds);
  list.onValueChanged.Subscribe([ticks](Vector2 v) {
    if (ticks) ticks->OnScrollValueChanged(v);
  });
  return content;
}

// The about page that the options' About row opens; `info` closes it again.
engine::Template AboutCanvasTemplate(engine::Ref<InfoButtonScript> info) {
  return engine::Template("AboutCanvas", [info](SceneObject& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>().sortingOrder = 60;
    root.AddComponent<engine::GraphicRaycaster>();
    SceneObject& card = Card(root, "About", {1500, 900});
    Picture(Rect(card, "Logo", kTop, {0, -60}, {640, 240}), "logo");
    SceneObject& version = Rect(card, "Version", kTop, {0, -310}, {1200, 70});
    version.AddComponent<VersionText>().text = &Label(version, "", 46, kInk, false);
    // Ends above the Close button, so that larger text stops short of it.
    Label(Rect(card, "Body", kTop, {0, -390}, {1300, 240}),
          "A one-finger platformer about a pebble on a trek.\nMade with SDL2, Box2D and OpenAL "
          "Soft; text set in DejaVu Sans.",
          50, kInk, false);
    VButton& close = Press(card, "Close", kBottom, {0, 120}, {480, 150}, "", "Close", [info] {
      if (info) info->DespawnCanvas();
    });
    close.gameObject().AddComponent<EscButton>();
  });
}

void WithMessage(VButton& button, const std::string& heading, const std::string& description) {
  auto& popper = button.gameObject().AddComponent<WindowPopper>();
  popper.heading = heading;
  popper.description = description;
  engine::Ref<WindowPopper> self(popper);
  button.onClick.Subscribe([self] {
    if (self) self->PopWindow();
  });
}

// Opening world 2 skips the first world and restarts the game: asked before it is done.
SceneObject& World2Confirmation(MenuOptions& options) {
  SceneObject& canvas = MakeCanvas("ConfirmWorld2", 60);
  SceneObject& card = Card(canvas, "Confirm", {1400, 800});
  Label(Rect(card, "Title", kTop, {0, -120}, {1200, 140}), "Open world 2?", 90, kInk);
  auto& body =
      Label(Rect(card, "Body", kTop, {0, -300}, {1200, 180}),
            "World 2 opens now, finished or not, and the game starts again.", 54, kInk, false);
  body.wrap = true;
  engine::Ref<MenuOptions> self(options);
  engine::Ref<SceneObject> shown(canvas);
  Press(card, "Open", kBottom, {-270, 140}, {480, 150}, "icon_lock", "Open", [self, shown] {
    if (shown) shown->SetActive(false);
    if (self) self->EnableWorld2();
  });
  VButton& cancel = Press(card, "Cancel", kBottom, {270, 140}, {480, 150}, "", "Cancel", [shown] {
    if (shown) shown->SetActive(false);
  });
  cancel.gameObject().AddComponent<EscButton>();
  canvas.SetActive(false);
  return canvas;
}

// The feedback form: a message to the game's makers, sent with a picture of the screen.
SceneObject& FeedbackForm() {
  SceneObject& canvas = MakeCanvas("FeedbackForm", 60);
  SceneObject& card = Card(canvas, "Feedback", {1500, 900});
  Label(Rect(card, "Title", kTop, {0, -110}, {1300, 140}), "Feedback", 90, kInk);
  SceneObject& slot = Rect(card, "Message", kTop, {0, -230}, {1300, 220});
  slot.AddComponent<engine::Image>().color = kShade;
  auto& field = slot.AddComponent<engine::InputField>();
  field.characterLimit = 500;
  SceneObject& typed = Rect(slot, "Text", kCentre, {0, 0}, {1260, 200});
  field.textComponent = &Label(typed, "", 44, kCream, false);
  field.textComponent->wrap = true;
  field.textComponent->alignment = engine::TextAnchor::UpperLeft;
  SceneObject& hint = Rect(slot, "Placeholder", kCentre, {0, 0}, {1260, 200});
  engine::Text& placeholder = Label(hint, "Tell us what you think", 44, {1, 1, 1, 0.5f}, false);
  placeholder.alignment = engine::TextAnchor::UpperLeft;
  field.placeholder = &placeholder;
  // Beside the form, not on it: a report on its way goes on when the player closes the form.
  auto& feedback = SceneObject::Create("FeedbackSender").AddComponent<SendUserFeedback>();
  feedback.inputField = field;
  feedback.errorText =
      &Label(Rect(card, "Error", kTop, {0, -490}, {1300, 120}), "", 38, kInk, false);
  feedback.errorText->wrap = true;
  engine::Ref<SendUserFeedback> self(feedback);
  Press(card, "Send", kBottom, {-270, 140}, {480, 150}, "icon_next", "Send", [self] {
    if (self) self->SendFeedback();
  });
  engine::Ref<SceneObject> shown(canvas);
  VButton& close = Press(card, "Close", kBottom, {270, 140}, {480, 150}, "", "Close", [shown] {
    if (shown) shown->SetActive(false);
  });
  close.gameObject().AddComponent<EscButton>();
  canvas.SetActive(false);
  return canvas;
}

// The keys and the accessibility switches, from row `first` on, in the page's own look.
void BuildDesktopOptionRows(SceneObject& rows, int first, const std::function<float(int)>& top) {
  OptionRowKit kit;
  kit.top = top;
  kit.button = [&rows](const std::string& name, float at, const std::string& icon,
                       const std::string& caption, std::function<void()> onClick) -> VButton& {
    return Press(rows, name, kTop, {0, at}, kOptionButton, icon, caption, std::move(onClick));
  };
  kit.toggle = [&rows](const std::string& name, float at, const std::string& icon,
                       const std::string& caption) -> engine::Toggle& {
    return Switch(rows, name, {0, at}, icon, caption);
  };
  kit.heading = [&rows](const std::string& name, float at, const std::string& text) {
    Label(Rect(rows, name, kTop, {0, at}, kOptionButton), text, 72, kInk);
  };
  int at = first;
  at += BuildKeyRows(at, kit);
  at += BuildAccessibilityRows(at, kit);
}

// The identity the cloud save is kept under, for the player to quote to support.
void SaveIdRow(SceneObject& rows, float top) {
  SceneObject& slot = Rect(rows, "SaveId", kTop, {0, top}, kOptionButton);
  Label(Rect(slot, "Caption", kTop, {0, 0}, {kOptionButton.x, 56}), "Cloud save ID", 40, kInk);
  SceneObject& id = Rect(slot, "Id", kBottom, {0, 0}, {kOptionButton.x, 64});
  id.AddComponent<IDText>().text = &Label(id, "", 36, kInk);
}

// Hard mode and races show the player's own best run beside them unless this is off.
void BestRunGhostSwitch(engine::Toggle& toggle) {
  toggle.SetIsOnWithoutNotify(BestRunGhost::Enabled());
  toggle.onValueChanged.Subscribe([](bool on) { Save::SetBool(BestRunGhost::kOptionKey, on); });
}

void BuildOptionsPage(SceneObject& page) {
  auto& options = page.AddComponent<MenuOptions>();
  options.fpsCounter = FpsCounterTemplate();
  engine::Ref<MenuOptions> self(options);
  BackButton(page);
  // The title shares the back button's line; the card starts below both.
  Label(Rect(page, "Title", kTop, {0, -125}, {1200, 160}), "Options", 120, kInk);
  SceneObject& card = Rect(page, "Card", kBottom, {0, 40}, {1240, 1100});
  Panel(card);
  constexpr int kRows = 13 + kDesktopOptionRows;
  SceneObject& rows = OptionsList(card, kRows * kOptionRow + 20);
  // The top edge of row i.
  const auto row = [](int i) { return -10 - i * kOptionRow; };
  engine::Toggle& vibration = Switch(rows, "Vibration", {0, row(0)}, "icon_vibration", "Vibration");
  options.vibrationToggle = vibration;
  vibration.onValueChanged.Subscribe([self](bool on) {
    if (self) self->SetVibration(on);
  });
  // Each channel remembers its own mute, under the key the launch reads to apply it early.
  int at = 1;
  for (auto [name, icon, parameter] :
       {std::tuple{"Sound", "icon_sound_on", GameAudioMixer::kSfxVolume},
        std::tuple{"Music", "icon_music_on", GameAudioMixer::kMusicVolume}}) {
    engine::Toggle& toggle = Switch(rows, name, {0, row(at++)}, icon, name);
    auto& volume = toggle.gameObject().AddComponent<VolumeToggle>();
    volume.toggle = toggle;
    volume.mixer = GameAudioMixer::Get();
    volume.parameterName = parameter;
  }
  engine::Toggle& fps = Switch(rows, "FrameRate", {0, row(3)}, "icon_frame_rate", "Frame rate");
  options.frameRateToggle = fps;
  fps.onValueChanged.Subscribe([self](bool on) {
    if (self) self->triggerFpsCounter(on);
  });
  engine::Ref<SceneObject> confirm(World2Confirmation(options));
  Press(rows, "EnableWorld2", kTop, {0, row(4)}, kOptionButton, "icon_lock", "Open world 2",
        [confirm] {
          if (confirm) confirm->SetActive(true);
        });
  WithMessage(Press(rows, "HowToPlay", kTop, {0, row(5)}, kOptionButton, "icon_play", "How to play",
                    nullptr),
              "How to play", kHowToPlay);
  VButton& about =
      Press(rows, "About", kTop, {0, row(6)}, kOptionButton, "icon_info", "About", nullptr);
  auto& info = about.gameObject().AddComponent<InfoButtonScript>();
  info.infoCanvas = AboutCanvasTemplate(info);
  engine::Ref<InfoButtonScript> infoRef(info);
  about.onClick.Subscribe([infoRef] {
    if (infoRef) infoRef->SpawnCanvas();
  });
  VButton& privacy =
      Press(rows, "Privacy", kTop, {-240, row(7)}, {460, 120}, "", "Privacy", nullptr);
  privacy.gameObject().AddComponent<OpenURL>().urlAndroid = kPrivacyPolicy;
  VButton& site = Press(rows, "Website", kTop, {240, row(7)}, {460, 120}, "", "Website", nullptr);
  site.gameObject().AddComponent<OpenURL>().urlAndroid = kWebsite;
  MakeSignInSwitch(Switch(rows, "SignIn", {0, row(8)}, "icon_profile", "Sign in"));
  BuildCheatCodeField(Rect(rows, kCheatCodeFieldName, kTop, {0, row(9)}, {kOptionButton.x, 100}));
  engine::Ref<SceneObject> feedback(FeedbackForm());
  Press(rows, "Feedback", kTop, {0, row(10)}, kOptionButton, "icon_info", "Send feedback",
        [feedback] {
          if (feedback) feedback->SetActive(true);
        });
  BestRunGhostSwitch(
      Switch(rows, "BestRunGhost", {0, row(11)}, "icon_stopwatch", "Best-run ghost"));
  BuildDesktopOptionRows(rows, 12, row);
  SaveIdRow(rows, row(12 + kDesktopOptionRows));
}

engine::Template RatingPopupTemplate() {
  return engine::Template("RatePopup", [](SceneObject& root) {
    root.AddComponent<engine::RectTransform>().Stretch();
    SceneObject& card = Card(root, "Rate", {1300, 760});
    Label(Rect(card, "Title", kTop, {0, -130}, {1200, 140}), "Enjoying Pebbletreks?", 90, kInk);
    Label(Rect(card, "Body", kTop, {0, -290}, {1160, 140}), "A rating in the store helps a lot.",
          56, kInk, false);
    engine::Ref<SceneObject> popup(root);
    auto close = [popup] {
      if (popup) SceneObject::Destroy(popup.get());
    };
    VButton& rate =
        Press(card, "Rate", kBottom, {-270, 150}, {480, 150}, "icon_star", "Rate", close);
    rate.gameObject().AddComponent<OpenURL>().urlAndroid = kStorePage;
    VButton& later = Press(card, "Later", kBottom, {270, 150}, {480, 150}, "", "Not now", close);
    later.gameObject().AddComponent<EscButton>();
  });
}

// One world's column of the trek log: its name and how much of it the player has done.
void TrekLogColumn(SceneObject& strip, const ManifestWorld& world, int w, float x, float width) {
  int levels = 0, cleared = 0, hard = 0, sugar = 0;
  for (std::size_t r = 0; r < world.regions.size(); ++r) {
    for (std::size_t l = 0; l < world.regions[r].levels.size(); ++l) {
      const std::string key =
          LevelManager::CreateKey(w, static_cast<int>(r + 1), static_cast<int>(l + 1));
      const int state = GameManager::GetClearedAs(key);
      ++levels;
      cleared += state > 0 ? 1 : 0;
      hard += state > 1 ? 1 : 0;
      sugar += SugarManagement::IsKeyCollected(key) ? 1 : 0;
    }
  }
  SceneObject& column = Rect(strip, world.name, {0, 1}, {x, 0}, {width, 520});
  Label(Rect(column, "Name", kTop, {0, -20}, {width, 90}), world.name, 70, kInk);
  const auto line = [&](int i, const char* icon, const std::string& text) {
    SceneObject& row = Rect(column, "Line", kTop, {0, -140.0f - i * 120}, {520, 100});
    Picture(Rect(row, "Icon", {0, 0.5f}, {0, 0}, {90, 90}), icon).raycastTarget = false;
    auto& label = Label(Rect(row, "Text", {1, 0.5f}, {0, 0}, {410, 100}), text, 56, kInk, false);
    label.alignment = engine::TextAnchor::MiddleLeft;
  };
  const std::string of = " / " + std::to_string(levels);
  line(0, "icon_star", "Cleared " + std::to_string(cleared) + of);
  line(1, "icon_trophy", "Hard " + std::to_string(hard) + of);
  line(2, "icon_sugar", "Sugar " + std::to_string(sugar) + of);
}

// The trek log: a drawer pulled up from the bottom of the main page (or opened by a tap on its
// handle) with the player's progress in each world, side by side.
void BuildTrekLog(SceneObject& page, const WorldManifest* manifest) {
  // The columns keep inside the panel's drawn frame, which sits further in at the sides.
  constexpr float kWidth = 2100, kBody = 760, kHandle = 130, kFrame = 90, kSide = 160;
  // Behind the open drawer: dims the page and takes the touches meant for it.
  SceneObject& blocker = Fill(page, "TrekLogBlocker");
  auto& blocking = blocker.AddComponent<engine::Image>();
  blocking.color = kShade;
  blocking.SetEnabled(false);
  SceneObject& drawer = Rect(page, "TrekLog", kBottom, {0, 0}, {kWidth, 1440});
  // On a window taller than the page, the closed drawer's body would show under the page.
  drawer.AddComponent<engine::RectMask>();
  SceneObject& content = Rect(drawer, "Drawer", kTop, {0, 0}, {kWidth, 1440 + kBody});
  auto& scroll = drawer.AddComponent<ScrollViewEx>();
  scroll.content = content.GetComponent<engine::RectTransform>();
  // Sideways drags on the drawer still turn the page.
  scroll.horizontal = false;
  auto& panel = drawer.AddComponent<QuestLogPanel>();
  panel.scrollRect = scroll;
  panel.blockingImage = blocking;
  engine::Ref<QuestLogPanel> self(panel);
  scroll.onValueChanged.Subscribe([self](Vector2 v) {
    if (self) self->OnDrag(v);
  });
  auto toggle = [self] {
    if (self) self->OnClick();
  };
  blocker.AddComponent<engine::Button>().onClick.Subscribe([self] {
    if (self && self->extended) self->OnClick();
  });
  Press(content, "Handle", kTop, {0, -(1440 - kHandle - 20)}, {560, kHandle}, "icon_trophy",
        "Trek log", toggle);
  SceneObject& body = Rect(content, "Body", kBottom, {0, 0}, {kWidth, kBody});
  Panel(body);
  // Over the panel's top edge at the right, shown while the drawer is open.
  VButton& close = Press(body, "Close", kTopRight, {-330, 10}, {360, 130}, "", "Close", [self] {
    if (self) self->Close();
  });
  close.gameObject().AddComponent<EscButton>();
  close.gameObject().SetActive(false);
  panel.closeButton = close.gameObject();
  const int worlds = manifest ? static_cast<int>(manifest->worlds.size()) : 0;
  SceneObject& view =
      Rect(body, "Worlds", kCentre, {0, 0}, {kWidth - 2 * kSide, kBody - 2 * kFrame});
  view.AddComponent<engine::Image>().color = engine::Color::clear();
  view.AddComponent<engine::RectMask>();
  // The columns share the panel; only when there are too many to fit does the strip scroll.
  const float column = std::max(kTrekColumn, (kWidth - 2 * kSide) / std::max(1, worlds));
  SceneObject& strip = Rect(view, "Strip", {0, 1}, {0, -20}, {worlds * column, 540});
  for (int w = 1; w <= worlds; ++w)
    TrekLogColumn(strip, manifest->worlds[w - 1], w, (w - 1) * column, column);
  auto& columns = view.AddComponent<ScrollViewEx>();
  columns.content = strip.GetComponent<engine::RectTransform>();
  // Up and down drags on the columns move the drawer.
  columns.vertical = false;
  body.AddComponent<ScrollViewReset>().scrollRect = columns;
}

// The sugar found so far, in the main page's top-left corner once hard mode has put sugar in
// the levels.
void BuildSugarCount(SceneObject& page) {
  SceneObject& count = Rect(page, "SugarCount", kTopLeft, {60, -55}, {330, 130});
  Picture(Rect(count, "Icon", {0, 0.5f}, {0, 0}, {110, 110}), "icon_sugar").raycastTarget = false;
  SceneObject& number = Rect(count, "Count", {1, 0.5f}, {0, 0}, {200, 120});
  auto& text = Label(number, "0", 80, kInk);
  text.alignment = engine::TextAnchor::MiddleLeft;
  count.AddComponent<SugarText>().text = text;
  count.SetActive(PlayModeSwitch::IsHardModeEnabled());
}

void BuildMainPage(SceneObject& page, const WorldManifest* manifest) {
  SceneObject& logo = Rect(page, "Logo", kTop, {0, -330}, {1400, 525});
  Picture(logo, "logo");
  MakeHeadingTappable(logo);
  BuildSugarCount(page);
  ad_interface::BuildExtraCoins(page);
  Press(page, "Play", kCentre, {0, -200}, {640, 190}, "icon_play", "Play",
        [] { GoTo(MenuStates::MenuState::Selection); });
  Press(page, "Options", kTopRight, {-kCorner.x, kCorner.y}, {170, 170}, "icon_settings", "",
        [] { GoTo(MenuStates::MenuState::Settings); });
  VButton& site = Press(page, "Website", {1, 0}, {-60, 40}, {440, 120}, "", "Website", nullptr);
  site.gameObject().AddComponent<OpenURL>().urlAndroid = kWebsite;
  BuildServiceButtons(page);
  BuildTrekLog(page, manifest);
  BuildCoinFarm(page);
  BuildNewsBoard(page);
  BuildSpinningWheel(page);
  SceneObject& rating = Fill(page, "RatePrompt");
  rating.AddComponent<RateOutAppPopup>().popupTemplate = RatingPopupTemplate();
}

engine::Template HardmodeUnlockedTemplate() {
  return engine::Template("HardmodeUnlocked", [](SceneObject& root) {
    root.AddComponent<engine::RectTransform>().Stretch();
    SceneObject& card = Card(root, "Unlocked", {1500, 900});
    Label(Rect(card, "Title", kTop, {0, -120}, {1300, 140}), "Hard mode unlocked!", 90, kInk);
    Label(Rect(card, "Body", kTop, {0, -270}, {1300, 260}),
          "Every level you have cleared can now be played against the clock, with a sugar cube "
          "hidden in each. Choose Hard when you start a level.",
          54, kInk, false);
    engine::Ref<SceneObject> popup(root);
    VButton& close =
        Press(card, "Close", kBottom, {0, 120}, {560, 150}, "icon_trophy", "Let's go", [popup] {
          if (popup) SceneObject::Destroy(popup.get());
        });
    close.gameObject().AddComponent<EscButton>();
  });
}

// Above the pages: the popup shows itself once, on the first visit after world 3 is won.
void BuildHardmodeUnlockedPopup() {
  SceneObject& canvas = MakeCanvas("HardmodeUnlockedCanvas", 55);
  canvas.AddComponent<HardmodeUnlockedPopup>().popupTemplate = HardmodeUnlockedTemplate();
}

// The menu's one message popup, above every page; info buttons show their texts in it.
void BuildMessagePopup() {
  SceneObject& canvas = MakeCanvas("PopupCanvas", 50);
  auto& popup = canvas.AddComponent<PopupWindow>();
  SceneObject& card = Card(canvas, "Message", {1560, 860});
  popup.canvas = card.parent();
  popup.headingText = &Label(Rect(card, "Heading", kTop, {0, -80}, {1400, 130}), "", 90, kInk);
  popup.descriptionText =
      &Label(Rect(card, "Description", kTop, {0, -230}, {1340, 400}), "", 54, kInk, false);
  engine::Ref<PopupWindow> self(popup);
  VButton& close = Press(card, "Close", kBottom, {0, 120}, {480, 150}, "", "Got it", [self] {
    if (self) self->Close();
  });
  close.gameObject().AddComponent<EscButton>();
}

// How far the trail and the scenery keep from a button's centre: its art, spikes included.
constexpr float kNodeClearance = 105;
// Distance between two steps of a trail, and their size.
constexpr float kTrailSpacing = 38;
constexpr float kTrailDot = 26;

// The path that winds across a world's panel, walked at an even pace: the buttons sit at equal
// distances along it, so none crowds its neighbour where the path turns, and the trail between
// two buttons follows the same curve.
class TrekPath {
 public:
  explicit TrekPath(int buttons) : count(std::max(1, buttons)) {
    // Kept clear of the panel's frame, which is drawn about 120 units inside its edge; the
    // more buttons, the more the path winds.
    const float turns = 1.1f * static_cast<float>(count - 1);
    for (int k = 0; k <= kSamples; ++k) {
      const float u = static_cast<float>(k) / kSamples;
      points.push_back({-930 + 1860 * u, 290 * std::sin(u * turns) - 50});
      lengths.push_back(k == 0 ? 0 : lengths.back() + (points[k] - points[k - 1]).magnitude());
    }
  }

  // The point at `t` buttons along: 0 is the first button, count - 1 the last.
  Vector2 At(float t) const {
    const float goal = count > 1 ? lengths.back() * t / static_cast<float>(count - 1) : 0;
    const auto after = std::lower_bound(lengths.begin(), lengths.end(), goal);
    if (after == lengths.begin()) return points.front();
    if (after == lengths.end()) return points.back();
    const std::size_t k = static_cast<std::size_t>(after - lengths.begin());
    const float piece = lengths[k] - lengths[k - 1];
    const float share = piece > 0 ? (goal - lengths[k - 1]) / piece : 0;
    return points[k - 1] + (points[k] - points[k - 1]) * share;
  }

  // Points every kTrailSpacing from button `from` to the next, outside both buttons, placed
  // symmetrically so both ends of a stretch look alike.
  std::vector<Vector2> Steps(int from) const {
    const float stretch = count > 1 ? lengths.back() / static_cast<float>(count - 1) : 0;
    const Vector2 a = At(static_cast<float>(from)), b = At(static_cast<float>(from + 1));
    std::vector<Vector2> steps;
    for (float d = std::fmod(stretch, kTrailSpacing) / 2; d <= stretch; d += kTrailSpacing) {
      const Vector2 at = At(static_cast<float>(from) + d / stretch);
      if ((at - a).magnitude() > kNodeClearance && (at - b).magnitude() > kNodeClearance)
        steps.push_back(at);
    }
    return steps;
  }

 private:
  static constexpr int kSamples = 400;
  int count;
  std::vector<Vector2> points;
  std::vector<float> lengths;  // along the path up to each point
};

// The stretch of trail from a level button to the next, as the button's child, so the
// buttons stay the first children of their world. It only runs between the two buttons, so
// drawn after the one and before the other it covers neither; it takes no touches, so drags
// on it scroll the map.
void TrailToNext(SceneObject& button, const TrekPath& path, int index) {
  const Vector2 at = path.At(static_cast<float>(index));
  SceneObject& trail = Fill(button, "Trail");
  for (const Vector2 step : path.Steps(index)) {
    SceneObject& dot = Rect(trail, "Step", kCentre, step - at, {kTrailDot, kTrailDot});
    Picture(dot, "trail_dot").raycastTarget = false;
  }
}

// A little scenery of the world's own on the panel, standing on lines near its lower and upper
// frame, wherever a piece keeps clear of the buttons, the trail and the world's name.
void Scenery(SceneObject& world, int w, const TrekPath& path, int count) {
  struct Piece {
    const char* art;
    float size;  // units on the panel; the 128-pixel art is drawn larger
  };
  static const std::vector<Piece> kPieces[] = {
      {{"flower_0", 100},
       {"grass_1", 100},
       {"bush", 170},
       {"flower_1", 100},
       {"rock_0", 100},
       {"flower_2", 100},
       {"grass_0", 100}},
      {{"crystal_0", 110},
       {"mushroom_0", 100},
       {"crystal_2", 170},
       {"mushroom_1", 100},
       {"rock_0", 100},
       {"crystal_1", 110},
       {"mushroom_2", 100}},
      {{"pine_0", 180}, {"snow_rock_0", 100}, {"pine_1", 180}, {"snow_rock_1", 100}}};
  const std::vector<Piece>& pieces = kPieces[std::clamp(w, 1, 3) - 1];
  std::vector<Vector2> avoid;
  for (int i = 0; i < count; ++i) avoid.push_back(path.At(static_cast<float>(i)));
  std::vector<Vector2> trail;
  for (int i = 0; i + 1 < count; ++i) {
    for (const Vector2 step : path.Steps(i)) trail.push_back(step);
  }
  const auto clear = [&](Vector2 base, float size) {
    const Vector2 middle{base.x, base.y + size / 2};
    for (const Vector2 node : avoid) {
      if ((node - middle).magnitude() < kNodeClearance + size / 2 + 20) return false;
    }
    for (const Vector2 step : trail) {
      if ((step - middle).magnitude() < size / 2 + 30) return false;
    }
    return true;
  };
  std::size_t next = 0;
  for (const float line : {-440.0f, 260.0f}) {
    float lastX = -1e9f;
    for (float x = -860; x <= 860; x += 60) {
      // The world's name is printed at the top middle.
      if (line > 0 && std::abs(x) < 560) continue;
      const Piece& piece = pieces[next % pieces.size()];
      if (x - lastX < 260 || !clear({x, line}, piece.size)) continue;
      const engine::SpritePtr art = LoadArt(
          "art/elements/decor/w" + std::to_string(std::clamp(w, 1, 3)) + "/" + piece.art + ".svg");
      if (!art) continue;
      SceneObject& object =
          Rect(world, "Scenery", kCentre, {x, line + piece.size / 2}, {piece.size, piece.size});
      auto& image = object.AddComponent<engine::Image>();
      image.sprite = art;
      image.preserveAspect = true;
      image.raycastTarget = false;
      lastX = x;
      ++next;
    }
  }
}

SceneObject& LevelButton(SceneObject& world, int w, int r, int l, Vector2 at) {
  SceneObject& object = Rect(world, "Level", kCentre, at, {210, 210});
  auto& image = object.AddComponent<engine::Image>();
  image.preserveAspect = true;
  auto& button = object.AddComponent<VButtonScroll>();
  button.pitchVariance = kClickPitchVariance;
  auto& level = object.AddComponent<LevelMenu>();
  level.hiddenLevelName = LevelManager::CreateKey(w, r, l);
  level.levelButtonLocked = UiArt("level_node_locked");
  level.levelButtonNotCleared = UiArt("level_node");
  level.levelButtonEasyClear = UiArt("level_node_cleared");
  level.levelButtonHardClear = UiArt("level_node_hard");
  level.raceStartSprite = UiArt("level_node_race_start");
  level.raceEndSprite = UiArt("level_node_race_end");
  level.normalImage = image;
  level.raceImage = image;
  level.button = button;
  SceneObject& normal = Fill(object, "NormalModeLayout");
  level.levelText = &Label(Rect(normal, "Number", kCentre, {0, -4}, {120, 90}), "", 72, kInk);
  SceneObject& race = Fill(object, "RaceModeLayout");
  Picture(Rect(race, "Trophy", kTop, {0, 40}, {90, 90}), "icon_trophy").raycastTarget = false;
  race.SetActive(false);
  level.NormalModeLayout = normal;
  level.RaceModeLayout = race;
  SceneObject& sugar = Rect(object, "Sugar", kTopRight, {-20, -20}, {80, 80});
  level.sugarCollectedOverprint = &Picture(sugar, "icon_sugar");
  level.sugarCollectedOverprint->raycastTarget = false;
  return object;
}

void BuildWorld(SceneObject& content, engine::ScrollRect& map, const ManifestWorld& manifest,
                int w) {
  SceneObject& world = Rect(content, "World" + std::to_string(w), {0, 0.5f},
                            {(w - 1) * kPage + kPage / 2, 0}, {2440, 1060});
  // Pivoted at its middle: the position is the cell's centre, and the world chooser centres
  // a world by bringing this point to the middle of the view.
  world.GetComponent<engine::RectTransform>()->pivot = kCentre;
  Panel(world);
  world.AddComponent<engine::Button>().colors.disabledColor = engine::Color::white();
  int count = 0;
  for (const auto& region : manifest.regions) count += static_cast<int>(region.levels.size());
  const TrekPath path(count);
  int index = 0;
  for (std::size_t r = 0; r < manifest.regions.size(); ++r) {
    for (std::size_t l = 0; l < manifest.regions[r].levels.size(); ++l) {
      SceneObject& button = LevelButton(world, w, static_cast<int>(r + 1), static_cast<int>(l + 1),
                                        path.At(static_cast<float>(index)));
      if (index + 1 < count) TrailToNext(button, path, index);
      ++index;
    }
  }
  Scenery(world, w, path, count);
  // After the buttons: a button's number is its place among its siblings.
  Label(Rect(world, "Name", kTop, {0, -70}, {1200, 100}), manifest.name, 70, kInk);
  auto& link = world.AddComponent<MenuWorld>();
  link.scrollRect = map;
  link.worldContainer = world;
}

// The popup sits third on the selection page, where the level buttons look for it.
void BuildModePopup(SceneObject& page) {
  SceneObject& card = Card(page, "PlayModePopup", {1200, 600});
  auto& popup = card.parent()->AddComponent<PlayModePopup>();
  engine::Ref<PlayModePopup> self(popup);
  Label(Rect(card, "Title", kTop, {0, -110}, {1100, 140}), "Choose your trek", 90, kInk);
  engine::Ref<SceneObject> shade(*card.parent());
  auto choose = [self, shade](bool hard) {
    if (shade) shade->SetActive(false);
    if (!self) return;
    if (hard)
      self->PlayHard();
    else
      self->PlayEasy();
  };
  Press(card, "Easy", kBottom, {-270, 130}, {480, 170}, "icon_play", "Easy",
        [choose] { choose(false); });
  Press(card, "Hard", kBottom, {270, 130}, {480, 170}, "icon_trophy", "Hard",
        [choose] { choose(true); });
  // A tap beside the card, or the back key, leaves the level unstarted.
  auto& cancel = card.parent()->AddComponent<engine::Button>();
  cancel.onClick.Subscribe([shade] {
    if (shade) shade->SetActive(false);
  });
  cancel.gameObject().AddComponent<EscButton>();
  card.parent()->SetActive(false);
}

void BuildSelectionPage(SceneObject& page, const WorldManifest* manifest) {
  const int worlds = manifest ? static_cast<int>(manifest->worlds.size()) : 0;
  // Pivoted at its middle like the viewport inside it, so the viewport sits at the map's
  // origin and the chooser's snap moves the content sideways only.
  SceneObject& mapObject = Rect(page, "WorldMap", kCentre, {0, -120}, {kPage, 1200});
  SceneObject& viewport = Fill(mapObject, "Viewport");
  viewport.AddComponent<engine::Image>().color = engine::Color::clear();
  viewport.AddComponent<engine::RectMask>();
  SceneObject& content = SceneObject::Create("Worlds", &viewport);
  auto& contentRect = content.AddComponent<engine::RectTransform>();
  contentRect.anchorMin = contentRect.anchorMax = {0, 0.5f};
  contentRect.pivot = {0, 0.5f};
  contentRect.sizeDelta = {std::max(1, worlds) * kPage, 1200};
  auto& map = mapObject.AddComponent<ScrollViewSyncronized>();
  map.content = contentRect;
  map.viewport = viewport.GetComponent<engine::RectTransform>();
  map.vertical = false;
  for (int w = 1; w <= worlds; ++w) BuildWorld(content, map, manifest->worlds[w - 1], w);
  for (auto* level : content.GetComponentsInChildren<LevelMenu>(true)) level->LinkLevels();

  // Its row is centred on the corner buttons of the other pages, and the back button keeps
  // their corner spot; it stays inside the header so the popup remains the page's third child.
  SceneObject& header = Rect(page, "Header", kTop, {0, -85}, {kPage, 240});
  BackButton(header, {kCorner.x, kCorner.y + 85});
  auto& chooser = header.AddComponent<MenuWorldSelection>();
  chooser.containerWorldSelection = content;
  chooser.worldSelection = map;
  chooser.worldText =
      &Label(Rect(header, "WorldTitle", kCentre, {0, 0}, {900, 150}), "World 1", 100, kInk);
  engine::Ref<MenuWorldSelection> self(chooser);
  Press(header, "First", kCentre, {-780, 0}, {170, 170}, "icon_previous", "", [self] {
    if (self) self->GoToFirstLevel();
  });
  Press(header, "Previous", kCentre, {-560, 0}, {170, 170}, "icon_step_previous", "", [self] {
    if (self) self->GoToPreviousWorld();
  });
  Press(header, "Next", kCentre, {560, 0}, {170, 170}, "icon_step_next", "", [self] {
    if (self) self->GoToNextWorld();
  });
  Press(header, "Last", kCentre, {780, 0}, {170, 170}, "icon_next", "", [self] {
    if (self) self->GoToLastLevel();
  });
  WithMessage(Press(header, "Help", kTopRight, {-kCorner.x, kCorner.y + 85}, {170, 170},
                    "icon_info", "", nullptr),
              "The level map", kMapHelp);
  map.onValueChanged.Subscribe([self](Vector2 at) {
    if (self) self->WorldSelectionChanged(at);
  });
  auto& zoom = header.AddComponent<MenuWorldZoom>();
  zoom.worlds = content;
  zoom.scrollRectSyncronized = map;
  BuildModePopup(page);
}

// The meadow the menu stands on, in front of the hills and down past the bottom of the view:
// the hills end above the screen's lower edge, and without it the sky would show under them.
// The camera only glides sideways, and any window shape shows the same height of the world.
void BuildMeadowGround(SceneObject& world) {
  constexpr float kCopyWidth = 25.6f;  // world units per copy of the 2048-pixel art
  constexpr float kLowerEdge = -8.4f;  // the view's lower edge is at -7.2
  constexpr int kCopies = 5;           // covers the page spots and the widest windows
  constexpr int kOrder = -30990;       // in front of the three hill layers, behind the figure
  const engine::SpritePtr art =
      LoadArt("art/backgrounds/menu/ground.svg", 2048 / kCopyWidth, {0.5f, 0});
  if (!art) return;
  for (int i = 0; i < kCopies; ++i) {
    SceneObject& copy = SceneObject::Create("MeadowGround", &world);
    auto& renderer = copy.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = art;
    renderer.sortingOrder = kOrder;
    copy.transform.SetPosition({(i - kCopies / 2) * kCopyWidth, kLowerEdge, 0});
  }
}

SceneObject& FigureCopy(SceneObject& parent, const std::string& name,
                        const engine::SpritePtr& sprite) {
  SceneObject& copy = SceneObject::Create(name, &parent);
  copy.AddComponent<engine::SpriteRenderer>().sprite = sprite;
  return copy;
}

// The figure falls through the main page's spot; the copies live beside it in the world. All
// six stand under one object, so the figure can be put away as a whole.
SceneObject& BuildFallingFigure(SceneObject& world, engine::Camera& camera, engine::Vector3 spot) {
  engine::SpritePtr sprite;
  const std::string path = AssetPath::Of("art/player/runner/classic/frame_0.svg");
  std::error_code missing;
  if (std::filesystem::exists(path, missing)) sprite = engine::SpriteLibrary::Current().Load(path);
  SceneObject& holder = SceneObject::Create("FallingFigure", &world);
  SceneObject& figure = FigureCopy(holder, "PlayerFallMenu", sprite);
  figure.transform.SetPosition(spot + engine::Vector3(-7, 3, 0));
  figure.transform.SetLocalScale({1.6f, 1.6f, 1});
  auto& fall = figure.AddComponent<PlayerFallMenu>();
  fall.cam = camera;
  fall.fakePlayerUp = FigureCopy(holder, "FakeUp", sprite);
  fall.fakePlayerRight = FigureCopy(holder, "FakeRight", sprite);
  fall.fakePlayerLeft = FigureCopy(holder, "FakeLeft", sprite);
  fall.fakePlayerUpRight = FigureCopy(holder, "FakeUpRight", sprite);
  fall.fakePlayerUpLeft = FigureCopy(holder, "FakeUpLeft", sprite);
  fall.fallSpeed = 0.05f;
  return holder;
}

// The shop, over the pages, and the main page's button that opens it. The menu has its own
// catalogue of player parts: the shop sells and previews them. The falling figure goes while
// the shop is open: it would tumble through the page and over the preview running below it.
void BuildShop(SceneObject& main, SceneObject& pages, SceneObject& fallingFigure) {
  auto& factory = SceneObject::Create("Playerfactory").AddComponent<Playerfactory>();
  PlayerCatalogue(AssetPath::Of("art/player")).Fill(factory);
  engine::Ref<ShopWindow> shop(BuildShopPage(factory, {pages, fallingFigure}));
  Press(main, "Shop", kCentre, {0, -430}, {480, 150}, "icon_coin", "Shop", [shop] {
    if (shop) shop->Open();
  });
}

std::optional<WorldManifest> Manifest() {
  WorldManifestLoadResult result = LoadWorldManifest(AssetPath::Of("levels/worlds.json"));
  return result.manifest;
}

}  // namespace

void BuildMenuScene(engine::Scene&, int) {
  SceneObject& cameraObject = SceneObject::Create("Main Camera");
  cameraObject.tag = "MainCamera";
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.backgroundColor = {0.62f, 0.84f, 0.95f, 1};
  BuildWorldBackground(1, cameraObject);

  SceneObject& world = SceneObject::Create("MenuWorld");
  std::vector<engine::Ref<SceneObject>> spots;
  for (const char* name : {"CamSettings", "CamMain", "CamSelection"}) {
    SceneObject& spot = SceneObject::Create(name, &world);
    spot.transform.SetPosition({static_cast<float>(spots.size()) * 30 - 30, 0, 0});
    spots.emplace_back(spot);
  }
  BuildMeadowGround(world);
  SceneObject& fallingFigure = BuildFallingFigure(world, camera, spots[1]->transform.position());
  BuildMenuMusic();

  SceneObject& canvas = MakeCanvas("MenuCanvas");
  engine::Button& raceRibbon = ranked_interface::BuildRaceOverlayOnMain(canvas);
  SceneObject& holder = Rect(canvas, "MenuHolder", kCentre, {0, 0}, {kPage, 1440});
  const std::optional<WorldManifest> manifest = Manifest();
  SceneObject& options = Page(holder, "SettingsPage", 0);
  SceneObject& main = Page(holder, "MainPage", 1);
  SceneObject& selection = Page(holder, "SelectionPage", 2);
  BuildOptionsPage(options);
  BuildMainPage(main, manifest ? &*manifest : nullptr);
  ranked_interface::BuildRaceToggle(main, raceRibbon);
  BuildSelectionPage(selection, manifest ? &*manifest : nullptr);
  ranked_interface::BuildRaceOverlay(selection);
  BuildMessagePopup();
  BuildHardmodeUnlockedPopup();
  BuildMaintenancePopup();
  BuildShop(main, holder, fallingFigure);

  auto& settings = canvas.AddComponent<MenuSettings>();
  using State = MenuStates::MenuState;
  settings.States = {{spots[0], State::Main, {0, 0}},
                     {spots[1], State::Main, {1, 0}},
                     {spots[2], State::Main, {2, 0}}};
  auto& states = canvas.AddComponent<MenuStates>();
  states.mainCamera = camera;
  states.settings = settings;
  states.menuHolder = holder.GetComponent<engine::RectTransform>();
  states.menuCanvases = {options, main, selection};
}

}  // namespace game
