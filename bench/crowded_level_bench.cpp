// A map at the object limit: as many coins as a level may hold, one a tile over a wide field.
// Times the whole life of such a level (built, played for a second, torn down), whose every
// step must stay linear in the objects: building, resting and removing bodies and renderers.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/level_session.h"
#include "game/level/level_map_loader.h"

namespace {

namespace fs = std::filesystem;

// The test level with `coins` coins added, written into `folder`; its tileset stays the game's.
fs::path WriteCoinField(const fs::path& folder, std::size_t coins) {
  const fs::path assets = fs::path(PT_SOURCE_DIR) / "assets";
  nlohmann::json map = nlohmann::json::parse(std::ifstream(assets / "levels/test/t2.tmj"));
  map["tilesets"][0]["source"] = fs::relative(assets / "tilesets/w1.tsj", folder).string();
  for (auto& layer : map["layers"]) {
    if (layer["type"] != "objectgroup") continue;
    auto& objects = layer["objects"];
    const std::size_t room = game::LevelMapLoader::MaxObjects - objects.size();
    for (std::size_t i = 0; i < std::min(coins, room); ++i) {
      objects.push_back({{"id", 1000 + i},
                         {"type", "Coin"},
                         {"x", 64 * (i % 1000) + 32},
                         {"y", 64 * (i / 1000) + 32},
                         {"point", true}});
    }
    break;
  }
  const fs::path file = folder / "coins.tmj";
  std::ofstream(file) << map.dump();
  return file;
}

void BM_LevelAtTheObjectLimit(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "pt-bench-coins-XXXXXX").string();
  const fs::path folder = mkdtemp(pattern.data());
  bench_support::LevelSession::Options options;
  options.level = WriteCoinField(folder, game::LevelMapLoader::MaxObjects).string();
  options.withRender = true;
  for (auto _ : state) {
    bench_support::LevelSession run(options);
    if (!run.Holds(state)) break;
    run.Frames(60);  // past the 30 quiet steps after which the coins' colliders rest
  }
  fs::remove_all(folder);
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(game::LevelMapLoader::MaxObjects));
}
BENCHMARK(BM_LevelAtTheObjectLimit)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
