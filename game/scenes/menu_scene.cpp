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
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/audio/game_audio_mixer.h"
#include "game/audio/volume_toggle.h"
#include "game/core/asset_path.h"
#include "game/elements/decor/background_builder.h"
#include "game/level/level_manager.h"
#include "game/level/play_mode_popup.h"
#include "game/level/player_fall_menu.h"
#include "game/level/world_manifest.h"
#include "game/menus/esc_button.h"
#include "game/menus/level_menu.h"
#include "game/menus/menu_back_navigation.h"
#include "game/menus/menu_options.h"
#include "game/menus/menu_settings.h"
#include "game/menus/menu_states.h"
#include "game/menus/menu_swipe.h"
#include "game/menus/menu_world.h"
#include "game/menus/menu_world_selection.h"
#include "game/menus/menu_world_zoom.h"
#include "game/menus/scroll_view_syncronized.h"
#include "game/menus/v_button.h"
#include "game/menus/v_button_scroll.h"
#include "game/scenes/ui_kit.h"
#include "game/services/link_opener.h"
#include "game/services/rating_popup.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vector2;
using namespace ui_kit;

constexpr Vector2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kTopLeft{0, 1}, kTopRight{1, 1},
    kBottom{0.5f, 0};
constexpr float kPage = 2560;
// Where the corner buttons of a page sit, from the page's top corner to the button's.
constexpr Vector2 kCorner{130, -120};
constexpr const char* kWebsite = "https://pebbletreks.example.com";
constexpr const char* kStorePage = "https://pebbletreks.example.com/rate";
constexpr const char* kPrivacyPolicy = "https://pebbletreks.example.com/privacy";

VButton& Press(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
               Vector2 size, const std::string& icon, const std::string& caption,
               std::function<void()> onClick) {
  SceneObject& face = ButtonFace(parent, name, anchor, position, size, icon, caption);
  ShowIconInColour(face);
  auto& button = face.AddComponent<VButton>();
  button.targetGraphic = face.GetComponent<engine::Image>();
  if (onClick) button.onClick.Subscribe(std::move(onClick));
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

SceneObject& Page(SceneObject& holder, const std::string& name, int cell) {
  SceneObject& page = Rect(holder, name, kCentre, {cell * kPage, 0}, {kPage, 1440});
  // The empty background takes swipes.
  page.AddComponent<engine::Image>().color = engine::Color::clear();
  page.AddComponent<MenuSwipe>();
  return page;
}

// A labelled switch: the row is the toggle, the dot inside shows while it is on.
engine::Toggle& Switch(SceneObject& parent, const std::string& name, Vector2 position,
                       const std::string& icon, const std::string& caption) {
  SceneObject& row = ButtonFace(parent, name, kTop, position, {1000, 130}, icon, caption);
  ShowIconInColour(row);
  // A faint star slot that a solid star fills while the switch is on; the art's own yellow
  // would vanish on the yellow row.
  SceneObject& well = Rect(row, "Well", {1, 0.5f}, {-110, 0}, {96, 96});
  Picture(well, "icon_star", {kInk.r, kInk.g, kInk.b, 0.2f}).raycastTarget = false;
  SceneObject& dot = Rect(well, "Check", kCentre, {0, 0}, {96, 96});
  Picture(dot, "icon_star", kInk).raycastTarget = false;
  auto& toggle = row.AddComponent<engine::Toggle>();
  toggle.targetGraphic = row.GetComponent<engine::Image>();
  toggle.graphic = dot.GetComponent<engine::Image>();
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

void BuildOptionsPage(SceneObject& page) {
  auto& options = page.AddComponent<MenuOptions>();
  options.fpsCounter = FpsCounterTemplate();
  engine::Ref<MenuOptions> self(options);
  BackButton(page);
  // The title shares the back button's line; the card starts below both.
  Label(Rect(page, "Title", kTop, {0, -125}, {1200, 160}), "Options", 120, kInk);
  SceneObject& card = Rect(page, "Card", kBottom, {0, 40}, {1240, 1100});
  Panel(card);
  engine::Toggle& vibration = Switch(card, "Vibration", {0, -70}, "icon_vibration", "Vibration");
  options.vibrationToggle = vibration;
  vibration.onValueChanged.Subscribe([self](bool on) {
    if (self) self->SetVibration(on);
  });
  // Each channel remembers its own mute, under the key the launch reads to apply it early.
  for (auto [name, icon, parameter, y] :
       {std::tuple{"Sound", "icon_sound_on", GameAudioMixer::kSfxVolume, -210.0f},
        std::tuple{"Music", "icon_music_on", GameAudioMixer::kMusicVolume, -350.0f}}) {
    engine::Toggle& toggle = Switch(card, name, {0, y}, icon, name);
    auto& volume = toggle.gameObject().AddComponent<VolumeToggle>();
    volume.toggle = toggle;
    volume.mixer = GameAudioMixer::Get();
    volume.parameterName = parameter;
  }
  engine::Toggle& fps = Switch(card, "FrameRate", {0, -490}, "icon_star", "Frame rate");
  fps.SetIsOnWithoutNotify(static_cast<bool>(MenuOptions::fpsDisplay));
  fps.onValueChanged.Subscribe([self](bool on) {
    if (self) self->triggerFpsCounter(on);
  });
  Press(card, "EnableWorld2", kTop, {0, -630}, {1000, 130}, "icon_lock", "Open world 2", [self] {
    if (self) self->EnableWorld2();
  });
  VButton& privacy = Press(card, "Privacy", kTop, {-255, -770}, {490, 120}, "", "Privacy", nullptr);
  privacy.gameObject().AddComponent<OpenURL>().urlAndroid = kPrivacyPolicy;
  VButton& site = Press(card, "Website", kTop, {255, -770}, {490, 120}, "", "Website", nullptr);
  site.gameObject().AddComponent<OpenURL>().urlAndroid = kWebsite;
  // Filled by the debug tools with the cheat-code entry.
  Rect(card, "CheatCodeField", kTop, {0, -910}, {1000, 100});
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
    Press(card, "Later", kBottom, {270, 150}, {480, 150}, "", "Not now", close);
  });
}

