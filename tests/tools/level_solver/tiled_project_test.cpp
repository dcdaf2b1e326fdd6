/*
 * Checks the two texts the solver tools generate from the level element registry for the Tiled map
 * editor. One test compares them with the files in the assets folder, the next parses them and
 * walks the registry's kinds alongside the JSON, and the last feeds in a small registry of its own
 * to pin the exact output. The first two use the standard registry, so a new or altered kind is
 * checked without editing this code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "game/level/level_element_registry.h"
#include "tools/level_solver/level_files.h"
#include "tools/level_solver/tiled_project.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Binary mode keeps the bytes as they are on disk, so even a changed line ending counts as a
// difference. A file that can't be opened reads as an empty string and shows up as a failed
// comparison.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

const char* kRegenerate =
    "the element registry changed: run `pebbletreks_solver --tiled-project assets` and commit "
    "the files it writes";

TEST(TiledProject, TheCommittedFilesAreWhatTheRegistryMakes) {
  const game::LevelElementRegistry registry = game::LevelElementRegistry::Standard();
  const fs::path assets = level_tools::AssetsFolder();
  EXPECT_EQ(Read(assets / level_tools::kTiledProjectFile), level_tools::TiledProjectText(registry))
      << kRegenerate;
  EXPECT_EQ(Read(assets / level_tools::kTiledObjectTypesFile),
            level_tools::TiledObjectTypesText(registry))
      << kRegenerate;
}

// The value of a member or property as Tiled reads it for its type.
bool ValueFitsType(const Json& property) {
  const std::string type = property.at("type");
  const Json& value = property.at("value");
  // An object setting holds the id of another object, hence a whole number.
  if (type == "int" || type == "object") return value.is_number_integer();
  // Looser than the int case: both 2 and 2.5 pass as a float.
  if (type == "float") return value.is_number();
  if (type == "bool") return value.is_boolean();
  if (type == "string" || type == "file") return value.is_string();
  return false;
}

// What Tiled 1.8 and later read from a project and an object types file: each element kind a
// class of objects with a colour, its settings typed with their defaults.
TEST(TiledProject, EveryElementKindIsAClassWithItsColourAndTypedSettings) {
  const game::LevelElementRegistry registry = game::LevelElementRegistry::Standard();
  const fs::path assets = level_tools::AssetsFolder();
  const Json project = Json::parse(level_tools::TiledProjectText(registry));
  for (const char* key : {"folders", "propertyTypes", "objectTypesFile", "compatibilityVersion"}) {
    EXPECT_TRUE(project.contains(key)) << key;
  }
  for (const Json& folder : project.at("folders")) {
    EXPECT_TRUE(fs::is_directory(assets / folder.get<std::string>())) << folder;
  }
  EXPECT_TRUE(fs::is_regular_file(assets / project.at("objectTypesFile").get<std::string>()));
  const Json objectTypes = Json::parse(level_tools::TiledObjectTypesText(registry));
  // The element kinds, then the class of the map itself.
  ASSERT_EQ(project.at("propertyTypes").size(), registry.Kinds().size() + 1);
  // One fewer than the project's property types, as the map's class has no entry here. Both size
  // checks must stop the test, because the loop indexes both arrays by the kind's position.
  ASSERT_EQ(objectTypes.size(), registry.Kinds().size());
  // The whole string has to match: "#ff102030" passes, while "#102030" and "#FF102030" do not.
  const std::regex color("#[0-9a-f]{8}");
  std::set<int> ids;
  std::set<std::string> colors;
  for (std::size_t i = 0; i < registry.Kinds().size(); ++i) {
    const game::LevelElementKind& kind = registry.Kinds()[i];
    const Json& type = project.at("propertyTypes")[i];
    EXPECT_EQ(type.at("name"), kind.name);
    EXPECT_EQ(type.at("type"), "class") << kind.name;
    EXPECT_EQ(type.at("useAs"), Json::array({"object"})) << kind.name;
    // `second` is false when the id is already in the set, so a repeated id fails at the later
    // kind.
    EXPECT_TRUE(ids.insert(type.at("id").get<int>()).second) << kind.name << ": id taken";
    EXPECT_TRUE(std::regex_match(type.at("color").get<std::string>(), color)) << kind.name;
    EXPECT_NE(kind.editorColor, game::LevelElementKind{}.editorColor)
        << kind.name << " is drawn in the editor's grey: give it a colour of its family";
    // Duplicates collapse in the set, so its final size is the number of distinct colours: 10
    // kinds would need at least 8.
    colors.insert(kind.editorColor);
    const Json& legacy = objectTypes[i];
    EXPECT_EQ(legacy.at("name"), kind.name);
    EXPECT_EQ(legacy.at("color"), type.at("color"));
    // With the two lists equal, the member checks below hold for both files.
    EXPECT_EQ(legacy.at("properties"), type.at("members")) << kind.name;
    ASSERT_EQ(type.at("members").size(), kind.properties.size()) << kind.name;
    for (std::size_t m = 0; m < kind.properties.size(); ++m) {
      const Json& member = type.at("members")[m];
      EXPECT_EQ(member.at("name"), kind.properties[m].name());
      EXPECT_EQ(member.at("type"), game::PropertyTypeName(kind.properties[m].type()));
      EXPECT_TRUE(ValueFitsType(member)) << kind.name << "." << member.dump();
    }
  }
  // The map's class comes after all the kinds, and its id must differ from theirs too, so it goes
  // into the same set.
  const Json& mapClass = project.at("propertyTypes").back();
  EXPECT_EQ(mapClass.at("name"), game::LevelElementRegistry::MapClassName);
  EXPECT_EQ(mapClass.at("useAs"), Json::array({"map"}));
  EXPECT_TRUE(ids.insert(mapClass.at("id").get<int>()).second) << "the map class's id is taken";
  ASSERT_EQ(mapClass.at("members").size(), registry.mapSettings.size());
  for (const Json& member : mapClass.at("members")) EXPECT_TRUE(ValueFitsType(member)) << member;
  // Kinds of a family may share a colour (the two camera boundaries), most do not.
  EXPECT_GE(colors.size(), registry.Kinds().size() - 2);
}

TEST(TiledProject, ASettingsDefaultIsWrittenAsItsType) {
  // Starts empty rather than from the standard registry, so the probe is the first property type,
  // at index 0.
  game::LevelElementRegistry registry;
  game::LevelElementKind kind;
  kind.name = "Probe";
  kind.editorColor = "#ff102030";
  kind.properties = {game::FloatSetting("speed", 2.5), game::IntSetting("count", -3),
                     game::BoolSetting("on", true), game::FileSetting("sprite", "art/a.svg"),
                     game::ObjectSetting("path")};
  registry.Register(kind);
  const Json members =
      Json::parse(level_tools::TiledProjectText(registry))["propertyTypes"][0]["members"];
  // Comparing parsed JSON ignores spacing and key order within an object, but the members must
  // keep the order they were declared in. An object setting declared without a default comes out
  // as 0.
  EXPECT_EQ(members, Json::parse(R"([
      {"name": "speed", "type": "float", "value": 2.5},
      {"name": "count", "type": "int", "value": -3},
      {"name": "on", "type": "bool", "value": true},
      {"name": "sprite", "type": "file", "value": "art/a.svg"},
      {"name": "path", "type": "object", "value": 0}])"));
}

}  // namespace
