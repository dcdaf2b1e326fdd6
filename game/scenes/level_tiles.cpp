#include "game/scenes/level_tiles.h"

#include <filesystem>
#include <map>

#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "engine/physics/tilemap_collider2d.h"
#include "engine/render/sprite_library.h"
#include "engine/tilemap/tilemap.h"
#include "engine/tilemap/tilemap_renderer.h"
#include "game/elements/modifiers/trapdoor_layer.h"
#include "game/level/level_map.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Tiles are drawn one world unit wide whatever their pixel size.
engine::SpritePtr TileSprite(const MapTileset& tileset, const TilesetTile& tile) {
  if (tile.image.empty()) return nullptr;
  const fs::path path = (fs::path(tileset.folder) / tile.image).lexically_normal();
  const float pixelsPerUnit = tileset.tileWidth > 0 ? static_cast<float>(tileset.tileWidth) : 64.0f;
  return engine::SpriteLibrary::Current().Load(path.string(), pixelsPerUnit);
}

void FillPalette(engine::TilemapRenderer& renderer, const engine::Tilemap& tilemap,
                 const LevelMap& map) {
  std::map<int, bool> done;
  tilemap.ForEachTile([&](int, int, int gid) {
    if (done[gid]) return;
    done[gid] = true;
    const MapTileset* tileset = map.TilesetFor(static_cast<std::uint32_t>(gid));
    if (!tileset) return;
    const TilesetTile* tile = tileset->FindTile(gid - tileset->firstGid);
    if (tile) renderer.SetTileSprite(gid, TileSprite(*tileset, *tile));
  });
}

}  // namespace

void DressTileLayer(engine::SceneObject& layerObject, const TileLayer& layer, const LevelMap& map) {
  auto* tilemap = layerObject.GetComponent<engine::Tilemap>();
  if (!tilemap) return;
  auto& renderer = layerObject.AddComponent<engine::TilemapRenderer>();
  renderer.sortingOrder = static_cast<int>(layer.properties.GetInt("sortingOrder", layer.order));
  FillPalette(renderer, *tilemap, map);
  if (!layer.properties.GetBool("solid", true)) return;
  layerObject.AddComponent<engine::TilemapCollider2D>();
  // The jump controller knows trapdoor ground by its scene-object name.
  if (AttachTrapdoorLayer(layerObject, layer, map)) layerObject.name = "Trapdoor";
}

}  // namespace game
