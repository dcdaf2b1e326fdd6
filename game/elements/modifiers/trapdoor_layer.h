#pragma once

#include "engine/core/scene_object.h"
#include "game/level/level_map.h"

namespace game {

// Makes the scene object built for a trapdoor tile layer (TileLayer::trapdoor) a
// TrapdoorTilemap: a collider over its cells and the two tiles that the map's tilesets mark
// with the tile property trapdoorState "closed" and "open" (global ids). The object must already
// carry the layer's engine::Tilemap. Returns false, changing nothing, for a layer that is no
// trapdoor.
bool AttachTrapdoorLayer(engine::SceneObject& layerObject, const TileLayer& layer,
                         const LevelMap& map);

// The global ids of the first tiles marked trapdoorState "closed" and "open", 0 when none.
struct TrapdoorTiles {
  int closed = 0;
  int open = 0;
};
TrapdoorTiles FindTrapdoorTiles(const LevelMap& map);

}  // namespace game
