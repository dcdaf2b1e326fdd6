#include "game/player/tutorial_builder.h"

#include <cstdint>

#include "engine/anim/sprite_animation.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/asset_path.h"
#include "game/elements/element_factory.h"
#include "game/level/level_map.h"
#include "game/player/tutorial_input_manipulation.h"
#include "game/scenes/ui_kit.h"

namespace game {

namespace {

constexpr float kPanelHeight = 3;    // above the area's centre, where the frozen camera sees it
constexpr int kPanelOrder = 100;     // over the level
constexpr int kHintCanvasOrder = 5;  // under the in-level interface's canvas

// One pixel at 100 pixels per unit: the bar is 1 unit wide at its full scale of 100.
engine::SpritePtr BarPixel(engine::Vector2 pivot) {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  return engine::SpriteLibrary::Current().CreateFromPixels("tutorial_bar", 1, 1, white, 100, pivot);
}

engine::SpriteRenderer& BuildBar(engine::SceneObject& panel) {
  engine::SceneObject& frame = engine::SceneObject::Create("BarFrame", &panel);
  frame.transform.SetLocalPosition(engine::Vector3{-1, -1, 0});
  frame.transform.SetLocalScale(engine::Vector3{2, 0.2f, 1});
  engine::SceneObject& bar = engine::SceneObject::Create("FillBar", &frame);
  bar.transform.SetLocalScale(engine::Vector3{100, 100, 1});
  auto& renderer = bar.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = BarPixel({0, 0.5f});
  renderer.sortingOrder = kPanelOrder + 1;
  return renderer;
}

// Over the level while the panel shows, under the level's own interface: a card high on the
// screen, below the level's name and the pause button and above the finger (which stands three
// units over the character), that says in words what the finger shows. It takes no presses.
void BuildHint(engine::SceneObject& panel, const std::string& hint) {
  engine::SceneObject& root = engine::SceneObject::Create("Hint", &panel);
  root.AddComponent<engine::RectTransform>();
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = kHintCanvasOrder;
  canvas.scaleMode = engine::CanvasScaleMode::FitReference;
  engine::SceneObject& card = ui_kit::Rect(root, "Card", {0.5f, 1}, {0, -225}, {1710, 170});
  engine::Image& back = ui_kit::Picture(card, "hint_card");
  back.preserveAspect = false;
  back.raycastTarget = false;
  if (!back.sprite) back.color = ui_kit::kCream;
  engine::Text& text = ui_kit::Label(ui_kit::Rect(card, "Text", {0.5f, 0.5f}, {0, 4}, {1580, 140}),
                                     hint, 76, ui_kit::kInk);
  text.raycastTarget = false;
}

engine::SceneObject& BuildPanel(engine::SceneObject& area, const std::string& hint) {
  engine::SceneObject& panel = engine::SceneObject::Create("InfoPanel", &area);
  panel.transform.SetLocalPosition(engine::Vector3{0, kPanelHeight, 0});
  auto& finger = panel.AddComponent<engine::SpriteRenderer>();
  finger.sortingOrder = kPanelOrder;
  auto& tap = panel.AddComponent<engine::SpriteAnimation>();
  tap.clip = engine::AnimationClip::FromSprites(
      "tap", LoadArtFrames("art/elements/tutorial/finger_", 2, 64), 2, true);
  // The game stands still while the panel shows; the finger taps on regardless.
  tap.unscaledTime = true;
  if (!tap.clip.frames.empty()) finger.sprite = tap.clip.frames.front();
  if (!hint.empty()) BuildHint(panel, hint);
  return panel;
}

}  // namespace

void BuildTutorial(engine::SceneObject& object, const MapObject& source) {
  auto& area = object.AddComponent<engine::BoxCollider2D>();
  area.SetSize(source.size);
  area.SetIsTrigger(true);
  const MapProperties& p = source.properties;
  engine::SceneObject& panel = BuildPanel(object, p.GetString("hint", ""));
  engine::SpriteRenderer& bar = BuildBar(panel);
  auto& tutorial = object.AddComponent<TutorialInputManipulation>();
  tutorial.infoPanel = &panel;
  tutorial.fillBar = &bar;
  tutorial.tutorialName = p.GetString("tutorialName", "TestTutorial");
  tutorial.timeToWait = static_cast<float>(p.GetFloat("timeToWait", 1));
  tutorial.useTimer = p.GetBool("useTimer", false);
  tutorial.timerTime = static_cast<float>(p.GetFloat("timerTime", 1));
  tutorial.teleportPlayer = p.GetBool("teleportPlayer", false);
}

void RegisterTutorials(ElementFactory& factory) {
  factory.Register("Tutorial", BuildTutorial);
}

}  // namespace game
