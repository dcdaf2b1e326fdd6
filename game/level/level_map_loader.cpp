/*
 * Turns the JSON text of a Tiled map into a checked LevelMap, or into messages that say what is
 * wrong and where. The loader reads the file under a size limit and hands the text to a one-use
 * MapReader, which works in a fixed order: header, tilesets, layers, then the checks that need all
 * of these. Its steps share the map being built and one error list; most of them report a problem
 * and carry on, so a half-read map can exist inside the reader, but it is given out only when the
 * error list is empty. Pixels with y down become tile units with y up while layers and objects are
 * read.
 */
#include "game/level/level_map_loader.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "engine/core/bounded_file.h"
#include "engine/render/sprite_library.h"
#include "game/core/base64.h"

namespace game {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Beyond these a map is broken or hostile; real levels stay far below.
constexpr int MaxTileCount = 1 << 20;
// Bounds the recursion between ReadLayerList and ReadLayer. Top-level layers have depth 0 and a
// group at depth 16 is refused, so groups may nest 16 deep.
constexpr int MaxGroupDepth = 16;
// Counted per polygon or polyline, not for the whole map.
constexpr std::size_t MaxPoints = 10000;
// One closing line saying that more were left out can follow these, so the list made by Error ends
// at 51 entries.
constexpr std::size_t MaxErrors = 50;
// NumberMember applies this to every number it reads, opacity and rotation included, and spells
// the range out in its message as text; change both together.
constexpr double MaxCoordinate = 1e9;  // pixels

std::string Quote(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char holding a non-ASCII byte can have.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A text shorter than the prefix compares unequal, since substr cuts at the end of the text; no
// length check is needed.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The integer test has to come before the general number test, because is_number is true for
// integers as well and would hide the more exact answer.
const char* JsonKind(const Json& value) {
  if (value.is_string()) return "a string";
  if (value.is_boolean()) return "a bool";
  if (value.is_number_integer()) return "an integer";
  if (value.is_number()) return "a number";
  if (value.is_array()) return "a list";
  if (value.is_object()) return "an object";
  return "null";
}

// What a message says was found: the value itself for numbers, bools and short strings (a
// designer must see which number is wrong), the kind for lists, objects and long texts.
std::string Shown(const Json& value) {
  constexpr std::size_t MaxShownText = 40;
  if (value.is_number() || value.is_boolean()) return value.dump();
  if (value.is_string() && value.get_ref<const std::string&>().size() <= MaxShownText) {
    return value.dump();
  }
  return JsonKind(value);
}

// Gives nullopt for anything that does not fit a long long exactly. The JSON library keeps 5.0 as
// a floating-point value, so it is not taken for the integer 5.
std::optional<long long> AsInteger(const Json& value) {
  if (!value.is_number_integer()) return std::nullopt;
  // Non-negative integers are parsed as unsigned 64-bit values. One above LLONG_MAX would turn
  // negative in the conversion and could then slip through a caller's range check as another
  // number, so it is refused here.
  if (value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(LLONG_MAX)) return std::nullopt;
    return static_cast<long long>(u);
  }
  return value.get<long long>();
}

// Accepts an empty text (opaque white), "#RRGGBB" or "#AARRGGBB", with hex digits in either case;
// anything else gives nullopt, which the caller reports. The length is checked before the digits,
// so at most eight digits are gathered and they fit 32 bits.
std::optional<engine::Color> ParseColor(std::string_view text) {
  if (text.empty()) return engine::Color::white();
  if (text[0] != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  unsigned value = 0;
  for (char c : text.substr(1)) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                                   ? c - '0'
                                                   : std::tolower(c) - 'a' + 10);
  }
  // Cuts one byte out of the gathered value and scales it to 0..1. For "#80FF0000" the shift by 24
  // gives 0x80 = 128, an alpha of about 0.502, and the shift by 16 gives 0xFF = 255, a red of 1.
  const auto channel = [&](int shift) { return ((value >> shift) & 0xFFu) / 255.0f; };
  // Tiled writes #AARRGGBB, alpha first, or #RRGGBB when opaque.
  const float alpha = text.size() == 9 ? channel(24) : 1.0f;
  return engine::Color{channel(16), channel(8), channel(0), alpha};
}

// Absolute and normal, without a trailing separator, so that lexically_relative compares folders.
fs::path NormalFolder(const fs::path& folder) {
  std::error_code ec;
  fs::path normal = fs::absolute(folder, ec).lexically_normal();
  // A path such as "/game/assets/" stays with an empty last part after normalizing; taking the
  // parent drops that part and leaves "/game/assets". A bare root is its own parent and so stays
  // as it is.
  if (!normal.has_filename() && normal.has_parent_path()) normal = normal.parent_path();
  return normal;
}

// Whether `file` (absolute and normal) lies inside `folder` (from NormalFolder).
bool IsInside(const fs::path& file, const fs::path& folder) {
  // Works on whole path parts, not on text: from "/game/assets" the file "/game/assets2/a.png" is
  // reached by "../assets2/a.png" and counts as outside, although its text begins with the
  // folder's. An empty result means there is no relative path, for instance between different
  // roots, and "." means the folder itself; neither counts as inside.
  const fs::path inside = file.lexically_relative(folder);
  return !inside.empty() && *inside.begin() != ".." && *inside.begin() != ".";
}

// The folder with its symlinks resolved, or as it stands when it does not exist.
fs::path RealFolder(const fs::path& folder) {
  std::error_code ec;
  // fs::canonical fails for a path that does not exist, hence the fallback to the plain normalized
  // folder.
  const fs::path real = fs::canonical(NormalFolder(folder), ec);
  return ec ? NormalFolder(folder) : real;
}

// Whether every ".." of a path comes before its first folder name: a path may climb out of the
// map's folder and then go down, never back out of a folder it went down into (which an element
// that keeps only the part after its art folder would follow out of the assets).
bool ClimbsOnlyAtTheStart(const fs::path& named) {
  bool climbing = true;
  // "../art/a.png" passes, while "../art/../a.png" fails: "art" ends the climbing, so the second
  // ".." is refused. A "." changes nothing either way.
  for (const fs::path& part : named) {
    if (part == "..") {
      if (!climbing) return false;
    } else if (part != ".") {
      climbing = false;
    }
  }
  return true;
}

// Parses one map, collecting every problem rather than stopping at the first, so a designer sees
// them all at once. Each step checks the kind of every member before reading it.
class MapReader {
 public:
  MapReader(const LevelMapLoader& loader_, std::string fileName_, fs::path mapFolder_)
      : loader(loader_), fileName(std::move(fileName_)), mapFolder(std::move(mapFolder_)) {
    // A map played from a file may bring its tilesets and art along in its own folder; a map of
    // the game finds everything under the assets folder.
    for (const fs::path& folder : {loader.AssetsFolder(), mapFolder}) {
      // The order of the two folders is relied on below: index 0 is the assets folder, index 1 the
      // map's folder. Both lists are filled in step, one with the paths as written and one with
      // symlinks resolved.
      allowedFolders.push_back(NormalFolder(folder));
      allowedRealFolders.push_back(RealFolder(folder));
    }
    // IsInside refuses the folder itself, so an invented name is appended to make a map folder
    // that equals the assets folder count as inside. The name need not exist, since the test looks
    // only at the path's text.
    mapInsideAssets = IsInside(allowedFolders[1] / "map", allowedFolders[0]);
  }

