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

// A kind's settings as Tiled writes typed properties: name, type, default value.
Json Settings(const game::LevelElementKind& kind) {
  Json settings = Json::array();
  for (const game::ElementProperty& setting : kind.properties) {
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
                       {"members", Settings(kind)},
                       {"name", kind.name},
                       {"type", "class"},
                       {"useAs", {"object"}}});
  }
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
    types.push_back(
        {{"color", kind.editorColor}, {"name", kind.name}, {"properties", Settings(kind)}});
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
