#pragma once

#include <filesystem>
#include <string>

#include "game/level/level_element_registry.h"

namespace level_tools {

// The Tiled project designers open (assets/pebbletreks.tiled-project): the asset folders, and
// every element kind of `registry` as a class of objects with its colour and its settings as
// typed members with their defaults, so that the editor offers them instead of a grey box whose
// class and properties are typed by hand. Maps saved from it stay readable by Tiled 1.8.
std::string TiledProjectText(const game::LevelElementRegistry& registry);

// The same kinds as the object types file Tiled 1.8 reads for colours and predefined properties
// (it knows classes only as property values); newer versions take the classes.
std::string TiledObjectTypesText(const game::LevelElementRegistry& registry);

inline constexpr const char* kTiledProjectFile = "pebbletreks.tiled-project";
inline constexpr const char* kTiledObjectTypesFile = "tiled-object-types.json";

// Writes both files into `assetsFolder`; an error message, or empty.
std::string WriteTiledProject(const std::filesystem::path& assetsFolder);

}  // namespace level_tools
