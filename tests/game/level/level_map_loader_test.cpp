/*
 * Tests the loader that turns a Tiled JSON map into the game's level data, and above all how it
 * refuses bad input. Most tests take one small valid map, change a single thing, write it to a
 * temporary assets folder and compare the exact error text or the converted values. Others cover
 * which files a map may name, the limit on objects, and mangled input that must not throw. The
 * helpers depend on the layout of the valid map: layer 0 holds tiles, layer 1 holds Spawn, Goal
 * and Saw in that order.
 */
#include "game/level/level_map_loader.h"

#include "engine/render/sprite_library.h"
#include "game/level/level_element_registry.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using game::LayerMode;
using game::LevelMapLoader;
using game::ObjectShape;
using game::PropertyType;
using Json = nlohmann::json;

// The declared type and the value are separate arguments, so a test can make them contradict each
// other.
Json Property(const std::string& name, const std::string& type, Json value) {
  return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

// Positions and sizes are in pixels with y pointing down, as Tiled writes them; 32 is one tile, or
// one world unit. Custom properties are left out and added by the caller where needed.
Json Object(int id, const std::string& name, const std::string& type, double x, double y) {
  return {{"id", id},    {"name", name}, {"type", type},  {"x", x},         {"y", y},
          {"width", 32}, {"height", 32}, {"rotation", 0}, {"visible", true}};
}

// A 4 x 3 map of 32-pixel tiles on the 3-tile "terrain" tileset, with a spawn, a goal and a saw.
Json ValidMap() {
  // The saw has id 14 but index 2 in the object layer. Error messages use the id, the tests reach
  // it by the index.
  Json saw = Object(14, "Saw", "Saw", 64, 32);
  saw["properties"] = Json::array({Property("speed", "float", 1.5)});
  return {
      {"type", "map"},
      {"version", "1.8"},
      {"tiledversion", "1.8.2"},
      {"orientation", "orthogonal"},
      {"renderorder", "right-down"},
      {"infinite", false},
      {"width", 4},
      {"height", 3},
      {"tilewidth", 32},
      {"tileheight", 32},
      {"nextlayerid", 3},
      {"nextobjectid", 15},
      {"tilesets", Json::array({{{"firstgid", 1}, {"source", "../../tilesets/terrain.tsj"}}})},
      {"layers", Json::array({
                     {{"id", 1},
                      {"name", "Ground"},
                      {"type", "tilelayer"},
                      {"width", 4},
                      {"height", 3},
                      {"data", Json::array({0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 1})}},
                     {{"id", 2},
                      {"name", "Objects"},
                      {"type", "objectgroup"},
                      {"objects", Json::array({Object(1, "Spawn", "", 0, 64),
                                               Object(2, "Goal", "", 96, 64), saw})}},
                 })},
  };
}

// With firstgid 1 in the map, these three tiles get the global ids 1 to 3; in a cell, 0 means
// empty and 4 is the first id that no tileset covers.
Json Tileset() {
  return {{"type", "tileset"}, {"name", "terrain"}, {"tilecount", 3},        {"columns", 3},
          {"tilewidth", 32},   {"tileheight", 32},  {"image", "terrain.svg"}};
}

// An assets folder of its own per test, so that messages name "assets/levels/w1/r1l2.tmj".
class LevelMapLoaderTest : public ::testing::Test {
 protected:
  LevelMapLoaderTest() {
    // mkdtemp replaces the six X's in place with a unique ending, so it needs a writable buffer
    // and the string then holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "pt-map-XXXXXX").string();
    if (mkdtemp(pattern.data())) root = pattern;
    assets = root / "assets";
    fs::create_directories(assets / "levels" / "w1");
    fs::create_directories(assets / "tilesets");
    Write(assets / "tilesets" / "terrain.tsj", Tileset().dump());
  }
  ~LevelMapLoaderTest() override {
    // With an error code remove_all reports a failure instead of throwing, and an exception that
    // left a destructor would end the whole test program.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  static void Write(const fs::path& file, const std::string& text) {
    // The temporary stream is flushed and closed at the end of this statement, so the loader finds
    // the complete file.
    std::ofstream(file, std::ios::binary) << text;
  }

  game::LevelMapLoadResult LoadText(const std::string& text) {
    // The folder matters: from assets/levels/w1 the map's "../../tilesets/terrain.tsj" leads to
    // assets/tilesets. Each call overwrites the same file.
    const fs::path file = assets / "levels" / "w1" / "r1l2.tmj";
    Write(file, text);
    return LevelMapLoader(assets).Load(file);
  }
  game::LevelMapLoadResult Load(const Json& map) { return LoadText(map.dump()); }

  fs::path root;
  fs::path assets;
};

// Returns a reference into the map, so changes go straight into it. Adding to the array may move
// its elements and leave older references to them dangling.
Json& Objects(Json& map) {
  return map["layers"][1]["objects"];
}

// One way to spoil the valid map, with the error it must cause; the file name that starts the
// message is added by the test.
struct Fault {
  const char* what;
  std::function<void(Json&)> breakIt;
  std::string message;  // the whole first error
};

TEST_F(LevelMapLoaderTest, EachKindOfBrokenMapIsNamedClearly) {
  const std::string file = "assets/levels/w1/r1l2.tmj: ";
  // Cell indexes run row by row over a width of 4: the bad id in data[9] is reported at column 1,
  // row 2, since 9 = 2 * 4 + 1. Erasing one of the 12 cells gives the count of 11. Erasing object
  // 0 removes Spawn, object 1 Goal.
  const Fault faults[] = {
      {"missing tileset file",
       [](Json& m) { m["tilesets"][0]["source"] = "../../tilesets/gone.tsj"; },
       "tileset \"../../tilesets/gone.tsj\" not found (looked for assets/tilesets/gone.tsj)"},
      {"tileset outside the assets",
       [](Json& m) { m["tilesets"][0]["source"] = "../../../../x.tsj"; },
       "tileset \"../../../../x.tsj\" lies outside the assets folder: keep tilesets under "
       "assets/tilesets"},
      {"missing Spawn", [](Json& m) { Objects(m).erase(0); },
       "level map has no Spawn object: add one to an object layer"},
      {"missing Goal", [](Json& m) { Objects(m).erase(1); },
       "level map has no Goal object: add one to an object layer"},
      {"two Goals", [](Json& m) { Objects(m).push_back(Object(7, "Goal", "", 0, 0)); },
       "level map has 2 Goal objects (ids 2, 7): keep exactly one"},
      {"unknown object type", [](Json& m) { Objects(m)[2]["type"] = "Sawblade"; },
       // The list of kinds grows with the game's elements; the message names all of them.
       "object 14 \"Saw\": unknown object type \"Sawblade\": set its class to one of " +
           game::LevelElementRegistry::Standard().KindList()},
      {"property of the wrong type",
       [](Json& m) {
         // Here the declared type itself is wrong, and that is what the message names. In the next
         // case the declaration is right and the value does not match it, which gives a different
         // message.
         Objects(m)[2]["properties"] = Json::array({Property("speed", "string", "fast")});
       },
       "object 14 \"Saw\": property \"speed\" should be float, found string"},
      {"value that does not fit its declared type",
       [](Json& m) {
         Objects(m)[2]["properties"] = Json::array({Property("speed", "float", "fast")});
       },
       "object 14 \"Saw\": property \"speed\" is declared float but holds \"fast\""},
      // A message shows the value it refuses, not only its kind.
      {"coordinate out of range", [](Json& m) { Objects(m)[2]["x"] = 1e308; },
       "object 14 \"Saw\": \"x\" should be a number from -1e9 to 1e9, found 1e+308"},
      {"fraction where a whole number belongs", [](Json& m) { m["height"] = 3.5; },
       "map \"height\" should be an integer from 1 to 32768, found 3.5"},
      {"cell that is no tile id", [](Json& m) { m["layers"][0]["data"][0] = -7; },
       "layer \"Ground\": a cell holds -7 instead of a tile id"},
      {"misspelt property",
       [](Json& m) { Objects(m)[2]["properties"] = Json::array({Property("sped", "float", 1)}); },
       "object 14 \"Saw\": unknown property \"sped\": Saw takes speed (float), rotationSpeed "
       "(float), path (object), pingPong (bool)"},
      {"tile id outside every tileset", [](Json& m) { m["layers"][0]["data"][9] = 4; },
       "layer \"Ground\": tile id 4 at column 1, row 2 is outside every tileset: add the missing "
       "tileset or repaint the cell"},
      {"non-orthogonal map", [](Json& m) { m["orientation"] = "isometric"; },
       "the map is \"isometric\": levels must be orthogonal (Map > Map Properties > Orientation)"},
      {"infinite map", [](Json& m) { m["infinite"] = true; },
       "the map is infinite: levels need a fixed size (untick Map > Map Properties > Infinite)"},
      {"layer data of the wrong length", [](Json& m) { m["layers"][0]["data"].erase(0); },
       "layer \"Ground\": holds 11 cells, expected 12 (width x height)"},
      {"map too large", [](Json& m) { m["width"] = 40000; },
       "map \"width\" should be an integer from 1 to 32768, found 40000"},
      {"path to a missing object",
       [](Json& m) { Objects(m)[2]["properties"] = Json::array({Property("path", "object", 99)}); },
       "object 14 \"Saw\": property \"path\" points at object 99, which is not in the map"},
      {"death height of the wrong type",
       [](Json& m) { m["properties"] = Json::array({Property("deathHeight", "string", "high")}); },
       "map: property \"deathHeight\" should be float, found string"},
      {"death height below the death depth",
       [](Json& m) {
         // Both are heights on the same upward axis, so dying above 2 and below 5 would leave no
         // place to live. The whole number given for the depth is no fault.
         m["properties"] =
             Json::array({Property("deathHeight", "float", 2), Property("deathDepth", "int", 5)});
       },
       "map: the character dies above 2 (deathHeight) and below 5 (deathDepth): the first must "
       "lie above the second"},
  };
  for (const Fault& fault : faults) {
    // A fresh map each time, so that faults do not add up from one case to the next.
    Json map = ValidMap();
    fault.breakIt(map);
    const auto result = Load(map);
    ASSERT_FALSE(result.ok()) << fault.what;
    // Stops here if the list is empty, because front() on an empty vector is undefined.
    ASSERT_FALSE(result.errors.empty()) << fault.what;
    EXPECT_EQ(result.errors.front(), file + fault.message) << fault.what;
  }
}

// An image collection whose three tiles are drawn from `image` (relative to the tileset file).
Json TilesetWithImage(const std::string& image) {
  Json tileset = Tileset();
  // No columns and no shared image make this a collection, in which each tile names its own file.
  // As all three name the same one, the first error is about tile 0.
  tileset["columns"] = 0;
  tileset.erase("image");
  tileset["tiles"] = Json::array();
  for (int id = 0; id < 3; ++id) tileset["tiles"].push_back({{"id", id}, {"image", image}});
  return tileset;
}

// Every file a map names must lie inside the assets folder also once its symlinks are followed,
// be a regular file and be of a sane size: a map from outside could otherwise have the game
// read /etc/shadow or read /dev/zero for ever.
TEST_F(LevelMapLoaderTest, FilesAMapNamesStayInsideTheAssetsAndAreRegularFilesOfASaneSize) {
  fs::create_directories(assets / "art");
  Write(assets / "art" / "tile.svg", "<svg width=\"64\" height=\"64\"/>");
  // This file exists, so the link to it can only be refused for where it leads, not for being
  // absent.
  Write(root / "outside.svg", "<svg/>");
  Write(root / "outside.tsj", TilesetWithImage("../assets/art/tile.svg").dump());
  // The link's own path lies inside the assets folder; the place it leads to shows only when it is
  // followed.
  fs::create_symlink("/dev/zero", assets / "art" / "zero.svg");
  fs::create_symlink(root / "outside.svg", assets / "art" / "out.svg");
  fs::create_symlink(root / "outside.tsj", assets / "tilesets" / "out.tsj");
  // Opening a pipe for reading waits until someone writes to it, so a loader that opened this file
  // before checking its kind would hang the test.
  ASSERT_EQ(mkfifo((assets / "art" / "fifo.svg").c_str(), 0600), 0);
  // resize_file works on an existing file, so an empty one is made first and then grown to one
  // byte over the limit.
  Write(assets / "art" / "huge.svg", "");
  fs::resize_file(assets / "art" / "huge.svg", engine::SpriteLibrary::MaxFileBytes + 1);

  const std::string tileset = "tileset \"../../tilesets/terrain.tsj\": tile 0 image ";
  const std::string outside = " lies outside the assets folder: keep art under assets/art";
  const struct {
    std::string image;
    std::string message;
  } images[] = {
      {"/etc/passwd", tileset + "\"/etc/passwd\"" + outside},
      {"../../../etc/shadow", tileset + "\"../../../etc/shadow\"" + outside},
      {"/dev/zero", tileset + "\"/dev/zero\"" + outside},
      {"../art/zero.svg", tileset + "\"../art/zero.svg\" lies outside the assets folder once its "
                                    "symbolic links are followed: keep art under assets/art"},
      {"../art/out.svg", tileset + "\"../art/out.svg\" lies outside the assets folder once its "
                                   "symbolic links are followed: keep art under assets/art"},
      {"../art/fifo.svg",
       tileset + "\"../art/fifo.svg\" is not a regular file (looked for assets/art/fifo.svg)"},
      {"../art/huge.svg", tileset + "\"../art/huge.svg\" is larger than 16 MiB"},
      {"../art/gone.svg",
       tileset + "\"../art/gone.svg\" not found (looked for assets/art/gone.svg)"},
  };
  for (const auto& c : images) {
    // The map stays valid and only the tileset changes, so the error comes from the image path
    // alone.
    Write(assets / "tilesets" / "terrain.tsj", TilesetWithImage(c.image).dump());
    const auto result = Load(ValidMap());
    ASSERT_FALSE(result.ok()) << c.image;
    EXPECT_EQ(result.errors.front(), "assets/levels/w1/r1l2.tmj: " + c.message);
  }

  // Puts back a tileset with good art, so that the cases below fail for their own reason.
  Write(assets / "tilesets" / "terrain.tsj", TilesetWithImage("../art/tile.svg").dump());
  Json linkedTileset = ValidMap();
  linkedTileset["tilesets"][0]["source"] = "../../tilesets/out.tsj";
  EXPECT_EQ(Load(linkedTileset).errors.front(),
            "assets/levels/w1/r1l2.tmj: tileset \"../../tilesets/out.tsj\" lies outside the "
            "assets folder once its symbolic links are followed: keep tilesets under "
            "assets/tilesets");

  Json decoration = ValidMap();
  Json sprite = Object(20, "", "Decoration", 0, 0);
  // Starts inside the art folder but climbs out: from assets/art/elements four steps up end one
  // level above the test's root. A check of how the path begins would let it through.
  sprite["properties"] =
      Json::array({Property("sprite", "file", "../../art/elements/../../../../etc/passwd")});
  Objects(decoration).push_back(sprite);
  EXPECT_EQ(Load(decoration).ErrorText(),
            "assets/levels/w1/r1l2.tmj: object 20 \"Decoration\": property \"sprite\" names "
            "\"../../art/elements/../../../../etc/passwd\", which lies outside the assets folder: "
            "name art under assets/art, relative to the map");

  // The two spoilt maps were separate copies, so this one is still valid and shows that the good
  // tileset loads.
  const auto good = Load(ValidMap());
  ASSERT_TRUE(good.ok()) << good.ErrorText();
  // The loader hands out the path with links resolved. Resolving the expected path as well keeps
  // the test right where the temporary folder is itself reached through a link.
  EXPECT_EQ(fs::path(good.map->tilesets[0].tiles[0].imageFile),
            fs::canonical(assets / "art" / "tile.svg"));
}

// A map played from a file may keep its tileset and art beside it, but not outside its folder.
TEST_F(LevelMapLoaderTest, AMapFromAFileMayNameFilesInItsOwnFolder) {
  // Beside the assets folder, not inside it, so the files are allowed only because the map is in
  // the same folder.
  const fs::path own = root / "mine";
  fs::create_directories(own);
  Write(own / "tile.svg", "<svg/>");
  Write(own / "own.tsj", TilesetWithImage("tile.svg").dump());
  Json map = ValidMap();
  map["tilesets"][0]["source"] = "own.tsj";
  Write(own / "mine.tmj", map.dump());
  const LevelMapLoader loader(assets);
  const auto result = loader.Load(own / "mine.tmj");
  ASSERT_TRUE(result.ok()) << result.ErrorText();
  EXPECT_EQ(fs::path(result.map->tilesets[0].tiles[0].imageFile), fs::canonical(own / "tile.svg"));

  // No outside.svg is written in this test, yet the message speaks of its place and not of a
  // missing file: the place is judged first.
  Write(own / "own.tsj", TilesetWithImage("../outside.svg").dump());
  EXPECT_EQ(loader.Load(own / "mine.tmj").ErrorText(),
            (own / "mine.tmj").string() +
                ": tileset \"own.tsj\": tile 0 image \"../outside.svg\" lies outside the assets "
                "folder and the map's folder: keep art under assets/art");
}

// Every object becomes a physics body: a map may hold a generous number of them, not a flood.
TEST_F(LevelMapLoaderTest, AMapHoldsAtMostMaxObjectsObjects) {
  Json map = ValidMap();
  while (Objects(map).size() < LevelMapLoader::MaxObjects) {
    // The map starts with three objects, so the ids run from 103 up and miss 1, 2 and 14. The
    // remainder is taken before the multiplication, which keeps x between 0 and 127 * 32 = 4064
    // pixels.
    const int id = static_cast<int>(Objects(map).size()) + 100;
    Objects(map).push_back(Object(id, "", "Coin", id % 128 * 32, 0));
  }
  const auto full = Load(map);
  EXPECT_TRUE(full.ok()) << full.ErrorText();

  // Id 99 lies below the ids of the loop, so the map is refused for its count and not for a
  // repeated id.
  Objects(map).push_back(Object(99, "", "Coin", 0, 0));
  EXPECT_EQ(Load(map).ErrorText(),
            "assets/levels/w1/r1l2.tmj: layer \"Objects\": brings the map's objects to 5001, more "
            "than the 5000 a level may hold: split it into levels");
}

TEST_F(LevelMapLoaderTest, UnparseableFilesAreRefusedWithTheirName) {
  const auto map = LoadText("{\"width\": 4,");
  ASSERT_FALSE(map.ok());
  // rfind from position 0 that returns 0 means "starts with". The rest of the message is the JSON
  // library's own wording and is left open.
  EXPECT_EQ(map.errors.front().rfind("assets/levels/w1/r1l2.tmj: not valid JSON (", 0), 0u)
      << map.ErrorText();

  Write(assets / "tilesets" / "terrain.tsj", "[1, 2");
  const auto tileset = Load(ValidMap());
  ASSERT_FALSE(tileset.ok());
  EXPECT_EQ(
      tileset.errors.front().rfind(
          "assets/levels/w1/r1l2.tmj: tileset \"../../tilesets/terrain.tsj\": not valid JSON (", 0),
      0u)
      << tileset.ErrorText();
}

TEST_F(LevelMapLoaderTest, AllProblemsOfAMapAreReportedTogether) {
  Json map = ValidMap();
  Objects(map).erase(0);
  // With Spawn erased the others move up by one, so the saw is now at index 1. One error is the
  // missing Spawn, the other the unknown type.
  Objects(map)[1]["type"] = "Sawblade";
  const auto result = Load(map);
  EXPECT_EQ(result.errors.size(), 2u) << result.ErrorText();
}

// Every member of a valid map replaced by values of every other kind, and every prefix of its
// text: the loader must answer each with errors or a map, never crash or throw.
TEST_F(LevelMapLoaderTest, NoMangledMapCrashesTheLoader) {
  // Parse takes the text directly, with a name for messages and the folder that relative paths
  // start from, so no map file is written for the many variants.
  const LevelMapLoader loader(assets);
  const fs::path folder = assets / "levels" / "w1";
  const Json valid = ValidMap();
  // Numbers are chosen at the edges: -1 for unsigned fields, 4294967296 as the first value beyond
  // 32 bits, and 1e300, which no integer type can hold.
  const Json odd[] = {nullptr, "x", -1, 4294967296.0, 1e300, Json::array(), Json::object(), true};
  std::set<std::string> pointers;
  // flatten lists the leaves by their pointers; walking up the parents adds the containers. From
  // "/layers/0/data/3" come also "/layers/0/data", "/layers/0" and "/layers". The walk stops
  // before the empty pointer, so the root is not replaced, and the set removes repeats.
  const Json flat = valid.flatten();
  for (const auto& [leaf, ignored] : flat.items()) {
    for (Json::json_pointer p(leaf); !p.empty(); p = p.parent_pointer())
      pointers.insert(p.to_string());
  }
  for (const std::string& pointer : pointers) {
    for (const Json& value : odd) {
      Json mangled = valid;
      mangled[Json::json_pointer(pointer)] = value;
      // Whether the map is accepted does not matter here, since some replacements may be harmless.
      EXPECT_NO_THROW(loader.Parse(mangled.dump(), "m.tmj", folder)) << pointer;
    }
  }
  const std::string text = valid.dump();
  // Cuts at lengths 0, 7, 14 and so on, each shorter than the whole, so the outer brace is never
  // closed and the loader has to refuse the text, not merely survive it.
  for (std::size_t n = 0; n < text.size(); n += 7) {
    EXPECT_FALSE(loader.Parse(text.substr(0, n), "m.tmj", folder).ok());
  }
}

TEST_F(LevelMapLoaderTest, PositionsTurnIntoWorldUnitsWithYUp) {
  Json map = ValidMap();
  Json& saw = Objects(map)[2];
  // Set before the push_back below, which may move the array's elements and leave `saw` dangling.
  saw["rotation"] = 90;  // clockwise in Tiled
  Json path = Object(5, "", "", 16, 48);
  path["type"] = "Decoration";
  path["polyline"] = Json::array({{{"x", 0}, {"y", 0}}, {{"x", 64}, {"y", 32}}});
  Objects(map).push_back(path);
  // Belongs to the object layer and moves each of its objects by one unit: the polyline's x is (16
  // + 32) / 32 = 1.5.
  map["layers"][1]["offsetx"] = 32;
  const auto result = Load(map);
  ASSERT_TRUE(result.ok()) << result.ErrorText();
  const game::LevelMap& level = *result.map;

  const game::MapObject* spawn = level.FindObject("Spawn");
  ASSERT_NE(spawn, nullptr);
  // x 0 px plus the layer's 32 px offset; y 64 px from the top of a 3-tile map is 1 unit up.
  EXPECT_EQ(spawn->position, (engine::Vector2{1, 1}));
  EXPECT_EQ(spawn->size, (engine::Vector2{1, 1}));
  // The position is the top-left corner, so the centre lies half a tile to the right and half a
  // tile down.
  EXPECT_EQ(spawn->Center(), (engine::Vector2{1.5f, 0.5f}));

  const game::MapObject* turned = level.FindObject("Saw");
  ASSERT_NE(turned, nullptr);
  // Tiled counts clockwise and the game counter-clockwise, so the sign flips. The step from corner
  // to centre, (0.5, -0.5), turned by -90 degrees becomes (-0.5, -0.5).
  EXPECT_FLOAT_EQ(turned->rotation, -90);
  // Turned clockwise about its top-left corner (3, 2), the tile hangs to the left of it.
  EXPECT_NEAR(turned->Center().x, 2.5f, 1e-5);
  EXPECT_NEAR(turned->Center().y, 1.5f, 1e-5);

  // This object has no name and is found by its type, whereas Spawn has no type and is found by
  // its name.
  const game::MapObject* line = level.FindObject("Decoration");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->shape, ObjectShape::Polyline);
  EXPECT_EQ(line->position, (engine::Vector2{1.5f, 1.5f}));
  ASSERT_EQ(line->points.size(), 2u);
  // Points are relative to the object's position, so 64 px right and 32 px down become (2, -1)
  // without the layer offset or the map's height.
  EXPECT_EQ(line->points[1], (engine::Vector2{2, -1}));
}

