/*
 * Turns loaded level maps into engine templates, and a manifest world into regions of such
 * templates. Loading checks the world number, reads each level file and hands each good map to a
 * builder, which wraps it in a template. Building the template's root later adds the mode switch
 * and height band, then the tile layers, then one child for each map object. The map is shared and
 * const, so the build step reads it without changing it. Tile layers that can stand are adopted
 * when possible and made anew otherwise.
 */
#include "game/level/level_template_builder.h"

#include <utility>

#include "engine/core/scene_object.h"
#include "engine/tilemap/tilemap.h"
#include "game/level/level_element_registry.h"
#include "game/level/level_height_band.h"
#include "game/level/level_map_loader.h"
#include "game/level/play_mode_switch.h"
#include "game/level/standing_layers.h"
#include "game/level/world_manifest.h"

namespace game {

namespace {

// The scene-object name and tag of each map object, settled when the template is made so that
// building it needs nothing but the map.
struct ObjectIdentity {
  std::string name;
  std::string tag;
};

// Flattens the objects of all layers into one list, layer by layer. The build step walks the map
// in the same order and pairs by position, so both loops must visit the same objects.
std::vector<ObjectIdentity> Identities(const LevelMap& map, const LevelElementRegistry& registry) {
  std::vector<ObjectIdentity> identities;
  for (const auto& layer : map.objectLayers) {
    for (const auto& object : layer.objects) {
      const LevelElementKind* kind = registry.Find(object.Kind());
      // A kind the registry lacks still gets an entry, named after the kind itself; skipping it
      // would shift each later identity onto the wrong object.
      identities.push_back(kind ? ObjectIdentity{kind->sceneObjectName, kind->tag}
                                : ObjectIdentity{object.Kind(), "Untagged"});
    }
  }
  return identities;
}

// Serves object layers as well as tile layers, despite the list names. A layer with any other mode
// goes in neither list.
void ListByMode(PlayModeSwitch& modes, LayerMode mode, engine::SceneObject& object) {
  if (mode == LayerMode::OnlyEasy) modes.onlyEasyTilemaps.emplace_back(&object);
  if (mode == LayerMode::OnlyHard) modes.onlyHardTilemaps.emplace_back(&object);
}

engine::SceneObject& BuildTileLayer(engine::SceneObject& root, const LevelMap& map,
                                    const TileLayer& layer, PlayModeSwitch& modes,
                                    const LevelTileLayerHook& onTileLayer) {
  engine::SceneObject& child = engine::SceneObject::Create(layer.name, &root);
  child.transform.SetLocalPosition(layer.offset);
  auto& tilemap = child.AddComponent<engine::Tilemap>();
  std::vector<engine::CellPos> positions;
  std::vector<int> ids;
  for (int row = 0; row < layer.height; ++row) {
    for (int column = 0; column < layer.width; ++column) {
      const MapCell& cell = layer.At(column, row);
      // Gid 0 is an empty cell. A one-row layer with gids 5, 0, 7 gives columns 0 and 2 with ids 5
      // and 7, so the two lists stay the same length.
      if (cell.gid == 0) continue;
      positions.push_back({column, layer.GameRow(row)});
      ids.push_back(static_cast<int>(cell.gid));
    }
  }
  tilemap.SetTiles(positions, ids);
  ListByMode(modes, layer.mode, child);
  // Runs last, so the hook sees a child that is already placed, filled and listed by mode.
  if (onTileLayer) onTileLayer(child, layer, map);
  return child;
}

// Each layer in the map's order, so the level's children stand as they always do whether a
// standing layer was adopted or made.
void BuildTileLayers(engine::SceneObject& root, const LevelMap& map, PlayModeSwitch& modes,
                     const LevelTileLayerHook& onTileLayer) {
  auto& standing = root.AddComponent<StandingLayers>();
  for (std::size_t index = 0; index < map.tileLayers.size(); ++index) {
    const TileLayer& layer = map.tileLayers[index];
    if (!StandingLayers::Stands(layer)) {
      BuildTileLayer(root, map, layer, modes, onTileLayer);
      continue;
    }
    engine::SceneObject* adopted = StandingLayers::Adopt(map, index, root);
    // BuildTileLayer lists the layers it makes, so only an adopted one is listed here. The tile
    // layer hook is not called for it either.
    if (adopted) ListByMode(modes, layer.mode, *adopted);
    standing.Record(map, index,
                    adopted ? *adopted : BuildTileLayer(root, map, layer, modes, onTileLayer));
  }
}

}  // namespace

engine::Template BuildLevelTemplate(std::shared_ptr<const LevelMap> map,
                                    const LevelElementRegistry& registry, LevelObjectHook onObject,
                                    LevelTileLayerHook onTileLayer) {
  // Identities and name are both read before the map is moved into the closure, which leaves this
  // pointer null.
  std::vector<ObjectIdentity> identities = Identities(*map, registry);
  std::string name = map->file;
  auto build = [map = std::move(map), identities = std::move(identities),
                onObject = std::move(onObject),
                onTileLayer = std::move(onTileLayer)](engine::SceneObject& root) {
    auto& modes = root.AddComponent<PlayModeSwitch>();
    auto& band = root.AddComponent<LevelHeightBand>();
    band.deathDepth = static_cast<float>(map->DeathDepth());
    band.deathHeight = static_cast<float>(map->DeathHeight());
    BuildTileLayers(root, *map, modes, onTileLayer);
    std::size_t index = 0;
    for (const auto& layer : map->objectLayers) {
      for (const auto& object : layer.objects) {
        // The index runs on across layers: with 3 objects in the first layer, the second layer
        // starts at identity 3.
        const ObjectIdentity& identity = identities[index++];
        engine::SceneObject& child = engine::SceneObject::Create(identity.name, &root);
        child.tag = identity.tag;
        child.transform.SetLocalPosition(object.Center());
        child.transform.SetLocalRotation(object.rotation);
        ListByMode(modes, layer.mode, child);
        if (onObject) onObject(child, object);
      }
    }
  };
  return engine::Template(std::move(name), std::move(build));
}

LevelTemplateBuilder BasicLevelTemplateBuilder(const LevelElementRegistry& registry,
                                               LevelObjectHook onObject,
                                               LevelTileLayerHook onTileLayer) {
  // The registry is captured by copy, so the builder may outlive the caller's, and the hooks are
  // copied for each map because the builder runs many times.
  return [registry, onObject = std::move(onObject),
          onTileLayer = std::move(onTileLayer)](std::shared_ptr<const LevelMap> map) {
    return BuildLevelTemplate(std::move(map), registry, onObject, onTileLayer);
  };
}

WorldLevels LoadWorldLevels(const WorldManifest& manifest, int world, const LevelMapLoader& loader,
                            const LevelTemplateBuilder& builder) {
  WorldLevels levels;
  // Worlds count from 1: with 3 worlds, 1 to 3 pass and read entries 0 to 2, while 0 and 4 give an
  // error and no regions.
  if (world < 1 || world > static_cast<int>(manifest.worlds.size())) {
    levels.errors.push_back("the manifest has no world " + std::to_string(world));
    return levels;
  }
  for (const auto& manifestRegion : manifest.worlds[world - 1].regions) {
    Region& region = levels.regions.emplace_back();
    for (const auto& file : manifestRegion.levels) {
      LevelMapLoadResult result = loader.Load(manifest.folder / file);
      if (!result.ok()) {
        levels.errors.insert(levels.errors.end(), result.errors.begin(), result.errors.end());
        // A default entry holds the failed level's place, so later levels keep their manifest
        // positions; loading goes on and gathers the errors of all files.
        region.levels.emplace_back();
        continue;
      }
      region.levels.push_back(builder(std::make_shared<const LevelMap>(std::move(*result.map))));
    }
  }
  return levels;
}

}  // namespace game
