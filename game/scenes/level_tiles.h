#pragma once

namespace engine {
class SceneObject;
}

namespace game {

struct LevelMap;
struct TileLayer;

// Makes a level's tile layer visible and solid: a renderer drawing each cell with its tileset's
// art, a merged collider, and for trapdoor layers the trapdoor behaviour. A layer with the bool
// property "solid" set to false is drawn only (grass in front, background rocks).
void DressTileLayer(engine::SceneObject& layerObject, const TileLayer& layer, const LevelMap& map);

}  // namespace game
