#include "app/game_app.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/ads_setup.h"
#include "app/cloud_setup.h"
#include "app/engine_systems.h"
#include "app/game_services_setup.h"
#include "app/level_run.h"
#include "app/purchases_setup.h"
#include "app/run_input.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/render_system.h"
#include "engine/window/main_loop.h"
#include "engine/window/window.h"
#include "game/core/asset_path.h"
#include "game/core/save.h"
#include "game/debug/debug_overlay.h"
#include "game/level/loading_scene.h"
#include "game/scenes/build_list.h"
#include "platform/online/online_settings.h"
#include "platform/remote_settings/remote_settings_service.h"

namespace app {
namespace {

// Without an explicit length a headless run in a level stops at the goal, or after two minutes.
constexpr double kDefaultLevelSeconds = 120;
constexpr double kDefaultLaunchSeconds = 10;

bool StartReportWanted() {
  static const bool wanted = std::getenv("PEBBLETREKS_REPORT_MENU") != nullptr;
  return wanted;
}

// With PEBBLETREKS_REPORT_MENU set, a run prints "menu active" once the menu has had a
// frame (in a window: has been presented), so start-up can be timed from outside the process
// (bench/startup_bench.cpp, bench/tools/first_frame.py).
void ReportMenuOnce() {
  static bool reported = false;
  if (!StartReportWanted() || reported) return;
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  if (!active || active->buildIndex != game::LoadingScene::MenuScene) return;
  reported = true;
  std::printf("menu active\n");
  std::fflush(stdout);
}

// A window's first frame is what a player waits for at a start, whichever scene it shows.
void ReportStartOnce() {
  static bool firstReported = false;
  if (StartReportWanted() && !firstReported) {
    firstReported = true;
    std::printf("first frame presented\n");
    std::fflush(stdout);
  }
  ReportMenuOnce();
}

int RunFrames(engine::Engine& engine, const CommandLine& cl) {
  if (!cl.headless) {
    engine::MainLoopOptions options;
    options.maxFrames = cl.frames;
    options.maxSeconds = cl.seconds;
    options.afterFrame = ReportStartOnce;
    return engine::RunWindowed(engine, options);
  }
  const double frameSeconds = 1.0 / cl.fps;
  const bool explicitLength = cl.frames || cl.seconds;
  const double seconds = cl.seconds         ? *cl.seconds
                         : cl.level.empty() ? kDefaultLaunchSeconds
                                            : kDefaultLevelSeconds;
  // Given both, the run stops at whichever limit comes first, as it does in a window.
  const long long secondsInFrames = static_cast<long long>(seconds / frameSeconds + 0.5);
  const long long maxFrames = cl.frames && cl.seconds ? std::min(*cl.frames, secondsInFrames)
                              : cl.frames             ? *cl.frames
                                                      : secondsInFrames;
  const bool stopAtGoal = !cl.level.empty() && !explicitLength;
  return engine::RunHeadless(engine, frameSeconds, [&] {
    ReportMenuOnce();
    return engine::Time::frameCount() >= maxFrames || (stopAtGoal && GoalReached());
  });
}

}  // namespace

int RunGame(const CommandLine& cl) {
  if (!cl.dataDir.empty()) engine::Application::SetPersistentDataPath(cl.dataDir);
  engine::Application::SetHeadless(cl.headless);
  engine::Debug::SetEchoPlainLines(cl.verbose || cl.debug);
  if (const std::string problem = game::AssetPath::Problem(); !problem.empty()) {
    std::fprintf(stderr, "pebbletreks: %s\n", problem.c_str());
    return 1;
  }
  // Bad input ends the run before a window opens or a frame plays.
  if (const std::string problem = RunInputProblem(cl); !problem.empty()) {
    std::fprintf(stderr, "pebbletreks: %s\n", problem.c_str());
    return 2;
  }
  // Before the audio system's worker starts: it changes the environment.
  if (!cl.headless) {
    engine::Window::KeepComposeTableIn(engine::Application::PersistentDataPath() +
                                       "/cache/compose");
  }
  int code = 0;
  {
    engine::Engine engine;
    InstallEngineSystems(engine, cl);
    engine::SceneManager::SetBuildList(game::BuildList());
    InstallGameServices();
    // Every online service reads its address from the same file as the cloud save.
    platform::OnlineSettings::SetFile(cl.cloudFile);
    InstallCloud(cl.cloudFile);
    InstallPurchases();
    if (std::string error; !cl.buy.empty() && !BuyWithoutCard(cl.buy, error)) {
      std::fprintf(stderr, "pebbletreks: %s\n", error.c_str());
      return 2;
    }
    if (cl.level.empty()) InstallAds();
    if (cl.debug) game::InstallDebugOverlay();
    const int coinsAtStart = game::Save::GetInt("Coins");
    if (!cl.headless && !OpenGameWindow(engine)) return 1;
    if (cl.level.empty()) {
      engine::SceneManager::LoadScene(0);
    } else if (std::string error; !StartInLevel(cl, error)) {
      std::fprintf(stderr, "pebbletreks: %s\n", error.c_str());
      return 2;
    }
    code = RunFrames(engine, cl);
    // Progress that could not be written is lost: a scripted run must not pass as if it were kept.
    if (cl.headless && game::Save::WriteFailed() && code == 0) code = 1;
    auto* render = engine.GetSystem<engine::RenderSystem>();
    if (render && cl.headless && !cl.screenshotFile.empty()) render->DrawNow();
    if (!cl.screenshotFile.empty() && (!render || !render->SaveScreenshot(cl.screenshotFile))) {
      code = code != 0 ? code : 1;
    }
    if (cl.headless) std::printf("%s\n", RunSummary(cl, coinsAtStart).c_str());
  }
  RemoveCloud();
  platform::RemoteSettings::Remove();
  RemoveAds();
  RemoveGameServices();
  RemovePurchases();
  // The renderer drew into the window until the engine went; only now may the window close.
  engine::CloseWindow();
  return code;
}

}  // namespace app
