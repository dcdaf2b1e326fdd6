/*
 * Sets up one level run inside this process and takes it down again. The constructor makes a
 * temporary data folder, points the application at it, resets the game's statics, builds the
 * engine, adds the play systems, queues the replay's taps and starts the level. A caller then
 * checks Error(), steps with Frames() and reads progress through the getters, which look into the
 * live scene, the input system and the save. Because game state sits in statics, the destructor
 * resets them too, so the next session starts clean.
 */
#include "tools/level_solver/level_session.h"

#include <stdlib.h>

#include <algorithm>

#include "app/command_line.h"
#include "app/engine_systems.h"
#include "app/level_run.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "game/audio/game_sounds.h"
#include "game/core/game_statics.h"
#include "game/core/save.h"
#include "game/level/game_manager.h"
#include "game/level/play_mode.h"
#include "game/player/player.h"
#include "game/player/player_catalogue.h"
#include "game/player/playerfactory.h"
#include "game/scenes/build_list.h"
#include "game/scenes/world_scene.h"

namespace level_tools {
namespace {

// mkdtemp writes the unique name over the X's in pattern itself, so pattern is the folder's path
// once the call succeeds; on failure the result is an empty path.
std::filesystem::path MakeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pt-level-XXXXXX").string();
  return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

// Every session starts from fresh game statics, but keeps the sounds and music earlier sessions
// rendered.
void ResetStatics() {
  game::GameSounds::Rendered rendered = game::GameSounds::KeepRendered();
  game::ResetGameStatics();
  game::WorldScene::ResetStaticsForTesting();
  game::GameSounds::RestoreRendered(std::move(rendered));
}

// Runs in the constructor's initializer list, after folder is made and before driver takes the
// engine, so the data path, the headless flag and the fresh statics are set when the engine is
// built.
std::unique_ptr<engine::Engine> Prepare(const std::filesystem::path& folder) {
  engine::Application::SetPersistentDataPath(folder.string());
  engine::Application::SetHeadless(true);
  ResetStatics();
  return std::make_unique<engine::Engine>();
}

app::CommandLine SessionCommandLine(const LevelSession::Options& options) {
  app::CommandLine commandLine;
  commandLine.headless = true;
  commandLine.level = options.level;
  commandLine.mode = options.mode;
  commandLine.traceFile = options.traceFile;
  return commandLine;
}

}  // namespace

std::string BaseList() {
  std::string list;
  for (const std::string& name : game::PlayerCatalogue::BaseNames()) {
    list += (list.empty() ? "" : ", ") + name;
  }
  return list;
}

std::string SessionLevelKey(const std::string& level) {
  // The name must be longer than the extension, so a bare ".tmj" counts as a key.
  const bool isMap = level.size() > 4 && level.substr(level.size() - 4) == ".tmj";
  return isMap ? std::filesystem::path(level).stem().string() : level;
}

LevelSession::LevelSession(const Options& options)
    : folder(MakeFolder()),
      engine(Prepare(folder)),
      driver(*engine, 1.0 / options.fps),
      level(options.level),
      fps(options.fps) {
  const app::CommandLine commandLine = SessionCommandLine(options);
  app::InstallPlaySystems(*engine, commandLine);
  if (options.withRender) {
    engine::RenderSystemOptions drawing;
    drawing.drawEveryFrame = options.drawEveryFrame;
    engine->AddSystem(std::make_unique<engine::RenderSystem>(drawing));
  }
  auto* input = engine->GetSystem<engine::InputSystem>();
  engine::Replay replay;
  replay.level = SessionLevelKey(options.level);
  replay.mode = options.mode;
  replay.taps = options.taps;
  input->PlayReplay(std::move(replay));
  // Tap times count from the first release, so the origin stays pending until then; Released() and
  // RunSeconds() read that same state.
  input->WaitForOrigin();
  // Hard mode only holds in a level already cleared in easy mode.
  if (options.mode == "hard") {
    game::GameManager::SetClearedAs(SessionLevelKey(options.level), game::PlayMode::easy);
  }
  if (!options.base.empty()) {
    const std::vector<std::string> bases = game::PlayerCatalogue::BaseNames();
    const auto found = std::find(bases.begin(), bases.end(), options.base);
    if (found == bases.end()) {
      // Leaves the session built but with no level started; the caller learns of it through
      // Error().
      error = "no character base '" + options.base + "': the bases are " + BaseList();
      return;
    }
    // The save holds the base as its position in BaseNames(): the third name is stored as 2.
    game::Save::SetInt(game::Playerfactory::GetDatabaseName(game::PlayerPart::Base),
                       static_cast<int>(found - bases.begin()));
  }
  engine::SceneManager::SetBuildList(game::BuildList());
  // Read before a frame runs, so that Coins() counts just the change since the session began.
  coinsAtStart = game::Save::GetInt("Coins");
  driver.Step(options.idleFrames);
  app::StartInLevel(commandLine, error);
}

LevelSession::~LevelSession() {
  // The engine goes first, before the statics are reset and its data folder is deleted. A failed
  // deletion is ignored, since a destructor must not throw.
  engine.reset();
  ResetStatics();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

game::GameManager* LevelSession::Manager() const {
  // Looked up by name at each call, so no pointer is kept across a scene change; null while the
  // object or its component is missing.
  engine::SceneObject* object = engine::SceneObject::Find("GameManager");
  return object ? object->GetComponent<game::GameManager>() : nullptr;
}

game::Player* LevelSession::Player() const {
  engine::SceneObject* object = engine::SceneObject::Find("Player");
  return object ? object->GetComponent<game::Player>() : nullptr;
}

bool LevelSession::GoalReached() const {
  return app::GoalReached();
}

bool LevelSession::Released() const {
  auto* input = engine->GetSystem<engine::InputSystem>();
  return input && !input->OriginPending();
}

double LevelSession::RunSeconds() const {
  auto* input = engine->GetSystem<engine::InputSystem>();
  if (!input || input->OriginPending()) return 0;
  return engine::Time::timeAsDouble() - input->Origin();
}

int LevelSession::Coins() const {
  return game::Save::GetInt("Coins") - coinsAtStart;
}

std::string LevelSession::Summary() const {
  app::CommandLine commandLine;
  commandLine.level = level;
  return app::RunSummary(commandLine, coinsAtStart);
}

}  // namespace level_tools
