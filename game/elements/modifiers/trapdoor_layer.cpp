/*
 * Turns the scene object of a tile layer into a working trapdoor. The map's tilesets are scanned
 * for the two marked tiles, and their global ids go, together with the layer's tilemap and a
 * collider, into a new TrapdoorTilemap component.
 */
#include "game/elements/modifiers/trapdoor_layer.h"

#include "engine/physics/tilemap_collider2d.h"
#include "engine/tilemap/tilemap.h"
#include "game/elements/modifiers/trapdoor_tilemap.h"

namespace game {

TrapdoorTiles FindTrapdoorTiles(const LevelMap& map) {
  TrapdoorTiles tiles;
  for (const MapTileset& set : map.tilesets) {
    for (const TilesetTile& tile : set.tiles) {
      const std::string state = tile.properties.GetString("trapdoorState");
      const int gid = set.firstGid + tile.id;
      // The zero test keeps the first match across all tilesets: firstGid 101 with tile id 4 gives
      // 105, and a later "closed" tile is ignored.
      if (state == "closed" && tiles.closed == 0) tiles.closed = gid;
      if (state == "open" && tiles.open == 0) tiles.open = gid;
    }
  }
  return tiles;
}

bool AttachTrapdoorLayer(engine::SceneObject& layerObject, const TileLayer& layer,
                         const LevelMap& map) {
  auto* tilemap = layerObject.GetComponent<engine::Tilemap>();
  if (!layer.trapdoor || !tilemap) return false;
  const TrapdoorTiles tiles = FindTrapdoorTiles(map);
  auto* collider = layerObject.GetComponent<engine::TilemapCollider2D>();
  // A collider already on the object is reused.
  if (!collider) collider = &layerObject.AddComponent<engine::TilemapCollider2D>();
  auto& trapdoor = layerObject.AddComponent<TrapdoorTilemap>();
  trapdoor.tilemap = tilemap;
  trapdoor.tilemapCollider = collider;
  trapdoor.trapdoorClosed = tiles.closed;
  trapdoor.trapdoorOpen = tiles.open;
  return true;
}

}  // namespace game
