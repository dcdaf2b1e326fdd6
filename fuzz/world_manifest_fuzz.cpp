// Feeds arbitrary text to the world manifest reader, resolving level files in the real levels
// folder so that existing and missing files both get exercised.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/level/world_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path folder = std::filesystem::path(PT_ASSET_DIR) / "levels";
  game::WorldManifestLoadResult result = game::ParseWorldManifest(text, "worlds.json", folder);
  if (!result.ok()) {
    if (result.errors.empty()) __builtin_trap();
    return 0;
  }
  // Every position the manifest lists must resolve; one past the end must not.
  const auto& worlds = result.manifest->worlds;
  for (std::size_t w = 0; w < worlds.size(); ++w) {
    for (std::size_t r = 0; r < worlds[w].regions.size(); ++r) {
      const int levels = static_cast<int>(worlds[w].regions[r].levels.size());
      for (int l = 1; l <= levels + 1; ++l) {
        const bool empty = result.manifest->LevelFile(int(w) + 1, int(r) + 1, l).empty();
        if (empty != (l > levels)) __builtin_trap();
      }
    }
  }
  return 0;
}