  // Meant to be called once per reader: it moves the map or the error list out at the end, and the
  // counters and the tile cache are not reset.
  LevelMapLoadResult Read(std::string_view text) {
    map.file = fileName;
    std::optional<Json> root = ParseJson(text, fileName);
    // A broken header ends the reading here. The later steps divide by the tile size and compare
    // layers with the map size, so they must not run on a map whose header was refused.
    if (root && ReadHeader(*root)) {
      ReadTilesets(*root);
      ReadLayers(*root);
      // Needs the tilesets sorted and the layers filled, so it comes after both, whatever order
      // the file lists them in.
      CheckTileIds();
      // A layer refused for too many objects would only add a missing Spawn or Goal.
      if (objectCount <= LevelMapLoader::MaxObjects) CheckElements();
      CheckMapSettings();
    }
    LevelMapLoadResult result;
    // One error is enough to withhold the map; the caller gets either a map or errors, not both.
    // That is why the steps before may leave a layer or an object out after reporting it.
    if (errors.empty()) {
      result.map = std::move(map);
    } else {
      result.errors = std::move(errors);
    }
    return result;
  }

 private:
  // Puts the file name in front, so callers pass only the place and the problem. When the list is
  // full, one closing line is added, which lifts the size past MaxErrors; further calls then match
  // neither branch and are dropped.
  void Error(const std::string& message) {
    if (errors.size() < MaxErrors) {
      errors.push_back(fileName + ": " + message);
    } else if (errors.size() == MaxErrors) {
      errors.push_back(fileName + ": more errors left out");
    }
  }

  // Reads both the map and its external tilesets. The message is pushed directly, not through
  // Error, because `name` already starts with the map's file name and would otherwise carry it
  // twice.
  std::optional<Json> ParseJson(std::string_view text, const std::string& name) {
    try {
      return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
      errors.push_back(name + ": not valid JSON (" + e.what() + ")");
      return std::nullopt;
    }
  }

  // Member access with a kind check. A missing member is fine unless `required`.
  static const Json* Member(const Json& object, const char* key) {
    // The contains test is needed before the access: operator[] on a const JSON object requires
    // the key to exist. A value that is not an object is treated as having no members, so callers
    // may pass any kind of value.
    if (!object.is_object() || !object.contains(key)) return nullptr;
    return &object[key];
  }

  // `where` is placed directly before the quoted key, so callers end it with a space or ": ". They
  // also choose `max` to fit the type they cast the result to, such as INT_MAX for an id kept as
  // int; keep that in mind when raising a limit.
  std::optional<long long> IntMember(const Json& object, const char* key, const std::string& where,
                                     long long min, long long max, bool required) {
    const Json* value = Member(object, key);
    if (!value) {
      if (required) Error(where + "has no " + Quote(key) + ": the file is incomplete");
      return std::nullopt;
    }
    const auto number = AsInteger(*value);
    if (!number || *number < min || *number > max) {
      Error(where + Quote(key) + " should be an integer from " + std::to_string(min) + " to " +
            std::to_string(max) + ", found " + Shown(*value));
      return std::nullopt;
    }
    return number;
  }

  std::optional<double> NumberMember(const Json& object, const char* key, const std::string& where,
                                     bool required) {
    const Json* value = Member(object, key);
    if (!value) {
      if (required) Error(where + "has no " + Quote(key) + ": the file is incomplete");
      return std::nullopt;
    }
    // Written as a negated comparison so that a NaN, for which every ordered comparison is false,
    // would be refused too.
    if (!value->is_number() || !(std::fabs(value->get<double>()) <= MaxCoordinate)) {
      Error(where + Quote(key) + " should be a number from -1e9 to 1e9, found " + Shown(*value));
      return std::nullopt;
    }
    return value->get<double>();
  }

  // A missing member and one of the wrong kind both give nullopt, but only the second is reported.
  // Callers can therefore add value_or for a default without hiding a mistake, since the reported
  // error already withholds the map.
  std::optional<std::string> StringMember(const Json& object, const char* key,
                                          const std::string& where) {
    const Json* value = Member(object, key);
    if (!value) return std::nullopt;
    if (!value->is_string()) {
      Error(where + Quote(key) + " should be a string, found " + Shown(*value));
      return std::nullopt;
    }
    return value->get<std::string>();
  }

  // Strict about the kind: 0, 1 or the text "true" is an error, not a bool.
  std::optional<bool> BoolMember(const Json& object, const char* key, const std::string& where) {
    const Json* value = Member(object, key);
    if (!value) return std::nullopt;
    if (!value->is_boolean()) {
      Error(where + Quote(key) + " should be true or false, found " + Shown(*value));
      return std::nullopt;
    }
    return value->get<bool>();
  }

  // Fills the map's size, tile size and properties, and answers whether the rest may be read. A
  // wrong file type returns at once, since further messages would be about a file that is no map;
  // orientation, infinity and the four sizes are all looked at before giving up.
  bool ReadHeader(const Json& root) {
    if (!root.is_object()) {
      Error("not a Tiled map: the file should hold one JSON object");
      return false;
    }
    // A missing "type" is let through; only one that says something other than "map" is refused.
    const auto type = StringMember(root, "type", "");
    if (type && *type != "map") {
      Error("not a Tiled map: \"type\" is " + Quote(*type) + ", expected \"map\"");
      return false;
    }
    const auto orientation = StringMember(root, "orientation", "");
    if (orientation.value_or("") != "orthogonal") {
      Error("the map is " + (orientation ? Quote(*orientation) : std::string("of no orientation")) +
            ": levels must be orthogonal (Map > Map Properties > Orientation)");
    }
    if (BoolMember(root, "infinite", "").value_or(false)) {
      Error(
          "the map is infinite: levels need a fixed size (untick Map > Map Properties > Infinite)");
    }
    const auto width = IntMember(root, "width", "map ", 1, LevelMapLoader::MaxMapSide, true);
    const auto height = IntMember(root, "height", "map ", 1, LevelMapLoader::MaxMapSide, true);
    const auto tileWidth = IntMember(root, "tilewidth", "map ", 1, 4096, true);
    const auto tileHeight = IntMember(root, "tileheight", "map ", 1, 4096, true);
    // The error list is tested as well as the values, because a wrong orientation or an infinite
    // map is reported above without returning. The lower limit of 1 on the tile size is what makes
    // the later divisions by it valid.
    if (!errors.empty() || !width || !height || !tileWidth || !tileHeight) return false;
    map.width = static_cast<int>(*width);
    map.height = static_cast<int>(*height);
    map.tileWidth = static_cast<int>(*tileWidth);
    map.tileHeight = static_cast<int>(*tileHeight);
    map.properties = ReadProperties(root, "map: ");
    return true;
  }

