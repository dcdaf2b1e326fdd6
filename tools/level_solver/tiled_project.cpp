#include "tools/level_solver/tiled_project.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace level_tools {
namespace {

using Json = nlohmann::ordered_json;

// Tiled's own JSON layout: four spaces, a newline at the end.
std::string Text(const Json& json) {
  return json.dump(4) + "\n";
}

Json DefaultValue(const game::MapProperty& property) {
  switch (property.type) {
    case game::PropertyType::Int:
    case game::PropertyType::Object:
      return property.integer;
    case game::PropertyType::Float:
      return property.number;
    case game::PropertyType::Bool:
      return property.flag;
    default:
      return property.text;
  }
}

// Settings as Tiled writes typed properties: name, type, default value.
Json Settings(const std::vector<game::ElementProperty>& properties) {
  Json settings = Json::array();
  for (const game::ElementProperty& setting : properties) {
    settings.push_back({{"name", setting.name()},
                        {"type", game::PropertyTypeName(setting.type())},
                        {"value", DefaultValue(setting.defaultValue)}});
  }
  return settings;
}

}  // namespace

std::string TiledProjectText(const game::LevelElementRegistry& registry) {
  Json classes = Json::array();
  int id = 0;
  for (const game::LevelElementKind& kind : registry.Kinds()) {
    classes.push_back({{"color", kind.editorColor},
                       {"id", ++id},
                       {"members", Settings(kind.properties)},
                       {"name", kind.name},
                       {"type", "class"},
                       {"useAs", {"object"}}});
  }
  // Tiled 1.9 and later show these as the map's properties once its class is set to this one;
  // Tiled 1.8 knows classes of objects only, so the object types file leaves it out.
  classes.push_back({{"color", "#ffa0a0a4"},
                     {"id", ++id},
                     {"members", Settings(registry.mapSettings)},
                     {"name", game::LevelElementRegistry::MapClassName},
                     {"type", "class"},
                     {"useAs", {"map"}}});
  const Json project = {
      {"automappingRulesFile", ""},
      {"commands", Json::array()},
      // Tiled 1.9 and later then still save a map's object classes as "type", which 1.8 reads.
      {"compatibilityVersion", 1080},
      {"extensionsPath", "extensions"},
      {"folders", {"levels", "tilesets"}},
      {"objectTypesFile", kTiledObjectTypesFile},
      {"propertyTypes", classes},
  };
  return Text(project);
}

std::string TiledObjectTypesText(const game::LevelElementRegistry& registry) {
  Json types = Json::array();
  for (const game::LevelElementKind& kind : registry.Kinds()) {
    types.push_back({{"color", kind.editorColor},
                     {"name", kind.name},
                     {"properties", Settings(kind.properties)}});
  }
  return Text(types);
}

std::string WriteTiledProject(const std::filesystem::path& assetsFolder) {
  const game::LevelElementRegistry registry = game::LevelElementRegistry::Standard();
  for (const auto& [file, text] :
       {std::pair{kTiledProjectFile, TiledProjectText(registry)},
        std::pair{kTiledObjectTypesFile, TiledObjectTypesText(registry)}}) {
    const std::filesystem::path path = assetsFolder / file;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) return "cannot write " + path.string();
  }
  return {};
}

}  // namespace level_tools
