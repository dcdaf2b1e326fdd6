#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/template.h"
#include "game/level/level_manager.h"
#include "game/level/level_map.h"

namespace engine {
class SceneObject;
}

namespace game {

class LevelElementRegistry;
class LevelMapLoader;
struct WorldManifest;

// Turns a checked map into the template the level play manager instantiates.
using LevelTemplateBuilder = std::function<engine::Template(std::shared_ptr<const LevelMap>)>;

// Called for each map object once its scene object exists inside a template being built, so that
// element code can attach its components and read the object's settings.
using LevelObjectHook = std::function<void(engine::SceneObject&, const MapObject&)>;
// Called for each tile layer once its scene object and Tilemap exist, so that the level play step
// can add the renderer, the collider or a trapdoor's behaviour.
using LevelTileLayerHook =
    std::function<void(engine::SceneObject&, const TileLayer&, const LevelMap&)>;

// The plain level: under the root, one child per tile layer with an engine::Tilemap of its cells
// (cell (0, 0) is the bottom-left tile of the map, ids are global tile ids), and one child per
// map object, named and tagged as the game looks it up ("Spawn", "Goal", "Stalagtide", ...), at
// the middle of its area with its rotation. Easy-only and hard-only layers and objects are
// listed on a PlayModeSwitch on the root. Layers and objects are built even when hidden in the
// editor: hiding is an editing aid there, not a level setting. The layers no run changes are
// listed on a StandingLayers on the root, and a build of the same map adopts them from an
// offer instead of building them again (see StandingLayers::Offer).
engine::Template BuildLevelTemplate(std::shared_ptr<const LevelMap> map,
                                    const LevelElementRegistry& registry,
                                    LevelObjectHook onObject = {},
                                    LevelTileLayerHook onTileLayer = {});
LevelTemplateBuilder BasicLevelTemplateBuilder(const LevelElementRegistry& registry,
                                               LevelObjectHook onObject = {},
                                               LevelTileLayerHook onTileLayer = {});

// The regions of one world of the manifest (1-based), every map loaded and built. A map that
// fails leaves an empty template in its place, so that the positions of the others stay, and
// its errors in `errors`.
struct WorldLevels {
  std::vector<Region> regions;
  std::vector<std::string> errors;
};
WorldLevels LoadWorldLevels(const WorldManifest& manifest, int world, const LevelMapLoader& loader,
                            const LevelTemplateBuilder& builder);

}  // namespace game