TEST_F(LevelMapLoaderTest, CellsKeepTheirFlipFlagsApartFromTheTileId) {
  Json map = ValidMap();
  // Tiled stores flips in the top bits of a cell: horizontal and diagonal here, above tile id 2,
  // which makes 2684354562. That does not fit a signed 32-bit integer, so a cell has to be read as
  // unsigned.
  map["layers"][0]["data"][0] = 0x80000000u | 0x20000000u | 2u;
  const auto result = Load(map);
  ASSERT_TRUE(result.ok()) << result.ErrorText();
  const game::TileLayer& ground = result.map->tileLayers.at(0);
  const game::MapCell& cell = ground.At(0, 0);
  EXPECT_EQ(cell.gid, 2u);
  EXPECT_TRUE(cell.flipHorizontal);
  EXPECT_FALSE(cell.flipVertical);
  EXPECT_TRUE(cell.flipDiagonal);
  EXPECT_EQ(ground.GameRow(0), 2) << "the top row of a 3-row map is game row 2";
  // Id 3 is the last of the tileset that starts at 1 and has 3 tiles.
  EXPECT_EQ(result.map->TilesetFor(3)->name, "terrain");
}

TEST_F(LevelMapLoaderTest, LayerModesAndTrapdoorsComeFromPropertiesOrNames) {
  Json map = ValidMap();
  // A copy and not a reference, because adding to the layers may move them. The calls of `add`
  // reuse it, each overwriting both the name and the properties of the one before.
  Json layer = map["layers"][0];
  const auto add = [&](const std::string& name, Json properties) {
    layer["name"] = name;
    layer["properties"] = std::move(properties);
    map["layers"].push_back(layer);
  };
  add("Spikes", Json::array({Property("mode", "string", "hard")}));
  add("onlyEasyTilemaps", Json::array());
  add("TrapdoorLeft", Json::array());
  add("Hatch",
      Json::array({Property("trapdoor", "bool", true), Property("mode", "string", "easy")}));
  const auto result = Load(map);
  ASSERT_TRUE(result.ok()) << result.ErrorText();
  const auto& layers = result.map->tileLayers;
  // Five and not six, as the object layer is kept apart. Index 0 is the original ground and 1 to 4
  // follow the order of the calls above.
  ASSERT_EQ(layers.size(), 5u);
  EXPECT_EQ(layers[0].mode, LayerMode::Both);
  EXPECT_EQ(layers[1].mode, LayerMode::OnlyHard);
  // This layer has no properties, so its mode can come only from its name.
  EXPECT_EQ(layers[2].mode, LayerMode::OnlyEasy);
  EXPECT_FALSE(layers[2].trapdoor);
  EXPECT_TRUE(layers[3].trapdoor);
  EXPECT_TRUE(layers[4].trapdoor);
  EXPECT_EQ(layers[4].mode, LayerMode::OnlyEasy);
}