  // Shared by the map, tilesets, tiles, layers and objects; `where` tells them apart in messages.
  // An owner without properties gets an empty list, and a property that cannot be read is reported
  // and left out while the others are kept.
  MapProperties ReadProperties(const Json& owner, const std::string& where) {
    MapProperties properties;
    const Json* list = Member(owner, "properties");
    if (!list) return properties;
    if (!list->is_array()) {
      Error(where + "\"properties\" should be a list (save the map with Tiled 1.2 or later)");
      return properties;
    }
    for (const Json& entry : *list) {
      if (auto property = ReadProperty(entry, where)) {
        // Of several properties with the same name the first stays and the later ones are dropped
        // without a message, so a name is unique in the list and Find has one possible answer.
        if (!properties.Find(property->name)) properties.items.push_back(std::move(*property));
      }
    }
    return properties;
  }

  std::optional<MapProperty> ReadProperty(const Json& entry, const std::string& where) {
    const auto name = StringMember(entry, "name", where + "property ");
    if (!entry.is_object() || !name || name->empty()) {
      Error(where + "a property has no name");
      return std::nullopt;
    }
    const std::string label = where + "property " + Quote(*name) + " ";
    // A property without a type counts as a string.
    const std::string typeName = StringMember(entry, "type", label).value_or("string");
    const auto type = PropertyTypeFromName(typeName);
    if (!type) {
      Error(label + "has the unknown type " + Quote(typeName));
      return std::nullopt;
    }
    if (!entry.contains("value")) {
      Error(label + "has no value");
      return std::nullopt;
    }
    MapProperty property;
    property.name = *name;
    property.type = *type;
    // The declared type is set on the property before this call, because ReadPropertyValue chooses
    // the member to fill by it.
    if (!ReadPropertyValue(entry["value"], property)) {
      Error(label + "is declared " + typeName + " but holds " + Shown(entry["value"]));
      return std::nullopt;
    }
    return property;
  }

  // Checks the JSON value against the declared type and fills only the member that belongs to that
  // type; false means the two disagree, and the caller words the error. An int leaves `number` at
  // 0 here; CheckSetting and CheckMapSettings copy it over once they know that a float is wanted.
  static bool ReadPropertyValue(const Json& value, MapProperty& property) {
    switch (property.type) {
      case PropertyType::String:
      case PropertyType::File:
        if (!value.is_string()) return false;
        property.text = value.get<std::string>();
        return true;
      case PropertyType::Color: {
        if (!value.is_string()) return false;
        property.text = value.get<std::string>();
        // An empty color text is valid and gives white, while the text itself is kept as the file
        // had it.
        const auto color = ParseColor(property.text);
        if (color) property.color = *color;
        return color.has_value();
      }
      case PropertyType::Int:
      case PropertyType::Object: {
        const auto number = AsInteger(value);
        if (number) property.integer = *number;
        return number.has_value();
      }
      case PropertyType::Float:
        // A whole number is fine for a float, so a value of 2 in a float property is read as 2.0.
        if (!value.is_number()) return false;
        property.number = value.get<double>();
        return std::isfinite(property.number);
      case PropertyType::Bool:
        if (!value.is_boolean()) return false;
        property.flag = value.get<bool>();
        return true;
      case PropertyType::Class:
        // Only the kind is checked and nothing is stored, so the property remains as a name with
        // its type.
        return value.is_object();
    }
    return false;
  }

  // ---- tilesets

  void ReadTilesets(const Json& root) {
    // A map without this member has no tilesets, which is no error by itself; if a cell then uses
    // a tile, CheckTileIds reports it.
    const Json* list = Member(root, "tilesets");
    if (!list) return;
    if (!list->is_array()) {
      Error("\"tilesets\" should be a list");
      return;
    }
    for (const Json& entry : *list) ReadTilesetReference(entry);
    // LevelMap promises ascending firstGid, and the file's order is not trusted for it. Sorting
    // also brings equal starts side by side, so the loop below finds duplicates by comparing
    // neighbours.
    std::sort(map.tilesets.begin(), map.tilesets.end(),
              [](const MapTileset& a, const MapTileset& b) { return a.firstGid < b.firstGid; });
    for (std::size_t i = 1; i < map.tilesets.size(); ++i) {
      if (map.tilesets[i].firstGid == map.tilesets[i - 1].firstGid) {
        Error("two tilesets start at tile id " + std::to_string(map.tilesets[i].firstGid) +
              ": remove one of them from the map");
      }
    }
  }

  void ReadTilesetReference(const Json& entry) {
    if (!entry.is_object()) {
      Error("a tileset entry should be an object");
      return;
    }
    // The upper limit is the largest id that leaves the four flag bits (MapCell::FlagBits) clear.
    // It also fits an int, so the cast below loses nothing.
    const auto firstGid = IntMember(entry, "firstgid", "tileset ", 1, 0x0FFFFFFF, true);
    if (!firstGid) return;
    const auto source = StringMember(entry, "source", "tileset ");
    // Both branches must leave `folder` set and the tile images resolved. An external tileset does
    // this in ReadExternalTileset, relative to its own file; an embedded one does it here,
    // relative to the map.
    std::optional<MapTileset> tileset;
    if (source) {
      tileset = ReadExternalTileset(*source);
    } else {
      tileset = ReadTileset(entry, "embedded tileset ");
      std::error_code ec;
      if (tileset) {
        tileset->folder = fs::absolute(mapFolder, ec).lexically_normal().string();
        ResolveTileImages(*tileset, "embedded tileset: ");
      }
    }
    if (!tileset) return;
    // Set last and for both branches: the first id belongs to the map's entry, and ReadTileset
    // does not read it from the tileset's JSON.
    tileset->firstGid = static_cast<int>(*firstGid);
    if (source) tileset->source = *source;
    map.tilesets.push_back(std::move(*tileset));
  }

  // ---- files the map names

  bool InsideAllowed(const fs::path& file, const std::vector<fs::path>& folders) const {
    return std::any_of(folders.begin(), folders.end(),
                       [&](const fs::path& folder) { return IsInside(file, folder); });
  }

  // Names only the assets folder when the map lies in it, because the map's folder then adds no
  // further place to put files.
  std::string Outside() const {
    return mapInsideAssets ? "lies outside the assets folder"
                           : "lies outside the assets folder and the map's folder";
  }

