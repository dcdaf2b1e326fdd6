#include "game/scenes/menu_scene.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/elements/decor/background_builder.h"
#include "game/core/save.h"
#include "game/level/level_loader.h"
#include "game/scenes/ui_kit.h"

namespace game {
namespace {

using engine::SceneObject;
using namespace ui_kit;

void OpenWorld(engine::Scene* menu, int world) {
  if (!LevelLoader::instance) return;
  LevelLoader::setLevel(1, 1);
  LevelLoader::instance->loadWorld(menu, world);
}

// Worlds open one after the other: world w once world w - 1 has been finished.
bool WorldOpen(int world) { return Save::GetInt("WorldsCleared") >= world - 1; }

}  // namespace

void BuildMenuScene(engine::Scene& scene, int worldCount) {
  SceneObject& cameraObject = SceneObject::Create("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.AddComponent<engine::Camera>().backgroundColor = {0.62f, 0.84f, 0.95f, 1};
  BuildWorldBackground(1, cameraObject);

  SceneObject& canvas = MakeCanvas("MenuCanvas");
  SceneObject& logo = Rect(canvas, "Logo", {0.5f, 1}, {0, -330}, {1400, 525});
  Picture(logo, "logo");
  engine::Scene* self = &scene;
  const float spacing = 560;
  const float first = -spacing * (worldCount - 1) / 2.0f;
  for (int world = 1; world <= worldCount; ++world) {
    auto& button = MakeButton(canvas, "World" + std::to_string(world), {0.5f, 0.5f},
                              {first + spacing * (world - 1), -260}, {480, 170},
                              WorldOpen(world) ? "icon_play" : "icon_lock",
                              "World " + std::to_string(world));
    button.SetInteractable(WorldOpen(world));
    button.onClick.Subscribe([self, world] { OpenWorld(self, world); });
  }
}

}  // namespace game
