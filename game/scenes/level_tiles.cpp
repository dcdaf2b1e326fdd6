#include "game/scenes/level_tiles.h"

#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "engine/physics/tilemap_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_library.h"
#include "engine/tilemap/tilemap.h"
#include "engine/tilemap/tilemap_renderer.h"
#include "game/elements/modifiers/trapdoor_layer.h"
#include "game/level/level_map.h"

namespace game {
namespace {

// Tiles are drawn one world unit square whatever their pixel size, so they are rasterised at the
// size one unit is shown: a frame holds a hundred of them, and a scaled copy costs several plain
// ones.
engine::SpritePtr TileSprite(const TilesetTile& tile) {
  if (tile.imageFile.empty()) return nullptr;
  const float shown = engine::RenderSystem::ShownPixelsPerUnit(engine::Camera::main());
  return engine::SpriteLibrary::Current().LoadForShownSize(tile.imageFile, {shown, shown}, shown);
}

// Every tile of the map's tilesets, not only those placed: a trapdoor swaps in its open tile
// while the level runs.
void FillPalette(engine::TilemapRenderer& renderer, const LevelMap& map) {
  for (const MapTileset& tileset : map.tilesets) {
    for (const TilesetTile& tile : tileset.tiles) {
      if (!tile.imageFile.empty()) {
        renderer.SetTileSprite(tileset.firstGid + tile.id, TileSprite(tile));
      }
    }
  }
}

}  // namespace

void DressTileLayer(engine::SceneObject& layerObject, const TileLayer& layer, const LevelMap& map) {
  auto* tilemap = layerObject.GetComponent<engine::Tilemap>();
  if (!tilemap) return;
  auto& renderer = layerObject.AddComponent<engine::TilemapRenderer>();
  renderer.sortingOrder = static_cast<int>(layer.properties.GetInt("sortingOrder", layer.order));
  FillPalette(renderer, map);
  if (!layer.properties.GetBool("solid", true)) return;
  layerObject.AddComponent<engine::TilemapCollider2D>();
  // The jump controller knows trapdoor ground by its scene-object name.
  if (AttachTrapdoorLayer(layerObject, layer, map)) layerObject.name = "Trapdoor";
}

}  // namespace game
