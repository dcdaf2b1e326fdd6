// Feeds arbitrary text to the level map reader as a map file (maps may come from mods). Tileset
// sources resolve inside the real assets folder, so a hostile path must be refused, not read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/level/level_map_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const game::LevelMapLoader loader(PT_ASSET_DIR);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  game::LevelMapLoadResult result =
      loader.Parse(text, "fuzz.tmj", std::filesystem::path(PT_ASSET_DIR) / "levels/w1");
  if (!result.ok() && result.ErrorText().empty()) __builtin_trap();  // refused without a reason
  return 0;
}