  // The file `named` (relative to `base`) as a real path, when it lies inside the assets folder
  // or the map's folder also after its symlinks are followed, is a regular file and is at most
  // `maxBytes` long. Otherwise an error that starts with `label` and ends with `hint`.
  std::optional<fs::path> ResolveNamedFile(const fs::path& base, const std::string& named,
                                           const std::string& label, const std::string& hint,
                                           std::uintmax_t maxBytes) {
    std::error_code ec;
    // Normalizing folds the ".." parts before the folder test: "../tilesets/a.tsj" named by a map
    // in assets/maps becomes assets/tilesets/a.tsj and passes. An absolute `named` replaces `base`
    // altogether, so it is judged by the same test.
    const fs::path file = fs::absolute(base / fs::path(named), ec).lexically_normal();
    if (ec || !InsideAllowed(file, allowedFolders)) {
      Error(label + " " + Outside() + ": " + hint);
      return std::nullopt;
    }
    // Follows the symlinks, which requires the file to exist. It comes after the first folder
    // test, so a path that points outside gets that message, whether or not a file is there.
    const fs::path real = fs::canonical(file, ec);
    if (ec) {
      Error(label + " not found (looked for " + loader.DisplayName(file) + ")");
      return std::nullopt;
    }
    if (!InsideAllowed(real, allowedRealFolders)) {
      Error(label + " " + Outside() + " once its symbolic links are followed: " + hint);
      return std::nullopt;
    }
    if (!fs::is_regular_file(real, ec)) {
      Error(label + " is not a regular file (looked for " + loader.DisplayName(file) + ")");
      return std::nullopt;
    }
    // On failure file_size returns the largest possible value and sets `ec`, so a size that cannot
    // be read is refused along with one that is too large.
    if (fs::file_size(real, ec) > maxBytes || ec) {
      Error(label + " is larger than " + engine::BoundedFile::SizeText(maxBytes));
      return std::nullopt;
    }
    return real;
  }

  // The tileset file, if `source` is a path relative to the map that passes ResolveNamedFile.
  std::optional<fs::path> ResolveTilesetFile(const std::string& source) {
    const fs::path relative(source);
    // An absolute path would work on one computer only, so it is refused even when it points into
    // the assets folder.
    if (source.empty() || relative.has_root_name() || relative.has_root_directory()) {
      Error("tileset " + Quote(source) + ": give the tileset as a path relative to the map");
      return std::nullopt;
    }
    return ResolveNamedFile(mapFolder, source, "tileset " + Quote(source),
                            "keep tilesets under assets/tilesets", LevelMapLoader::MaxFileBytes);
  }

  // Sets every tile's imageFile, or reports the first tile of each image that may not be drawn.
  // Each image is looked at once, however many tiles show it.
  void ResolveTileImages(MapTileset& tileset, const std::string& where) {
    // Keyed by the image text as the tileset names it. A failed image is remembered as nullopt, so
    // the other tiles showing it keep an empty imageFile without repeating the message.
    std::unordered_map<std::string, std::optional<fs::path>> resolved;
    for (TilesetTile& tile : tileset.tiles) {
      if (tile.image.empty()) continue;
      // With the error list full, further images would cost file lookups whose problems could no
      // longer be reported.
      if (errors.size() >= MaxErrors) return;
      auto [known, added] = resolved.try_emplace(tile.image);
      if (added) {
        known->second = ResolveNamedFile(
            tileset.folder, tile.image,
            where + "tile " + std::to_string(tile.id) + " image " + Quote(tile.image),
            "keep art under assets/art", engine::SpriteLibrary::MaxFileBytes);
      }
      if (known->second) tile.imageFile = known->second->string();
    }
  }

  std::optional<MapTileset> ReadExternalTileset(const std::string& source) {
    const std::string label = "tileset " + Quote(source);
    // Judged by the extension before the file is looked for, so the designer is told to export the
    // tileset instead of seeing a JSON parse error.
    if (Lower(fs::path(source).extension().string()) == ".tsx") {
      Error(label + " is in XML: export it as JSON (.tsj) and point the map at that");
      return std::nullopt;
    }
    const auto file = ResolveTilesetFile(source);
    if (!file) return std::nullopt;
    const auto text = engine::BoundedFile::Read(file->string(), LevelMapLoader::MaxFileBytes);
    if (!text.ok()) {
      Error(label + " " + text.problem + " (looked for " + loader.DisplayName(*file) + ")");
      return std::nullopt;
    }
    // Remembers how many errors there were, so that the test after ReadTileset notices problems of
    // this tileset alone and not those of the ones read before it.
    const std::size_t before = errors.size();
    const auto tilesetJson = ParseJson(*text.bytes, fileName + ": " + label);
    if (!tilesetJson) return std::nullopt;
    const auto type = StringMember(*tilesetJson, "type", label + " ");
    if (type && *type != "tileset") {
      Error(label + " is not a tileset (\"type\" is " + Quote(*type) + ")");
      return std::nullopt;
    }
    auto tileset = ReadTileset(*tilesetJson, label + ": ");
    if (errors.size() != before || !tileset) return std::nullopt;
    // Image paths count from where the map says the tileset is, as in Tiled.
    std::error_code ec;
    tileset->folder =
        fs::absolute(mapFolder / fs::path(source), ec).lexically_normal().parent_path().string();
    ResolveTileImages(*tileset, label + ": ");
    return tileset;
  }

  // Reads the part that a tileset file and an embedded entry have in common, and leaves firstGid,
  // source, folder and the image files to the caller. Only the tile count is required; a missing
  // column count or tile size stays 0.
  std::optional<MapTileset> ReadTileset(const Json& json, const std::string& where) {
    if (!json.is_object()) {
      Error(where + "should be a JSON object");
      return std::nullopt;
    }
    MapTileset tileset;
    tileset.name = StringMember(json, "name", where).value_or("");
    const auto tileCount = IntMember(json, "tilecount", where, 0, MaxTileCount, true);
    const auto columns = IntMember(json, "columns", where, 0, MaxTileCount, false);
    const auto tileWidth = IntMember(json, "tilewidth", where, 0, 1 << 16, false);
    const auto tileHeight = IntMember(json, "tileheight", where, 0, 1 << 16, false);
    // Tested after the other numbers have been read, so that their mistakes are reported in the
    // same run.
    if (!tileCount) return std::nullopt;
    tileset.tileCount = static_cast<int>(*tileCount);
    tileset.columns = static_cast<int>(columns.value_or(0));
    tileset.tileWidth = static_cast<int>(tileWidth.value_or(0));
    tileset.tileHeight = static_cast<int>(tileHeight.value_or(0));
    tileset.image = StringMember(json, "image", where).value_or("");
    tileset.properties = ReadProperties(json, where);
    ReadTilesetTiles(json, where, tileset);
    return tileset;
  }

  void ReadTilesetTiles(const Json& json, const std::string& where, MapTileset& tileset) {
    const Json* tiles = Member(json, "tiles");
    if (!tiles) return;
    if (!tiles->is_array() || tiles->size() > static_cast<std::size_t>(MaxTileCount)) {
      Error(where + "\"tiles\" should be a list of at most " + std::to_string(MaxTileCount));
      return;
    }
    for (const Json& entry : *tiles) {
      const auto id = IntMember(entry, "id", where + "tile ", 0, 0x0FFFFFFF, true);
      // An entry without a usable id is skipped after its error, and the rest of the list is still
      // read.
      if (!id) continue;
      TilesetTile tile;
      tile.id = static_cast<int>(*id);
      const std::string label = where + "tile " + std::to_string(tile.id) + ": ";
      tile.image = StringMember(entry, "image", label).value_or("");
      tile.type = StringMember(entry, "type", label).value_or("");
      // The class is stored under "type" or "class" depending on the Tiled version; "type" wins
      // when both hold a text.
      if (tile.type.empty()) tile.type = StringMember(entry, "class", label).value_or("");
      tile.properties = ReadProperties(entry, label);
      tileset.tiles.push_back(std::move(tile));
    }
  }

