#include "bench/level_session.h"

#include <box2d/box2d.h>
#include <stdlib.h>

#include "app/command_line.h"
#include "app/level_run.h"
#include "bench/bench_check.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_pointer_source.h"
#include "game/core/asset_path.h"
#include "game/core/game_statics.h"
#include "game/level/game_manager.h"
#include "game/level/goal.h"
#include "game/level/world_manifest.h"
#include "game/scenes/build_list.h"

namespace bench_support {
namespace {

std::filesystem::path MakeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pt-bench-XXXXXX").string();
  return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

std::unique_ptr<engine::Engine> Prepare(const std::filesystem::path& folder) {
  engine::Application::SetPersistentDataPath(folder.string());
  engine::Application::SetHeadless(true);
  engine::Debug::SetEchoToStderr(false);
  game::ResetGameStatics();
  return std::make_unique<engine::Engine>();
}

}  // namespace

LevelSession::LevelSession(const Options& options)
    : folder(MakeFolder()),
      engine(Prepare(folder)),
      driver(*engine),
      level(options.level),
      withRender(options.withRender) {
  engine::InputSystem& input =
      engine::InstallInputSystem(*engine, options.replayFile, "", options.level, "easy");
  // As the game binary does: tap times count from the release of the first countdown. Without
  // it the taps land a countdown early and the character dies instead of playing the level.
  if (!options.replayFile.empty()) input.WaitForOrigin();
  engine->AddSystem(
      std::make_unique<engine::EventSystem>(std::make_unique<engine::InputPointerSource>()));
  engine->AddSystem(std::make_unique<engine::PhysicsSystem>());
  if (options.withRender) engine->AddSystem(std::make_unique<engine::RenderSystem>());
  engine::SceneManager::SetBuildList(game::BuildList());
  app::CommandLine commandLine;
  commandLine.headless = true;
  commandLine.level = options.level;
  commandLine.replayFile = options.replayFile;
  std::string error;
  if (!app::StartInLevel(commandLine, error)) engine::Debug::LogError("bench: " + error);
  // The first frame loads the scenes and builds the level.
  driver.Step();
  engine::SceneObject* object = engine::SceneObject::Find("GameManager");
  manager = object ? object->GetComponent<game::GameManager>() : nullptr;
}

LevelSession::~LevelSession() {
  engine.reset();
  game::ResetGameStatics();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

bool LevelSession::GoalReached() const {
  return manager && manager->lastFinishTime >= 0;
}

game::GameManager* LevelSession::Manager() const {
  return manager.get();
}

std::string LevelSession::Problem() {
  const char* lacks = nullptr;
  engine::PhysicsSystem* physics = engine::PhysicsSystem::Find();
  auto* render = engine->GetSystem<engine::RenderSystem>();
  if (render) render->Render();
  if (!manager) {
    lacks = "GameManager";
  } else if (!manager->goal) {
    lacks = "goal";
  } else if (!physics || physics->World().GetBodyCount() == 0) {
    lacks = "physics bodies";
  } else if (withRender && (!render || render->lastRendererCount() == 0)) {
    lacks = "renderers on screen";
  }
  return lacks ? level + ": the scene has no " + lacks : std::string();
}

bool LevelSession::Holds(benchmark::State& state) {
  const std::string problem = Problem();
  if (!problem.empty()) Fail(state, problem);
  return problem.empty();
}

// A typical level of the game with its committed replay: half a minute of play over saws,
// stalactites, jump leaves and coins.
const char* TypicalLevelKey() {
  return "W2R1L1";
}

std::string LevelReplayFile() {
  return game::AssetPath::Of("levels/w2/replays/W2R1L1.easy.json");
}

namespace {

struct LargestLevel {
  std::string key = "W1R1L1";
  std::filesystem::path file;
};

LargestLevel FindLargestLevel() {
  LargestLevel best;
  const std::filesystem::path assets(game::AssetPath::Root());
  game::WorldManifestLoadResult loaded = game::LoadWorldManifest(assets / "levels/worlds.json");
  if (!loaded.ok()) return best;
  std::uintmax_t bestSize = 0;
  const auto& worlds = loaded.manifest->worlds;
  for (std::size_t w = 0; w < worlds.size(); ++w) {
    for (std::size_t r = 0; r < worlds[w].regions.size(); ++r) {
      for (std::size_t l = 0; l < worlds[w].regions[r].levels.size(); ++l) {
        std::error_code ec;
        const auto file = loaded.manifest->LevelFile(int(w) + 1, int(r) + 1, int(l) + 1);
        const std::uintmax_t size = std::filesystem::file_size(file, ec);
        if (ec || size <= bestSize) continue;
        bestSize = size;
        best.key =
            "W" + std::to_string(w + 1) + "R" + std::to_string(r + 1) + "L" + std::to_string(l + 1);
        best.file = file;
      }
    }
  }
  return best;
}

}  // namespace

std::string LargestLevelKey() {
  return FindLargestLevel().key;
}

std::filesystem::path LargestLevelFile() {
  return FindLargestLevel().file;
}

void TimeFramesRestarting(benchmark::State& state,
                          const std::function<std::unique_ptr<LevelSession>()>& start,
                          const std::function<void(LevelSession&)>& afterFrame) {
  std::unique_ptr<LevelSession> run = start();
  if (!run->Holds(state)) return;
  int frames = 0;
  for (auto _ : state) {
    run->Frames(1);
    if (afterFrame) afterFrame(*run);
    if (++frames < kRunFrames && !run->GoalReached()) continue;
    state.PauseTiming();
    run.reset();
    run = start();
    frames = 0;
    state.ResumeTiming();
  }
}

void TimeRebuilds(benchmark::State& state, LevelSession& run) {
  if (!run.Holds(state)) return;
  game::GameManager* manager = run.Manager();
  for (auto _ : state) {
    manager->InitLevel(manager->levelTemplate);
    state.PauseTiming();
    // Lets the frame's deferred work (starts, destruction) settle, untimed, up to the first
    // physics step: a death always comes after steps, which take in the level's new bodies, and
    // a rebuild before any step would time tearing down bodies the world has not yet sorted in.
    const double builtAt = run.Engine().clocks.fixedTime;
    for (int frame = 0; frame < 4 && run.Engine().clocks.fixedTime == builtAt; ++frame) {
      run.Frames(1);
    }
    state.ResumeTiming();
  }
  run.Holds(state);  // the rebuilt level, not an emptied one, was timed
}

}  // namespace bench_support