TEST_F(LevelMapLoaderTest, SettingsGetTheirDefaultsAndTheExpectedType) {
  Json map = ValidMap();
  // Declared as int although Saw takes a float. The loader accepts it and stores it as a float, so
  // code that reads the setting sees one type.
  Objects(map)[2]["properties"] = Json::array({Property("speed", "int", 2)});
  Json coin = Object(9, "", "", 0, 0);
  // The old "type" key is still there but empty, so the loader has to look at "class" when "type"
  // says nothing.
  coin["class"] = "Coin";  // Tiled 1.9 writes the class under this name
  Objects(map).push_back(coin);
  const auto result = Load(map);
  ASSERT_TRUE(result.ok()) << result.ErrorText();

  const game::MapObject* saw = result.map->FindObject("Saw");
  const game::MapProperty* speed = saw->properties.Find("speed");
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(speed->type, PropertyType::Float);
  EXPECT_DOUBLE_EQ(speed->number, 2.0);
  // The map does not set it, so this is the default of the Saw element.
  EXPECT_DOUBLE_EQ(saw->properties.GetFloat("rotationSpeed"), 360.0);
  const game::MapObject* found = result.map->FindObject("Coin");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->properties.GetInt("value"), 1);
}

// A map that sets no band lets the character live a full jump above its top row, so that a tall
// map is climbable as drawn; a map may set either edge itself, an int standing for a float.
TEST_F(LevelMapLoaderTest, TheHeightsWhereTheCharacterDiesAreTheMapsOwn) {
  struct Case {
    const char* what;
    Json properties;
    int height;
    double deathHeight;
    double deathDepth;
  };
  // A height of 0 counts as not set. The depth is a y coordinate, not a distance, so 4 means dying
  // below y = 4, while the default of -12.5 lies under the map.
  const Case cases[] = {
      {"nothing set, a short map", Json::array(), 3, 3 + game::kHeadroomAboveMap, -12.5},
      {"nothing set, a tall map", Json::array(), 40, 40 + game::kHeadroomAboveMap, -12.5},
      {"both set",
       Json::array({Property("deathHeight", "float", 30.5), Property("deathDepth", "int", 4)}), 40,
       30.5, 4},
      {"0 leaves the height to the map", Json::array({Property("deathHeight", "float", 0)}), 40,
       40 + game::kHeadroomAboveMap, -12.5},
  };
  for (const Case& c : cases) {
    Json map = ValidMap();
    map["properties"] = c.properties;
    // Map and layer must agree on the height, and the layer must hold width x height cells.
    map["height"] = c.height;
    map["layers"][0]["height"] = c.height;
    // Empty cells go in at the front, which is the top row, so the painted row stays at the
    // bottom. For a height of 40 that means 160 - 12 = 148 new cells.
    Json& data = map["layers"][0]["data"];
    while (static_cast<int>(data.size()) < 4 * c.height) data.insert(data.begin(), 0);
    const auto result = Load(map);
    ASSERT_TRUE(result.ok()) << c.what << ": " << result.ErrorText();
    EXPECT_DOUBLE_EQ(result.map->DeathHeight(), c.deathHeight) << c.what;
    EXPECT_DOUBLE_EQ(result.map->DeathDepth(), c.deathDepth) << c.what;
  }
}

TEST_F(LevelMapLoaderTest, TheSampleLevelsLoad) {
  // Reads the real assets of the source tree, not a temporary folder, so a change to a sample
  // level, its tileset or its art can make this test fail.
  const LevelMapLoader loader(fs::path(PT_SOURCE_DIR) / "assets");
  for (const char* level : {"test/t1.tmj", "test/t2.tmj"}) {
    const auto result = loader.Load(fs::path(PT_SOURCE_DIR) / "assets" / "levels" / level);
    ASSERT_TRUE(result.ok()) << result.ErrorText();
    EXPECT_NE(result.map->FindObject("CameraBoundaryLeft"), nullptr) << level;
  }
}

}  // namespace