  // ---- layers

  struct LayerContext {
    engine::Vector2 offset;
    LayerMode mode = LayerMode::Both;
    bool visible = true;
  };

  // Unlike the tilesets, the layer list is required: its absence is an error.
  void ReadLayers(const Json& root) {
    const Json* list = Member(root, "layers");
    if (!list || !list->is_array()) {
      Error("\"layers\" should be a list of the map's layers");
      return;
    }
    ReadLayerList(*list, LayerContext{}, 0);
  }

  void ReadLayerList(const Json& list, const LayerContext& context, int depth) {
    for (const Json& layer : list) ReadLayer(layer, context, depth);
  }

  // Name and properties are read before the context, because the play mode can come from either.
  // The type is looked at last, so a group and an image layer have their common members checked
  // too.
  void ReadLayer(const Json& layer, const LayerContext& parent, int depth) {
    if (!layer.is_object()) {
      Error("a layer should be a JSON object");
      return;
    }
    const std::string name = StringMember(layer, "name", "layer ").value_or("");
    const std::string where = "layer " + Quote(name) + ": ";
    const std::string type = StringMember(layer, "type", where).value_or("");
    const MapProperties properties = ReadProperties(layer, where);
    const LayerContext context = ReadLayerContext(layer, name, where, properties, parent);
    if (type == "tilelayer") {
      ReadTileLayer(layer, name, where, properties, context);
    } else if (type == "objectgroup") {
      ReadObjectLayer(layer, name, where, properties, context);
    } else if (type == "group") {
      const Json* children = Member(layer, "layers");
      if (depth >= MaxGroupDepth) {
        Error(where + "groups are nested too deeply");
      } else if (children && children->is_array()) {
        ReadLayerList(*children, context, depth + 1);
      }
    } else if (type != "imagelayer") {
      // Image layers draw nothing the game uses; anything else is not a Tiled layer.
      Error(where + "unknown layer type " + Quote(type));
    }
    // Children are counted before the group that holds them. For A, a group of B and C, then D,
    // the orders are A 0, B 1, C 2 and D 4, with 3 used up by the group. Orders rise from bottom
    // to top but may have gaps, so they are no index into tileLayers or objectLayers.
    ++layerOrder;
  }

  // Combines the layer's own settings with those of the groups around it: offsets add up, a hidden
  // group hides everything in it, and the nearest play mode other than Both wins. A layer set to
  // "both" inside an OnlyHard group therefore stays OnlyHard.
  LayerContext ReadLayerContext(const Json& layer, const std::string& name,
                                const std::string& where, const MapProperties& properties,
                                const LayerContext& parent) {
    LayerContext context = parent;
    context.offset.x += static_cast<float>(
        NumberMember(layer, "offsetx", where, false).value_or(0) / map.tileWidth);
    // Subtracted, since Tiled's y points down and the game's points up: with 32-pixel tiles an
    // offsety of 16 moves the layer by -0.5 world units.
    context.offset.y -= static_cast<float>(
        NumberMember(layer, "offsety", where, false).value_or(0) / map.tileHeight);
    context.visible = parent.visible && BoolMember(layer, "visible", where).value_or(true);
    const LayerMode own = ReadLayerMode(properties, name, where);
    if (own != LayerMode::Both) context.mode = own;
    return context;
  }

  // The "mode" property takes precedence over the name, so "both" on a layer called "OnlyEasy
  // spikes" makes it Both. Without the property the start of the name decides. Upper and lower
  // case do not matter in either, and an empty property value means Both.
  LayerMode ReadLayerMode(const MapProperties& properties, const std::string& name,
                          const std::string& where) {
    const MapProperty* mode = properties.Find("mode");
    if (mode) {
      const std::string value = Lower(mode->text);
      if (mode->type != PropertyType::String ||
          (value != "easy" && value != "hard" && value != "both" && !value.empty())) {
        Error(where + "property \"mode\" should be the string \"easy\", \"hard\" or \"both\"");
        return LayerMode::Both;
      }
      if (value == "easy") return LayerMode::OnlyEasy;
      if (value == "hard") return LayerMode::OnlyHard;
      return LayerMode::Both;
    }
    const std::string lower = Lower(name);
    if (StartsWith(lower, "onlyeasy")) return LayerMode::OnlyEasy;
    if (StartsWith(lower, "onlyhard")) return LayerMode::OnlyHard;
    return LayerMode::Both;
  }

  void ReadTileLayer(const Json& json, const std::string& name, const std::string& where,
                     const MapProperties& properties, const LayerContext& context) {
    if (json.contains("chunks")) {
      Error(where + "is stored in chunks, as in an infinite map: give the map a fixed size");
      return;
    }
    TileLayer layer;
    layer.id = static_cast<int>(IntMember(json, "id", where, 0, INT_MAX, false).value_or(0));
    layer.name = name;
    layer.order = layerOrder;
    layer.width = map.width;
    layer.height = map.height;
    layer.visible = context.visible;
    layer.offset = context.offset;
    layer.mode = context.mode;
    layer.opacity = static_cast<float>(NumberMember(json, "opacity", where, false).value_or(1));
    layer.properties = properties;
    // Has to follow the assignments of name and properties, which ReadTrapdoorFlag reads from the
    // layer.
    layer.trapdoor = ReadTrapdoorFlag(layer, where);
    const auto width = IntMember(json, "width", where, 1, LevelMapLoader::MaxMapSide, true);
    const auto height = IntMember(json, "height", where, 1, LevelMapLoader::MaxMapSide, true);
    if (!width || !height) return;
    // The layer must match the map exactly: its width and height were taken from the map above,
    // and TileLayer::At turns column and row into an index with that width.
    if (*width != map.width || *height != map.height) {
      Error(where + "is " + std::to_string(*width) + " x " + std::to_string(*height) +
            " tiles but the map is " + std::to_string(map.width) + " x " +
            std::to_string(map.height) + ": resize the layer with the map");
      return;
    }
    if (ReadCells(json, where, layer)) map.tileLayers.push_back(std::move(layer));
  }

  // A "trapdoor" property decides when there is one, so false switches the flag off for a layer
  // named "Trapdoor...". The name test minds upper and lower case, unlike the one for the play
  // mode.
  bool ReadTrapdoorFlag(const TileLayer& layer, const std::string& where) {
    const MapProperty* flag = layer.properties.Find("trapdoor");
    if (flag && flag->type != PropertyType::Bool) {
      Error(where + "property \"trapdoor\" should be bool, found " + PropertyTypeName(flag->type));
      return false;
    }
    if (flag) return flag->flag;
    return StartsWith(layer.name, "Trapdoor");
  }

