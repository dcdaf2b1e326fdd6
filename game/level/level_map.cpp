/*
 * Answers questions about a level map held as plain data: its typed settings, tiles, objects and
 * death heights. Searches walk the lists in stored order, and those for a single item return a
 * pointer into the map, or null when nothing matches. The typed getters give the caller's fallback
 * both for a missing name and for a type that does not fit.
 */
#include "game/level/level_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace game {

namespace {

// Read in both directions, by PropertyTypeName and PropertyTypeFromName, so each type and each
// name may stand here only once.
constexpr std::array<std::pair<PropertyType, const char*>, 8> propertyTypeNames{{
    {PropertyType::String, "string"},
    {PropertyType::Int, "int"},
    {PropertyType::Float, "float"},
    {PropertyType::Bool, "bool"},
    {PropertyType::Color, "color"},
    {PropertyType::File, "file"},
    {PropertyType::Object, "object"},
    {PropertyType::Class, "class"},
}};

bool IsText(PropertyType type) {
  return type == PropertyType::String || type == PropertyType::File || type == PropertyType::Color;
}

// Turns about the origin with y pointing up: (1, 0) by 90 degrees becomes (0, 1).
engine::Vector2 Rotate(engine::Vector2 v, float degreesCounterClockwise) {
  const double radians = degreesCounterClockwise * std::numbers::pi / 180.0;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c)};
}

}  // namespace

const char* PropertyTypeName(PropertyType type) {
  for (const auto& [t, name] : propertyTypeNames) {
    if (t == type) return name;
  }
  return "?";
}

std::optional<PropertyType> PropertyTypeFromName(std::string_view name) {
  for (const auto& [t, n] : propertyTypeNames) {
    if (name == n) return t;
  }
  return std::nullopt;
}

const MapProperty* MapProperties::Find(std::string_view name) const {
  for (const auto& p : items) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

std::string MapProperties::GetString(std::string_view name, std::string fallback) const {
  const MapProperty* p = Find(name);
  return p && IsText(p->type) ? p->text : fallback;
}

long long MapProperties::GetInt(std::string_view name, long long fallback) const {
  const MapProperty* p = Find(name);
  // An object reference is kept in the integer field too. A float is not rounded; it yields the
  // fallback.
  if (!p || (p->type != PropertyType::Int && p->type != PropertyType::Object)) return fallback;
  return p->integer;
}

double MapProperties::GetFloat(std::string_view name, double fallback) const {
  const MapProperty* p = Find(name);
  if (!p) return fallback;
  if (p->type == PropertyType::Float) return p->number;
  // A whole number typed for a float setting counts: 3 is read as 3.0.
  if (p->type == PropertyType::Int) return static_cast<double>(p->integer);
  return fallback;
}

bool MapProperties::GetBool(std::string_view name, bool fallback) const {
  const MapProperty* p = Find(name);
  return p && p->type == PropertyType::Bool ? p->flag : fallback;
}

const TilesetTile* MapTileset::FindTile(int localId) const {
  for (const auto& tile : tiles) {
    if (tile.id == localId) return &tile;
  }
  return nullptr;
}

bool MapTileset::HasTile(int localId) const {
  if (localId < 0) return false;
  // Without a shared image the ids may have gaps, so the tile must be listed. With one, they run
  // from 0 to tileCount - 1.
  if (image.empty()) return FindTile(localId) != nullptr;
  return localId < tileCount;
}

MapCell MapCell::FromRaw(std::uint32_t raw) {
  MapCell cell;
  // The flip flags share the raw number with the tile id and must be masked out, or TilesetFor
  // would look up a far too large gid.
  cell.gid = raw & ~FlagBits;
  cell.flipHorizontal = (raw & FlipHorizontalBit) != 0;
  cell.flipVertical = (raw & FlipVerticalBit) != 0;
  cell.flipDiagonal = (raw & FlipDiagonalBit) != 0;
  return cell;
}

engine::Vector2 MapObject::Center() const {
  switch (shape) {
    case ObjectShape::Rectangle:
    case ObjectShape::Ellipse:
      // The anchor is the top-left corner, so the area hangs below it.
      return position + Rotate({size.x / 2, -size.y / 2}, rotation);
    case ObjectShape::Tile:
      // A tile object is anchored at its bottom-left corner, so its area rises from there.
      // Unrotated at (2, 3) with size 4 by 2, its centre is (4, 4), where a rectangle's would be
      // (4, 2).
      return position + Rotate({size.x / 2, size.y / 2}, rotation);
    case ObjectShape::Point:
    case ObjectShape::Polygon:
    case ObjectShape::Polyline:
      break;
  }
  return position;
}

const MapTileset* LevelMap::TilesetFor(std::uint32_t gid) const {
  const MapTileset* found = nullptr;
  for (const auto& tileset : tilesets) {
    // The last match wins, which needs tilesets sorted by rising firstGid. With first ids 1 and
    // 101, gid 57 falls to the first and 150 to the second. A result does not prove that the tile
    // exists; HasTile tells that.
    if (static_cast<std::uint32_t>(tileset.firstGid) <= gid) found = &tileset;
  }
  return found;
}

const MapObject* LevelMap::FindObject(std::string_view kind) const {
  for (const auto& layer : objectLayers) {
    for (const auto& object : layer.objects) {
      if (object.Kind() == kind) return &object;
    }
  }
  return nullptr;
}

// The pointers lead into the layers' own lists, so they hold only while the map is alive and those
// lists are unchanged.
std::vector<const MapObject*> LevelMap::FindObjects(std::string_view kind) const {
  std::vector<const MapObject*> found;
  for (const auto& layer : objectLayers) {
    for (const auto& object : layer.objects) {
      if (object.Kind() == kind) found.push_back(&object);
    }
  }
  return found;
}

double LevelMap::DeathHeight() const {
  const double set = properties.GetFloat(kDeathHeightSetting, 0);
  // Exactly 0 counts as unset, so a map cannot ask for a death height of 0.
  return set != 0 ? set : height + kHeadroomAboveMap;
}

double LevelMap::DeathDepth() const {
  return properties.GetFloat(kDeathDepthSetting, kDefaultDeathDepth);
}

}  // namespace game
