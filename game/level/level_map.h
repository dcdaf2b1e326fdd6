#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace game {

// The value kinds of a Tiled custom property. "class" properties are kept by name only: no
// element of the game reads structured members.
enum class PropertyType { String, Int, Float, Bool, Color, File, Object, Class };

const char* PropertyTypeName(PropertyType type);
std::optional<PropertyType> PropertyTypeFromName(std::string_view name);

// One typed custom property. Only the member that matches `type` is meaningful: `text` for
// string, file and color (the "#AARRGGBB" text), `integer` for int and object (the object id),
// `number` for float, `flag` for bool.
struct MapProperty {
  std::string name;
  PropertyType type = PropertyType::String;
  std::string text;
  long long integer = 0;
  double number = 0;
  bool flag = false;
  // For color properties; opaque white when the text was empty.
  engine::Color color;
};

class MapProperties {
 public:
  std::vector<MapProperty> items;

  const MapProperty* Find(std::string_view name) const;
  // Typed reads with a fallback for a missing property or one of another kind; an int property
  // reads as float too, since Tiled users often type 2 where 2.0 was meant.
  std::string GetString(std::string_view name, std::string fallback = {}) const;
  long long GetInt(std::string_view name, long long fallback = 0) const;
  double GetFloat(std::string_view name, double fallback = 0) const;
  bool GetBool(std::string_view name, bool fallback = false) const;
};

struct TilesetTile {
  int id = 0;         // local id within the tileset
  std::string image;  // image of this tile in an image-collection tileset, else empty
  // The image as the file to draw: absolute, symlinks resolved, checked by the loader to be a
  // regular file of a sane size inside the assets folder or the map's folder.
  std::string imageFile;
  std::string type;  // the tile's class, if any
  MapProperties properties;
};

struct MapTileset {
  int firstGid = 1;
  std::string name;
  std::string source;  // the .tsj file as the map names it; empty for an embedded tileset
  int tileCount = 0;
  int columns = 0;    // 0 for an image collection
  int tileWidth = 0;  // pixels
  int tileHeight = 0;
  std::string image;  // the sheet image; empty for an image collection
  // The folder the image paths are relative to: the tileset file's, or the map's for a tileset
  // embedded in the map.
  std::string folder;
  std::vector<TilesetTile> tiles;  // only tiles with an image, class or properties
  MapProperties properties;

  const TilesetTile* FindTile(int localId) const;
  // Whether the local id names a tile of this set: below the tile count of a sheet, or one of
  // the listed tiles of an image collection (whose ids may have gaps).
  bool HasTile(int localId) const;
};

// A cell of a tile layer: the global tile id with Tiled's flip flags split off. gid 0 is empty.
struct MapCell {
  std::uint32_t gid = 0;
  bool flipHorizontal = false;
  bool flipVertical = false;
  bool flipDiagonal = false;

  static constexpr std::uint32_t FlipHorizontalBit = 0x80000000u;
  static constexpr std::uint32_t FlipVerticalBit = 0x40000000u;
  static constexpr std::uint32_t FlipDiagonalBit = 0x20000000u;
  static constexpr std::uint32_t RotateHexBit = 0x10000000u;
  static constexpr std::uint32_t FlagBits = 0xF0000000u;

  static MapCell FromRaw(std::uint32_t raw);
};

// Which play modes a layer exists in.
enum class LayerMode { Both, OnlyEasy, OnlyHard };

struct TileLayer {
  int id = 0;
  std::string name;
  int order = 0;  // position among all layers of the map, bottom first
  int width = 0;
  int height = 0;
  // Row-major as in the file: row 0 is the top row of the map.
  std::vector<MapCell> cells;
  bool visible = true;
  float opacity = 1;
  engine::Vector2 offset;  // world units, y up
  LayerMode mode = LayerMode::Both;
  bool trapdoor = false;
  MapProperties properties;

  const MapCell& At(int column, int row) const { return cells[row * width + column]; }
  // The game's cell y of a file row: the bottom row of the map is y = 0.
  int GameRow(int row) const { return height - 1 - row; }
};

enum class ObjectShape { Rectangle, Point, Ellipse, Polygon, Polyline, Tile };

// A placed object, already in game units: one tile is one world unit, y points up, rotation is
// counter-clockwise degrees.
struct MapObject {
  int id = 0;
  std::string name;
  std::string type;  // the object's class ("type" before Tiled 1.9 and again from 1.10)
  ObjectShape shape = ObjectShape::Rectangle;
  // Tiled's anchor converted: the top-left corner of a rectangle or ellipse, the bottom-left of
  // a tile object, the point itself, the origin of a polygon's points.
  engine::Vector2 position;
  engine::Vector2 size;  // world units
  float rotation = 0;    // degrees counter-clockwise about `position`
  bool visible = true;
  std::uint32_t gid = 0;  // tile objects only, flags stripped
  // Polygon and polyline points relative to `position`, y up, before rotation.
  std::vector<engine::Vector2> points;
  MapProperties properties;

  // What the game means by the object: its class, or its name when the class is empty.
  const std::string& Kind() const { return type.empty() ? name : type; }
  // The middle of the area the object covers, rotation included; the position itself for
  // points, polygons and polylines.
  engine::Vector2 Center() const;
};

struct ObjectLayer {
  int id = 0;
  std::string name;
  int order = 0;
  bool visible = true;
  engine::Vector2 offset;
  LayerMode mode = LayerMode::Both;
  MapProperties properties;
  std::vector<MapObject> objects;
};

// The map settings of the character's height band and their defaults.
inline constexpr const char* kDeathHeightSetting = "deathHeight";
inline constexpr const char* kDeathDepthSetting = "deathDepth";
inline constexpr double kDefaultDeathDepth = -12.5;
// How far above the map's top row the character still lives when the map sets no death
// height: more than a full jump, so that a jump from the top row is not a death.
inline constexpr double kHeadroomAboveMap = 6;

// A parsed and checked Tiled map.
struct LevelMap {
  std::string file;  // the name used in messages
  int width = 0;     // tiles
  int height = 0;
  int tileWidth = 0;  // pixels
  int tileHeight = 0;
  MapProperties properties;
  std::vector<MapTileset> tilesets;  // ascending firstGid
  std::vector<TileLayer> tileLayers;
  std::vector<ObjectLayer> objectLayers;

  // The tileset a global id belongs to, or nullptr when it is below every firstGid.
  const MapTileset* TilesetFor(std::uint32_t gid) const;
  // First object of that kind in any object layer, or nullptr.
  const MapObject* FindObject(std::string_view kind) const;
  std::vector<const MapObject*> FindObjects(std::string_view kind) const;

  // World heights below and above which the character is lost: the map's settings, or the
  // map's height plus kHeadroomAboveMap and kDefaultDeathDepth.
  double DeathHeight() const;
  double DeathDepth() const;
};

}  // namespace game