  bool ReadCells(const Json& json, const std::string& where, TileLayer& layer) {
    const Json* data = Member(json, "data");
    // Widened before multiplying so that the product is computed as size_t, the type the list
    // sizes below are compared in.
    const std::size_t count = static_cast<std::size_t>(layer.width) * layer.height;
    if (!data) {
      Error(where + "has no tile data");
      return false;
    }
    // A list holds one number per cell, while a string is the encoded form; both end in the same
    // row-major cells.
    if (data->is_string()) return ReadBase64Cells(json, data->get<std::string>(), where, layer);
    if (!data->is_array() || data->size() != count) {
      Error(where + "holds " + (data->is_array() ? std::to_string(data->size()) : "no list of") +
            " cells, expected " + std::to_string(count) + " (width x height)");
      return false;
    }
    layer.cells.reserve(count);
    for (const Json& cell : *data) {
      const auto raw = AsInteger(cell);
      // The whole unsigned 32-bit range is allowed because the top bits carry flags: 2147483649 is
      // 0x80000001, tile id 1 flipped horizontally.
      if (!raw || *raw < 0 || *raw > 0xFFFFFFFFll) {
        Error(where + "a cell holds " + Shown(cell) + " instead of a tile id");
        return false;
      }
      layer.cells.push_back(MapCell::FromRaw(static_cast<std::uint32_t>(*raw)));
    }
    return true;
  }

