/*
 * Builds the developer overlay from two separate root objects: a canvas of named lamps with a
 * speed text, and a canvas for the frame-rate label. InstallDebugOverlay waits for the first scene
 * load before building. Both roots outlive scene changes, so one build serves the whole run, and
 * the lamps are then driven through the hooks that DebugCanvas installs.
 */
#include "game/debug/debug_overlay.h"

#include <memory>
#include <string>

#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/debug/debug_canvas.h"
#include "game/debug/fps_display.h"
#include "game/ranked/player_ghost.h"
#include "game/scenes/ui_kit.h"

namespace game {
namespace {

constexpr int kOverlayOrder = 1000;  // above every game canvas
constexpr float kLamp = 56;
constexpr float kGap = 12;
constexpr float kLampX = 300;  // leaves room for the captions, drawn to the left

engine::Image& Lamp(engine::SceneObject& canvas, const char* name, int slot) {
  // Rows are 68 units apart: slot 0 lies at -120 and slot 3 at -324.
  const float y = -120 - slot * (kLamp + kGap);
  engine::SceneObject& lamp = ui_kit::Rect(canvas, name, {0, 1}, {kLampX, y}, {kLamp, kLamp});
  auto& image = lamp.AddComponent<engine::Image>();
  engine::SceneObject& caption =
      ui_kit::Rect(lamp, "Caption", {1, 0.5f}, {kLamp * 5 + kGap, 0}, {kLamp * 5, kLamp});
  ui_kit::Label(caption, name, 32, ui_kit::kCream, false).alignment =
      engine::TextAnchor::MiddleLeft;
  return image;
}

void BuildLamps() {
  engine::SceneObject& canvas = ui_kit::MakeCanvas("DebugCanvas", kOverlayOrder);
  engine::SceneObject::DontDestroyOnLoad(&canvas);
  auto& debug = canvas.AddComponent<DebugCanvas>();
  // Needed before DebugCanvas::Start runs, which otherwise returns without painting the idle
  // colours.
  debug.debugging = true;
  debug.Input = &Lamp(canvas, "Input", 0);
  debug.BufferedInput = &Lamp(canvas, "BufferedInput", 1);
  debug.Grounded = &Lamp(canvas, "Grounded", 2);
  debug.OnWall = &Lamp(canvas, "OnWall", 3);
  // Takes the fifth row, at -392, directly below the four lamps.
  engine::SceneObject& speed =
      ui_kit::Rect(canvas, "Speed", {0, 1}, {kLamp + 160, -120 - 4 * (kLamp + kGap)}, {380, kLamp});
  // DebugCanvas::Start looks for this image on the text's parent, so it belongs here and not on
  // the text object.
  speed.AddComponent<engine::Image>();
  engine::SceneObject& text = ui_kit::Fill(speed, "SpeedText", 8);
  debug.SpeedText = &ui_kit::Label(text, "Speed: 0.0", 32, ui_kit::kCream, false);
}

void BuildFrameRate() {
  engine::SceneObject& root = engine::SceneObject::Create("FpsDisplay");
  root.AddComponent<engine::RectTransform>();
  auto& canvas = root.AddComponent<engine::Canvas>();
  // Sizes in screen pixels: the label is a share of the screen height, not of the layout.
  canvas.scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
  // One above the lamps, so the frame-rate label is drawn over them.
  canvas.sortingOrder = kOverlayOrder + 1;
  // FpsDisplay keeps this root across scene loads in its own Awake.
  root.AddComponent<FpsDisplay>();
}

}  // namespace

void BuildDebugOverlay() {
  BuildLamps();
  BuildFrameRate();
}

void InstallDebugOverlay() {
  // The ghost's record shows over the level, where a revive would put the character.
  PlayerGhost::drawDebugGhostByDefault = true;
  // Shared with the callback so the flag outlives this function.
  auto built = std::make_shared<bool>(false);
  engine::SceneManager::sceneLoaded().Subscribe([built](engine::Scene*, engine::LoadSceneMode) {
    // Later loads stop here; building again would add a second overlay beside the kept one.
    if (*built) return;
    *built = true;
    BuildDebugOverlay();
  });
}

}  // namespace game
