#include "game/elements/decor/background_builder.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/asset_path.h"
#include "game/elements/decor/background_manager.h"

namespace game {

namespace {

constexpr float kTileWidth = 3.12f;  // the manager's tile width in the layers' local units
constexpr float kLayerScale = 8.5f;  // one tile a little wider than the view
constexpr float kLayerBottom = -6;   // local height of the layers' lower edge, before the lift
constexpr int kSkyOrder = -32000;    // behind everything the level draws
constexpr int kLayerOrder = -31000;

// Far layers follow the camera almost fully, the near one least, in hundredths.
constexpr engine::Vector2 kLayerFollow[] = {{92, 95}, {75, 85}, {50, 70}};

std::string Folder(int world) {
  const int w = world >= 1 && world <= 3 ? world : 1;
  return "art/backgrounds/w" + std::to_string(w) + "/";
}

// The backgrounds cover most of the screen: rasterised at the size they are shown, they are
// copied, not scaled, on every frame.
float ScreenPixelsPerUnit(const engine::SceneObject& camera) {
  return engine::RenderSystem::ShownPixelsPerUnit(camera.GetComponent<engine::Camera>());
}

void BuildSky(engine::SceneObject& camera, const std::string& folder) {
  engine::SceneObject& sky = engine::SceneObject::Create("Sky", &camera);
  auto& renderer = sky.AddComponent<engine::SpriteRenderer>();
  const auto* view = camera.GetComponent<engine::Camera>();
  const float halfHeight = view ? view->orthographicSize : 7.2f;
  const float aspect = view ? view->aspect() : 16.0f / 9.0f;
  // A little larger than the view, so no edge shows while the camera shakes.
  const engine::Vector2 size{2.2f * halfHeight * aspect, 2.2f * halfHeight};
  const float pixelsPerUnit = ScreenPixelsPerUnit(camera);
  renderer.sprite = LoadArtForShownSize(folder + "sky.svg", size * pixelsPerUnit, pixelsPerUnit);
  renderer.sortingOrder = kSkyOrder;
  sky.transform.SetLocalPosition(engine::Vector3{0, 0, 10});
}

Background BuildLayer(engine::SceneObject& root, const std::string& folder, int index,
                      float screenPixelsPerUnit) {
  engine::SceneObject& layer = engine::SceneObject::Create("Layer" + std::to_string(index), &root);
  auto& renderer = layer.AddComponent<engine::SpriteRenderer>();
  const float texturePixelsPerUnit = screenPixelsPerUnit * kLayerScale;
  renderer.sprite =
      LoadArtForShownSize(folder + "layer_" + std::to_string(index) + ".svg",
                          {kTileWidth * texturePixelsPerUnit, 0}, texturePixelsPerUnit, {0.5f, 0});
  renderer.sortingOrder = kLayerOrder + index;
  layer.transform.SetLocalScale(engine::Vector3{kLayerScale, kLayerScale, 1});
  layer.transform.SetLocalPosition(engine::Vector3{0, kLayerBottom, 0});
  Background g;
  g.layerObject = &layer;
  g.relativeSpeed = kLayerFollow[index];
  return g;
}

}  // namespace

BackgroundManager& BuildWorldBackground(int world, engine::SceneObject& camera,
                                        engine::SceneObject* parent) {
  const std::string folder = Folder(world);
  BuildSky(camera, folder);
  engine::Ref<engine::SceneObject> cam(&camera);
  // Through a template, so the manager wakes (and clones its layers) once they all exist.
  const float pixelsPerUnit = ScreenPixelsPerUnit(camera);
  auto build = [folder, cam, pixelsPerUnit](engine::SceneObject& root) {
    std::vector<Background> layers;
    for (int i = 0; i < 3; ++i) layers.push_back(BuildLayer(root, folder, i, pixelsPerUnit));
    auto& manager = root.AddComponent<BackgroundManager>();
    manager.cam = cam;
    manager.width = kTileWidth;
    manager.backgrounds = std::move(layers);
  };
  engine::Template background("Background", build);
  return *background.Instantiate(parent).GetComponent<BackgroundManager>();
}

}  // namespace game