  bool ReadBase64Cells(const Json& json, const std::string& text, const std::string& where,
                       TileLayer& layer) {
    const std::string encoding = StringMember(json, "encoding", where).value_or("");
    const std::string compression = StringMember(json, "compression", where).value_or("");
    if (encoding != "base64" || !compression.empty()) {
      Error(where + "tile data is " + (compression.empty() ? encoding : compression) +
            "-compressed: set the map's Tile Layer Format to CSV or uncompressed Base64");
      return false;
    }
    std::string bytes;
    try {
      bytes = Base64Decode(text);
    } catch (const Base64FormatError&) {
      Error(where + "tile data is not valid Base64");
      return false;
    }
    const std::size_t count = static_cast<std::size_t>(layer.width) * layer.height;
    // Four bytes make a cell. The exact match also guarantees that the byte indices in the loop
    // below stay within the text.
    if (bytes.size() != count * 4) {
      Error(where + "holds " + std::to_string(bytes.size() / 4) + " cells, expected " +
            std::to_string(count) + " (width x height)");
      return false;
    }
    layer.cells.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      std::uint32_t raw = 0;
      // The low byte comes first in the data, so the loop starts from the last: the bytes 02 00 00
      // 80 build up 0x80, 0x8000, 0x800000 and then 0x80000002, tile id 2 with the horizontal
      // flip. The cast to unsigned char keeps bytes from 0x80 up from being sign-extended over the
      // others.
      for (int b = 3; b >= 0; --b) raw = raw << 8 | static_cast<unsigned char>(bytes[i * 4 + b]);
      layer.cells.push_back(MapCell::FromRaw(raw));
    }
    return true;
  }

  void ReadObjectLayer(const Json& json, const std::string& name, const std::string& where,
                       const MapProperties& properties, const LayerContext& context) {
    ObjectLayer layer;
    layer.id = static_cast<int>(IntMember(json, "id", where, 0, INT_MAX, false).value_or(0));
    layer.name = name;
    layer.order = layerOrder;
    layer.visible = context.visible;
    layer.offset = context.offset;
    layer.mode = context.mode;
    layer.properties = properties;
    const Json* objects = Member(json, "objects");
    if (!objects || !objects->is_array()) {
      Error(where + "\"objects\" should be a list");
      return;
    }
    const std::size_t before = objectCount;
    // Added before the limit is tested and kept even when the layer is refused. Read uses the
    // total to skip the element checks, and layers that follow see from `before` that the excess
    // has been reported already.
    objectCount += objects->size();
    if (objectCount > LevelMapLoader::MaxObjects) {
      if (before <= LevelMapLoader::MaxObjects)
        Error(where + "brings the map's objects to " + std::to_string(objectCount) +
              ", more than the " + std::to_string(LevelMapLoader::MaxObjects) +
              " a level may hold: split it into levels");
      return;
    }
    for (const Json& entry : *objects) {
      // The layer's offset goes into the object's position here, although the layer keeps it as
      // well. Code that uses the positions must not add the layer's offset again.
      if (auto object = ReadObject(entry, where, layer.offset)) {
        layer.objects.push_back(std::move(*object));
      }
    }
    map.objectLayers.push_back(std::move(layer));
  }

  std::optional<MapObject> ReadObject(const Json& json, const std::string& layerWhere,
                                      engine::Vector2 offset) {
    // An entry that is no object has no "id" either, so this call reports it and the test below
    // only has to leave.
    const auto id = IntMember(json, "id", layerWhere + "object ", 0, INT_MAX, true);
    if (!json.is_object() || !id) return std::nullopt;
    MapObject object;
    object.id = static_cast<int>(*id);
    // The label is built anew for each read, so messages name the object as well as is known so
    // far: first by its number, later also by its name or class.
    object.name = StringMember(json, "name", ObjectLabel(object)).value_or("");
    object.type = StringMember(json, "type", ObjectLabel(object)).value_or("");
    if (object.type.empty())
      object.type = StringMember(json, "class", ObjectLabel(object)).value_or("");
    const std::string where = ObjectLabel(object);
    if (json.contains("template")) {
      Error(where +
            "comes from an object template: detach it (Replace Template Instance) so the "
            "map holds all of its settings");
      return std::nullopt;
    }
    if (!ReadObjectGeometry(json, where, offset, object)) return std::nullopt;
    object.visible = BoolMember(json, "visible", where).value_or(true);
    object.properties = ReadProperties(json, where);
    return object;
  }

  // Gives, for example, "object 12 "Goal": ", with the class in place of an empty name and the
  // number alone when both are empty. Ends in ": " so that a message can follow directly.
  static std::string ObjectLabel(const MapObject& object) {
    const std::string& label = object.name.empty() ? object.type : object.name;
    return "object " + std::to_string(object.id) + (label.empty() ? "" : " " + Quote(label)) + ": ";
  }

  bool ReadObjectGeometry(const Json& json, const std::string& where, engine::Vector2 offset,
                          MapObject& object) {
    const auto x = NumberMember(json, "x", where, true);
    const auto y = NumberMember(json, "y", where, true);
    const auto width = NumberMember(json, "width", where, false).value_or(0);
    const auto height = NumberMember(json, "height", where, false).value_or(0);
    const auto rotation = NumberMember(json, "rotation", where, false).value_or(0);
    if (!x || !y) return false;
    if (width < 0 || height < 0) {
      Error(where + "has a negative size");
      return false;
    }
    const double tw = map.tileWidth;
    const double th = map.tileHeight;
    // Pixels become tiles, and y is measured from the bottom of the map: with a height of 20 and
    // 32-pixel tiles, y = 64 gives 20 - 2 = 18. The anchor's meaning for each shape is left as
    // Tiled has it.
    object.position = {static_cast<float>(*x / tw) + offset.x,
                       static_cast<float>(map.height - *y / th) + offset.y};
    object.size = {static_cast<float>(width / tw), static_cast<float>(height / th)};
    // Tiled turns clockwise on a y-down screen; the game turns counter-clockwise with y up.
    object.rotation = static_cast<float>(-rotation);
    return ReadObjectShape(json, where, object);
  }

  // Tiled marks the shape by an extra member; an object with none of them keeps the default,
  // Rectangle. "point" and "ellipse" count only when true, whereas for "gid" and the point lists
  // their presence is enough.
  bool ReadObjectShape(const Json& json, const std::string& where, MapObject& object) {
    if (json.contains("gid")) {
      const auto gid = IntMember(json, "gid", where, 0, 0xFFFFFFFFll, true);
      if (!gid) return false;
      object.shape = ObjectShape::Tile;
      // Only the id is kept: the flip flags of a tile object are split off and not stored in the
      // MapObject.
      object.gid = MapCell::FromRaw(static_cast<std::uint32_t>(*gid)).gid;
    } else if (BoolMember(json, "point", where).value_or(false)) {
      object.shape = ObjectShape::Point;
    } else if (BoolMember(json, "ellipse", where).value_or(false)) {
      object.shape = ObjectShape::Ellipse;
    } else if (json.contains("polygon")) {
      object.shape = ObjectShape::Polygon;
      return ReadPoints(json["polygon"], where, object);
    } else if (json.contains("polyline")) {
      object.shape = ObjectShape::Polyline;
      return ReadPoints(json["polyline"], where, object);
    }
    return true;
  }

  bool ReadPoints(const Json& list, const std::string& where, MapObject& object) {
    if (!list.is_array() || list.size() > MaxPoints) {
      Error(where + "its points should be a list of at most " + std::to_string(MaxPoints));
      return false;
    }
    for (const Json& point : list) {
      const auto px = NumberMember(point, "x", where + "point ", true);
      const auto py = NumberMember(point, "y", where + "point ", true);
      if (!px || !py) return false;
      // Points are relative to the object, so y changes its sign but the map height plays no part:
      // with 32-pixel tiles the point (64, -32) becomes (2, 1).
      object.points.push_back(
          {static_cast<float>(*px / map.tileWidth), static_cast<float>(-*py / map.tileHeight)});
    }
    return true;
  }

  // ---- checks across the map

  void CheckTileIds() {
    for (const auto& layer : map.tileLayers) {
      for (std::size_t i = 0; i < layer.cells.size(); ++i) {
        const std::uint32_t gid = layer.cells[i].gid;
        if (gid == 0 || TileExists(gid)) continue;
        // Turns the row-major index back into column and row. Both count from 0, with row 0 at the
        // top as in Tiled, so they are not the game's cell y.
        const int column = static_cast<int>(i % layer.width);
        const int row = static_cast<int>(i / layer.width);
        Error("layer " + Quote(layer.name) + ": tile id " + std::to_string(gid) + " at column " +
              std::to_string(column) + ", row " + std::to_string(row) +
              " is outside every tileset: add the missing tileset or repaint the cell");
        break;  // one cell per layer tells enough
      }
    }
    for (const auto& layer : map.objectLayers) {
      for (const auto& object : layer.objects) {
        if (object.shape == ObjectShape::Tile && object.gid != 0 && !TileExists(object.gid)) {
          Error(ObjectLabel(object) + "shows tile id " + std::to_string(object.gid) +
                ", which is outside every tileset");
        }
      }
    }
  }

  // Remembered per id: a big map repeats a few ids millions of times, and an image collection
  // answers by searching its tile list.
  bool TileExists(std::uint32_t gid) {
    const auto known = checkedTiles.find(gid);
    if (known != checkedTiles.end()) return known->second;
    const MapTileset* tileset = map.TilesetFor(gid);
    // Ids within a tileset count from 0: with a firstGid of 101 the id 105 is local tile 4. The
    // subtraction cannot go below zero, because TilesetFor picks a tileset that starts at or
    // before the id.
    const bool exists = tileset && tileset->HasTile(static_cast<int>(gid - tileset->firstGid));
    checkedTiles.emplace(gid, exists);
    return exists;
  }

  void CheckElements() {
    // All ids are gathered before any element is checked, since a property may point at an object
    // that comes later or in another layer.
    std::set<int> ids;
    for (const auto& layer : map.objectLayers) {
      for (const auto& object : layer.objects) {
        if (!ids.insert(object.id).second) {
          Error(ObjectLabel(object) + "its id is used twice: let Tiled renumber the objects");
        }
      }
    }
    for (auto& layer : map.objectLayers) {
      for (auto& object : layer.objects) CheckElement(object, ids);
    }
    RequireExactlyOne("Spawn");
    RequireExactlyOne("Goal");
  }

  // Checks one object against its registered kind and completes it: afterwards a valid object
  // holds a value for every setting of that kind, so its element need not know the defaults. An
  // object of unknown kind is reported and left unchanged.
  void CheckElement(MapObject& object, const std::set<int>& ids) {
    const std::string where = ObjectLabel(object);
    const LevelElementRegistry& registry = loader.Registry();
    if (object.Kind().empty()) {
      Error(where + "has neither a class nor a name: set its class to one of " +
            registry.KindList());
      return;
    }
    const LevelElementKind* kind = registry.Find(object.Kind());
    if (!kind) {
      Error(where + "unknown object type " + Quote(object.Kind()) + ": set its class to one of " +
            registry.KindList());
      return;
    }
    for (auto& property : object.properties.items) CheckSetting(*kind, property, where, ids);
    // Runs after the check of the given properties, so defaults are added without being checked. A
    // property of the wrong type still counts as present and gets no default beside it.
    for (const auto& setting : kind->properties) {
      if (!object.properties.Find(setting.name())) {
        object.properties.items.push_back(setting.defaultValue);
      }
    }
  }

  void CheckSetting(const LevelElementKind& kind, MapProperty& property, const std::string& where,
                    const std::set<int>& ids) {
    const ElementProperty* setting = kind.FindProperty(property.name);
    if (!setting) {
      Error(where + "unknown property " + Quote(property.name) + ": " + kind.name + " takes " +
            SettingList(kind));
      return;
    }
    if (!PropertyTypeFits(setting->type(), property.type)) {
      Error(where + "property " + Quote(property.name) + " should be " +
            PropertyTypeName(setting->type()) + ", found " + PropertyTypeName(property.type));
      return;
    }
    if (setting->type() == PropertyType::Float && property.type == PropertyType::Int) {
      // The reader filled `integer` only, so the value has to be copied before the type changes;
      // otherwise the setting would read as 0.
      property.number = static_cast<double>(property.integer);
    }
    // From here on the property has the type the element declares, not the one the designer
    // picked, and the file and object checks below go by it.
    property.type = setting->type();
    if (property.type == PropertyType::File) CheckFileSetting(property, where);
    // Object id 0 stands for no object and is accepted.
    if (property.type == PropertyType::Object && property.integer != 0 &&
        !ids.contains(static_cast<int>(property.integer))) {
      Error(where + "property " + Quote(property.name) + " points at object " +
            std::to_string(property.integer) + ", which is not in the map");
    }
  }

  // A file setting names art under the assets folder, relative to the map (as Tiled writes it)
  // or to the assets folder; the elements find it by the part after their art folder, so the
  // path may only climb out of the map's folder at its start.
  void CheckFileSetting(const MapProperty& property, const std::string& where) {
    const fs::path named(property.text);
    // An empty text means that no file was chosen, which is allowed here.
    if (property.text.empty()) return;
    const bool relative = !named.has_root_name() && !named.has_root_directory();
    std::error_code ec;
    // Compares paths only: whether the file exists is not looked at. The name is tried from the
    // map's folder and from the assets folder, and one of them is enough.
    const auto inside = [&](const fs::path& base) {
      return InsideAllowed(fs::absolute(base / named, ec).lexically_normal(), allowedFolders);
    };
    if (!relative || !ClimbsOnlyAtTheStart(named) ||
        !(inside(mapFolder) || inside(loader.AssetsFolder()))) {
      Error(where + "property " + Quote(property.name) + " names " + Quote(property.text) +
            ", which " + Outside() + ": name art under assets/art, relative to the map");
    }
  }

  // The map's own settings are typed like an element's. Other map properties are left alone:
  // the game reads none of them.
  void CheckMapSettings() {
    const LevelElementRegistry& registry = loader.Registry();
    for (auto& property : map.properties.items) {
      const ElementProperty* setting = registry.FindMapSetting(property.name);
      if (!setting) continue;
      if (!PropertyTypeFits(setting->type(), property.type)) {
        Error("map: property " + Quote(property.name) + " should be " +
              PropertyTypeName(setting->type()) + ", found " + PropertyTypeName(property.type));
        continue;
      }
      if (setting->type() == PropertyType::Float && property.type == PropertyType::Int) {
        property.number = static_cast<double>(property.integer);
      }
      property.type = setting->type();
    }
    // Equal heights are refused too, as they would leave the character no room to live in. The
    // comparison also catches a map that sets only one of the two, when it conflicts with the
    // other's default.
    if (map.DeathHeight() <= map.DeathDepth()) {
      Error("map: the character dies above " + Number(map.DeathHeight()) + " (" +
            kDeathHeightSetting + ") and below " + Number(map.DeathDepth()) + " (" +
            kDeathDepthSetting + "): the first must lie above the second");
    }
  }

  // A stream writes -12.5 as "-12.5", where std::to_string would give "-12.500000".
  static std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
  }

  // Lists what a kind accepts, as "name (type)" separated by commas, for the message about an
  // unknown property.
  static std::string SettingList(const LevelElementKind& kind) {
    if (kind.properties.empty()) return "no properties";
    std::string list;
    for (const auto& setting : kind.properties) {
      if (!list.empty()) list += ", ";
      list += setting.name() + " (" + PropertyTypeName(setting.type()) + ")";
    }
    return list;
  }

  // Looks through all object layers, whatever their play mode, so a Spawn in an OnlyEasy layer and
  // another in an OnlyHard layer count as two. Objects of an unknown kind are passed over here,
  // having been reported by CheckElement.
  void RequireExactlyOne(const char* kindName) {
    std::vector<int> found;
    const LevelElementRegistry& registry = loader.Registry();
    for (const auto& layer : map.objectLayers) {
      for (const auto& object : layer.objects) {
        const LevelElementKind* kind = registry.Find(object.Kind());
        if (kind && kind->name == kindName) found.push_back(object.id);
      }
    }
    if (found.empty()) {
      Error(std::string("level map has no ") + kindName + " object: add one to an object layer");
    } else if (found.size() > 1) {
      std::string list;
      for (int id : found) list += (list.empty() ? "" : ", ") + std::to_string(id);
      Error(std::string("level map has ") + std::to_string(found.size()) + " " + kindName +
            " objects (ids " + list + "): keep exactly one");
    }
  }

  // Held by reference, so the loader has to outlive the reader; Parse ensures this by using the
  // reader as a temporary.
  const LevelMapLoader& loader;
  std::string fileName;
  fs::path mapFolder;
  // Where the files the map names may lie, as written and with symlinks resolved.
  std::vector<fs::path> allowedFolders;
  std::vector<fs::path> allowedRealFolders;
  // Affects the wording of messages only; which files are allowed follows from the folder lists.
  bool mapInsideAssets = false;
  LevelMap map;
  std::vector<std::string> errors;
  std::unordered_map<std::uint32_t, bool> checkedTiles;
  // The order the next layer gets, shared by all nesting levels so that tile and object layers can
  // be sorted against each other.
  int layerOrder = 0;
  std::size_t objectCount = 0;  // objects of the layers read so far
};

}  // namespace