void BuildMainPage(SceneObject& page) {
  Picture(Rect(page, "Logo", kTop, {0, -330}, {1400, 525}), "logo");
  Press(page, "Play", kCentre, {0, -200}, {640, 190}, "icon_play", "Play",
        [] { GoTo(MenuStates::MenuState::Selection); });
  Press(page, "Options", kTopRight, {-kCorner.x, kCorner.y}, {170, 170}, "icon_settings", "",
        [] { GoTo(MenuStates::MenuState::Settings); });
  VButton& site = Press(page, "Website", kBottom, {0, 110}, {440, 120}, "", "Website", nullptr);
  site.gameObject().AddComponent<OpenURL>().urlAndroid = kWebsite;
  SceneObject& rating = Fill(page, "RatePrompt");
  rating.AddComponent<RateOutAppPopup>().popupTemplate = RatingPopupTemplate();
}

// Positions of the level buttons of one world: a path that winds across its panel.
Vector2 NodePosition(int index, int count) {
  // Kept clear of the panel's frame, which is drawn about 120 units inside its edge.
  const float step = count > 1 ? 1860.0f / (count - 1) : 0;
  return {-930 + step * index, 290 * std::sin(index * 1.1f) - 50};
}

void LevelButton(SceneObject& world, int w, int r, int l, Vector2 at) {
  SceneObject& object = Rect(world, "Level", kCentre, at, {210, 210});
  auto& image = object.AddComponent<engine::Image>();
  image.preserveAspect = true;
  auto& button = object.AddComponent<VButtonScroll>();
  auto& level = object.AddComponent<LevelMenu>();
  level.hiddenLevelName = LevelManager::CreateKey(w, r, l);
  level.levelButtonLocked = UiArt("level_node_locked");
  level.levelButtonNotCleared = UiArt("level_node");
  level.levelButtonEasyClear = UiArt("level_node_cleared");
  level.levelButtonHardClear = UiArt("level_node_hard");
  level.raceStartSprite = UiArt("level_node_hard");
  level.raceEndSprite = UiArt("level_node_cleared");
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
  int index = 0;
  for (std::size_t r = 0; r < manifest.regions.size(); ++r) {
    for (std::size_t l = 0; l < manifest.regions[r].levels.size(); ++l) {
      LevelButton(world, w, static_cast<int>(r + 1), static_cast<int>(l + 1),
                  NodePosition(index++, count));
    }
  }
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
  Press(header, "First", kCentre, {-640, 0}, {170, 170}, "icon_retry", "", [self] {
    if (self) self->GoToFirstLevel();
  });
  Press(header, "Last", kCentre, {640, 0}, {170, 170}, "icon_next", "", [self] {
    if (self) self->GoToLastLevel();
  });
  map.onValueChanged.Subscribe([self](Vector2 at) {
    if (self) self->WorldSelectionChanged(at);
  });
  auto& zoom = header.AddComponent<MenuWorldZoom>();
  zoom.worlds = content;
  zoom.scrollRectSyncronized = map;
  BuildModePopup(page);
}

SceneObject& FigureCopy(SceneObject& parent, const std::string& name,
                        const engine::SpritePtr& sprite) {
  SceneObject& copy = SceneObject::Create(name, &parent);
  copy.AddComponent<engine::SpriteRenderer>().sprite = sprite;
  return copy;
}

// The figure falls through the main page's spot; the copies live beside it in the world.
void BuildFallingFigure(SceneObject& world, engine::Camera& camera, engine::Vector3 spot) {
  engine::SpritePtr sprite;
  const std::string path = AssetPath::Of("art/player/runner/classic/frame_0.svg");
  std::error_code missing;
  if (std::filesystem::exists(path, missing)) sprite = engine::SpriteLibrary::Current().Load(path);
  SceneObject& figure = FigureCopy(world, "PlayerFallMenu", sprite);
  figure.transform.SetPosition(spot + engine::Vector3(-7, 3, 0));
  figure.transform.SetLocalScale({1.6f, 1.6f, 1});
  auto& fall = figure.AddComponent<PlayerFallMenu>();
  fall.cam = camera;
  fall.fakePlayerUp = FigureCopy(world, "FakeUp", sprite);
  fall.fakePlayerRight = FigureCopy(world, "FakeRight", sprite);
  fall.fakePlayerLeft = FigureCopy(world, "FakeLeft", sprite);
  fall.fakePlayerUpRight = FigureCopy(world, "FakeUpRight", sprite);
  fall.fakePlayerUpLeft = FigureCopy(world, "FakeUpLeft", sprite);
  fall.fallSpeed = 0.05f;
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
  BuildFallingFigure(world, camera, spots[1]->transform.position());

  SceneObject& canvas = MakeCanvas("MenuCanvas");
  SceneObject& holder = Rect(canvas, "MenuHolder", kCentre, {0, 0}, {kPage, 1440});
  const std::optional<WorldManifest> manifest = Manifest();
  SceneObject& options = Page(holder, "SettingsPage", 0);
  SceneObject& main = Page(holder, "MainPage", 1);
  SceneObject& selection = Page(holder, "SelectionPage", 2);
  BuildOptionsPage(options);
  BuildMainPage(main);
  BuildSelectionPage(selection, manifest ? &*manifest : nullptr);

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
