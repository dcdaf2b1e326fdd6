// The save store's export, import and full file write with a store of 2,000 mixed keys (the
// size of a late-game save with every level, shop item and timer recorded).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/application.h"
#include "engine/core/date_time.h"
#include "engine/core/debug.h"
#include "game/core/local_database.h"
#include "game/core/save.h"

namespace {

constexpr int KeyCount = 2000;

// 2,000 keys: a fifth each of ints, bools, longs (two int entries each), floats and strings.
void FillStore() {
  using game::Save;
  for (int i = 0; i < KeyCount; ++i) {
    const std::string key = "W" + std::to_string(i % 12) + "R" + std::to_string(i % 5) + "L" +
                            std::to_string(i) + "-key";
    switch (i % 5) {
      case 0:
        Save::SetInt(key, i * 37);
        break;
      case 1:
        Save::SetBool(key, i % 2 == 0);
        break;
      case 2:
        Save::SetLong(key, std::int64_t{i} * 9'876'543'210);
        break;
      case 3:
        Save::SetFloat(key, static_cast<float>(i) / 7.0f);
        break;
      default:
        Save::SetString(key, "value of item " + std::to_string(i) + " with some text");
        break;
    }
  }
}

class SaveStoreFixture : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    std::string pattern = (std::filesystem::temp_directory_path() / "pt-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    engine::Application::SetPersistentDataPath(folder);
    engine::Debug::SetEchoToStderr(false);  // keep "Save to disk" out of the timings
    game::Save::ResetStaticsForTesting();
    FillStore();
  }
  void TearDown(const benchmark::State&) override {
    game::Save::ResetStaticsForTesting();
    std::filesystem::remove_all(folder);
  }
  std::string folder;
};

BENCHMARK_DEFINE_F(SaveStoreFixture, ExportImport)(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string json = game::Save::TryExport();
    game::Save::TryImport(json);
    bytes += json.size();
    benchmark::DoNotOptimize(json);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK_REGISTER_F(SaveStoreFixture, ExportImport)->Unit(benchmark::kMicrosecond);

BENCHMARK_DEFINE_F(SaveStoreFixture, FileWrite)(benchmark::State& state) {
  for (auto _ : state) game::Save::database().Save();
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations()) *
      static_cast<std::int64_t>(std::filesystem::file_size(folder + "/data.dat")));
}
BENCHMARK_REGISTER_F(SaveStoreFixture, FileWrite)->Unit(benchmark::kMicrosecond);

BENCHMARK_DEFINE_F(SaveStoreFixture, FileRead)(benchmark::State& state) {
  game::Save::database().Save();
  for (auto _ : state) {
    game::LocalDatabase database;
    benchmark::DoNotOptimize(database.data.intData.Count());
  }
}
BENCHMARK_REGISTER_F(SaveStoreFixture, FileRead)->Unit(benchmark::kMicrosecond);

}  // namespace