// Joins the messages with line breaks and none at the end; without errors the text is empty.
std::string LevelMapLoadResult::ErrorText() const {
  std::string text;
  for (const auto& error : errors) text += (text.empty() ? "" : "\n") + error;
  return text;
}

LevelMapLoader::LevelMapLoader(fs::path assetsFolder_, LevelElementRegistry registry_)
    : assetsFolder(std::move(assetsFolder_)), registry(std::move(registry_)) {}

// A file that cannot be read becomes a result with one error, in the same form as a parse problem,
// so callers handle a single kind of failure. The file's own folder is passed on as the base for
// the tilesets and art it names.
LevelMapLoadResult LevelMapLoader::Load(const fs::path& mapFile) const {
  const auto text = engine::BoundedFile::Read(mapFile.string(), MaxFileBytes);
  if (!text.ok()) {
    LevelMapLoadResult result;
    result.errors.push_back(DisplayName(mapFile) + ": " + text.problem);
    return result;
  }
  return Parse(*text.bytes, DisplayName(mapFile), mapFile.parent_path());
}

// Uses a fresh reader for each call, so nothing carries over from one map to the next. `fileName`
// serves the messages only; paths in the map are resolved from `mapFolder`.
LevelMapLoadResult LevelMapLoader::Parse(std::string_view text, const std::string& fileName,
                                         const fs::path& mapFolder) const {
  return MapReader(*this, fileName, mapFolder).Read(text);
}

// With the assets folder at /game/assets, the file /game/assets/maps/one.tmj is shown as
// "assets/maps/one.tmj". A file elsewhere is shown as it was given, with forward slashes.
std::string LevelMapLoader::DisplayName(const fs::path& file) const {
  std::error_code ec;
  const fs::path root = NormalFolder(assetsFolder);
  const fs::path absolute = fs::absolute(file, ec).lexically_normal();
  if (ec || !IsInside(absolute, root)) return file.generic_string();
  return (root.filename() / absolute.lexically_relative(root)).generic_string();
}

}  // namespace game
