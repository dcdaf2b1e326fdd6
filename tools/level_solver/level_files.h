#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace level_tools {

// The asset folder the game reads: PEBBLETREKS_ASSETS when set, else the one it was built with.
std::filesystem::path AssetsFolder();

// A level of the manifest with its key (W1R1L1) and map file.
struct ManifestLevel {
  std::string key;
  std::filesystem::path file;
};

// Every level of assets/levels/worlds.json in play order; `error` says why none were read.
std::vector<ManifestLevel> ManifestLevels(std::string& error);

// The map file of a level key or a map path; empty (and `error` set) when there is none.
std::filesystem::path LevelMapFile(const std::string& level, std::string& error);

}  // namespace level_tools
