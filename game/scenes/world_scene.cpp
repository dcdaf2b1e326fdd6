/*
 * Assembles the scene of a world in one pass: the camera comes first, then the player factory, the
 * death pieces, the interface and the audio, and last the managers that are wired to them.
 * GameManager receives references to the parts it works with, while LevelManager gets the regions
 * that LoadRegions has read. A manifest or override map that fails to load is logged and leaves no
 * regions, and the rest of the scene is still built. The order of creation matters, because it
 * decides the order in which the components start.
 */
#include "game/scenes/world_scene.h"

#include <filesystem>
#include <memory>

#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/audio_builders.h"
#include "game/core/asset_path.h"
#include "game/elements/decor/background_builder.h"
#include "game/elements/element_factory.h"
#include "game/level/game_manager.h"
#include "game/level/game_time.h"
#include "game/level/game_timer.h"
#include "game/level/ingame_canvas.h"
#include "game/level/level_manager.h"
#include "game/level/level_map_loader.h"
#include "game/level/level_template_builder.h"
#include "game/level/run_figures.h"
#include "game/level/world_manifest.h"
#include "game/player/camera_follow.h"
#include "game/player/death_particle.h"
#include "game/player/death_particle_pool.h"
#include "game/player/player_catalogue.h"
#include "game/player/playerfactory.h"
#include "game/ranked/ghost_menu.h"
#include "game/scenes/ingame_interface.h"
#include "game/scenes/level_tiles.h"

namespace game {
namespace {

using engine::SceneObject;

// A clear sky per world behind the parallax layers.
engine::Color SkyColour(int world) {
  // World 1 and any number not listed take the default colour.
  switch (world) {
    case 2: return {0.16f, 0.11f, 0.27f, 1};
    case 3: return {0.36f, 0.33f, 0.52f, 1};
    default: return {0.62f, 0.84f, 0.95f, 1};
  }
}

LevelTemplateBuilder LevelBuilder(const LevelElementRegistry& registry) {
  // The callback keeps a reference to this factory, so the factory must outlive the returned
  // builder.
  const ElementFactory& elements = ElementFactory::Standard();
  return BasicLevelTemplateBuilder(
      registry, [&elements](SceneObject& object, const MapObject& source) { elements.Build(object, source); },
      DressTileLayer);
}

void LogErrors(const std::vector<std::string>& errors) {
  for (const auto& error : errors) engine::Debug::LogError(error);
}

// The world's regions from the manifest, or the one map a designer asked for.
std::vector<Region> LoadRegions(int world) {
  const LevelMapLoader loader(AssetPath::Root());
  // The builder is made from the loader's registry, so it is declared after the loader and
  // destroyed before it.
  const LevelTemplateBuilder builder = LevelBuilder(loader.Registry());
  if (!WorldScene::mapOverride.empty()) {
    LevelMapLoadResult result = loader.Load(WorldScene::mapOverride);
    if (!result.ok()) {
      engine::Debug::LogError(result.ErrorText());
      return {};
    }
    Region region;
    // The map is moved out of the result into shared, read-only ownership, and the single level
    // stands in a region of its own so that LevelManager gets the same shape of data as from the
    // manifest.
    region.levels.push_back(builder(std::make_shared<const LevelMap>(std::move(*result.map))));
    return {std::move(region)};
  }
  WorldManifestLoadResult manifest = LoadWorldManifest(AssetPath::Of("levels/worlds.json"));
  if (!manifest.ok()) {
    engine::Debug::LogError(manifest.ErrorText());
    return {};
  }
  WorldLevels levels = LoadWorldLevels(*manifest.manifest, world, loader, builder);
  // Errors here do not stop the world: they are logged, and whatever regions were gathered are
  // still returned.
  LogErrors(levels.errors);
  // A member of a local is not moved implicitly on return, so without std::move the regions would
  // be copied.
  return std::move(levels.regions);
}

engine::Template DeathPieceTemplate() {
  return engine::Template("DeathParticle", [](SceneObject& root) {
    root.AddComponent<engine::Rigidbody2D>();
    root.AddComponent<engine::CircleCollider2D>().SetRadius(0.12f);
    root.AddComponent<engine::SpriteRenderer>();
    root.AddComponent<DeathParticle>();
  });
}

CameraFollow& BuildCamera(int world) {
  SceneObject& object = SceneObject::Create("Main Camera");
  object.tag = "MainCamera";
  auto& camera = object.AddComponent<engine::Camera>();
  camera.backgroundColor = SkyColour(world);
  auto& follow = object.AddComponent<CameraFollow>();
  follow.cam = camera;
  // The view never shows what lies below the map's bottom row.
  follow.MinCameraHeight = camera.orthographicSize;
  BuildWorldBackground(world, object);
  return follow;
}

}  // namespace

void WorldScene::Build(engine::Scene&, int world) {
  CameraFollow& camera = BuildCamera(world);

  SceneObject& factoryObject = SceneObject::Create("Playerfactory");
  auto& factory = factoryObject.AddComponent<Playerfactory>();
  PlayerCatalogue(AssetPath::Of("art/player")).Fill(factory);

  auto& pool = SceneObject::Create("DeathParticlePool").AddComponent<DeathParticlePool>();
  pool.deathParticle = DeathPieceTemplate();

  IngameCanvas& canvas = BuildIngameInterface();
  BuildWorldAudio(world);

  // The manager's Start must run before the catalogue's, which loads the first level: the
  // engine starts components in the order they were made.
  SceneObject& managerObject = SceneObject::Create("GameManager");
  auto& manager = managerObject.AddComponent<GameManager>();
  SceneObject& timing = SceneObject::Create("GameTimer");
  manager.gameTimer = timing.AddComponent<GameTimer>();
  manager.gameTime = timing.AddComponent<GameTime>();
  manager.cameraFollow = camera;
  manager.deathParticlePool = pool;
  manager.ingameCanvas = canvas;
  if (auto* figures = canvas.GetComponent<RunFigures>()) figures->manager = manager;
  // The ghost menu is optional: without it the manager gets null.
  manager.ghostMenu = canvas.ghostMenu ? canvas.ghostMenu->GetComponent<GhostMenu>() : nullptr;

  auto& levels = SceneObject::Create("LevelManager").AddComponent<LevelManager>();
  levels.world = world;
  // Only the file name without its extension is kept: maps/test.tmj becomes test. Without an
  // override mapName keeps its default.
  if (!mapOverride.empty()) levels.mapName = std::filesystem::path(mapOverride).stem().string();
  levels.regions = LoadRegions(world);
  manager.levelManager = levels;
}

}  // namespace game
