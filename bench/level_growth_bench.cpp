// What a frame and a rebuild cost as the level grows: the largest level, and the same level with
// its ground and its hazards copied on 9 and 49 times to the right, past its goal. The replay
// plays the first copy exactly as it plays the level itself, so the frames differ only by the
// level the camera does not see; a frame and a rebuild should stay near the 1x figures.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/bench_check.h"
#include "bench/level_session.h"
#include "game/core/asset_path.h"
#include "game/level/game_manager.h"
#include "game/level/level_map_loader.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Copies after the first leave out what a level has once (its start, goal and camera ends) and
// what only adds objects, not kinds of work (coins, the mode-only layers), which keeps 50 copies
// of the largest level within the loader's object limit.
bool CopiedOn(const Json& object) {
  const std::string type = object.value("type", "");
  return type != "Coin" && type != "Spawn" && type != "Goal" &&
         type.rfind("CameraBoundary", 0) != 0;
}

// The largest level with `copies` copies of it side by side, written into `folder`; an empty
// path when the map cannot be read or the copies would pass the loader's object limit.
fs::path WriteCopies(const fs::path& folder, int copies) {
  const fs::path source = bench_support::LargestLevelFile();
  Json map = Json::parse(std::ifstream(source), nullptr, false);
  if (map.is_discarded()) return {};
  for (auto& tileset : map["tilesets"]) {
    if (tileset.contains("source")) {
      tileset["source"] =
          fs::relative(source.parent_path() / tileset["source"].get<std::string>(), folder)
              .string();
    }
  }
  const int width = map["width"];
  const int height = map["height"];
  const double shift = static_cast<double>(width) * map["tilewidth"].get<int>();
  const int idStride = map["nextobjectid"];
  std::size_t objects = 0;
  for (auto& layer : map["layers"]) {
    if (layer["type"] == "tilelayer") {
      const Json original = layer["data"];
      Json data = Json::array();
      for (int row = 0; row < height; ++row) {
        for (int copy = 0; copy < copies; ++copy) {
          for (int column = 0; column < width; ++column)
            data.push_back(original[row * width + column]);
        }
      }
      layer["data"] = std::move(data);
      layer["width"] = width * copies;
    } else if (layer["type"] == "objectgroup") {
      const bool modeOnly = layer.value("name", "") != "Objects";
      const Json original = layer["objects"];
      for (int copy = 1; copy < copies && !modeOnly; ++copy) {
        for (Json object : original) {
          if (!CopiedOn(object)) continue;
          object["id"] = object["id"].get<int>() + copy * idStride;
          object["x"] = object["x"].get<double>() + copy * shift;
          if (object.contains("properties")) {
            for (auto& property : object["properties"]) {
              if (property["type"] == "object") {
                property["value"] = property["value"].get<int>() + copy * idStride;
              }
            }
          }
          layer["objects"].push_back(std::move(object));
        }
      }
      objects += layer["objects"].size();
    }
  }
  if (objects > game::LevelMapLoader::MaxObjects) return {};
  map["width"] = width * copies;
  map["nextobjectid"] = idStride * copies;
  const fs::path file = folder / ("copies" + std::to_string(copies) + ".tmj");
  std::ofstream(file) << map.dump();
  return file;
}

// A folder of its own for a benchmark's map, gone when the benchmark ends.
struct MapFolder {
  fs::path path;
  MapFolder() {
    std::string pattern = (fs::temp_directory_path() / "pt-bench-growth-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~MapFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

bench_support::LevelSession::Options CopiesRun(const fs::path& map) {
  bench_support::LevelSession::Options options;
  options.level = map.string();
  const std::string key = bench_support::LargestLevelKey();
  options.replayFile =
      game::AssetPath::Of("levels/w" + key.substr(1, 1) + "/replays/" + key + ".easy.json");
  return options;
}

// One iteration is one 1/60 s frame of the replay; the level starts again (untimed) at the goal
// or after kRunFrames.
void BM_LevelGrowthFrame(benchmark::State& state) {
  MapFolder folder;
  const fs::path map = WriteCopies(folder.path, static_cast<int>(state.range(0)));
  if (map.empty()) return bench_support::Fail(state, "the copied map could not be written");
  bench_support::TimeFramesRestarting(
      state, [&] { return std::make_unique<bench_support::LevelSession>(CopiesRun(map)); });
  state.SetLabel(std::to_string(state.range(0)) + "x " + bench_support::LargestLevelKey());
}
BENCHMARK(BM_LevelGrowthFrame)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// The rebuild on every death, of the same maps.
void BM_LevelGrowthInitLevel(benchmark::State& state) {
  MapFolder folder;
  const fs::path map = WriteCopies(folder.path, static_cast<int>(state.range(0)));
  if (map.empty()) return bench_support::Fail(state, "the copied map could not be written");
  bench_support::LevelSession run(CopiesRun(map));
  bench_support::TimeRebuilds(state, run);
  state.SetLabel(std::to_string(state.range(0)) + "x " + bench_support::LargestLevelKey());
}
BENCHMARK(BM_LevelGrowthInitLevel)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
