#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"

namespace game {
class GameManager;
class Player;
}  // namespace game

namespace level_tools {

// One level played in this process the way a headless run of the game plays it (same modules,
// scenes and exact 1/60 s frames), minus sound, with its own data folder. Only one session may
// live at a time: the engine and the game keep their state in statics.
class LevelSession {
 public:
  struct Options {
    std::string level = "W1R1L1";  // a level key or a map file (.tmj)
    std::string mode = "easy";     // "hard" marks the level cleared first, so hard mode holds
    std::vector<std::pair<double, double>> taps;  // seconds after the first release
    bool withRender = false;
    std::string traceFile;  // empty: no trace
    // Frames the engine runs before the level is loaded. Physics steps every 0.02 s and frames
    // come every 1/60 s, so the release lands at one of kStartPhases places between two steps
    // depending on how long the game ran before it (a level played after others meets any of
    // them); a replay that depends on one of them breaks in a played sequence.
    int idleFrames = 0;
    int fps = 60;  // frames per second of the run (the game's --fps)
    // The character base played, by its folder name in the player catalogue ("slider"); empty
    // plays the first base, which a fresh save has.
    std::string base{};
    // With withRender: draw every frame, or only when the caller asks (RenderSystem::DrawNow),
    // which is all a picture of one moment needs.
    bool drawEveryFrame = true;
  };

  // Six frames are five physics steps: after that the release meets the steps as before.
  static constexpr int kStartPhases = 6;

  explicit LevelSession(const Options& options);
  ~LevelSession();
  LevelSession(const LevelSession&) = delete;
  LevelSession& operator=(const LevelSession&) = delete;

  // Empty unless the level could not be started (unknown key, missing map).
  const std::string& Error() const { return error; }
  void Frames(int count) { driver.Step(count); }
  engine::Engine& Engine() { return *engine; }

  game::GameManager* Manager() const;
  game::Player* Player() const;
  bool GoalReached() const;
  bool Released() const;
  // Game seconds since the first release; 0 before it.
  double RunSeconds() const;
  // Coins taken since the session began.
  int Coins() const;
  int Fps() const { return fps; }
  // The run summary line of a headless run of the game.
  std::string Summary() const;

 private:
  std::filesystem::path folder;
  std::unique_ptr<engine::Engine> engine;
  engine::HeadlessDriver driver;
  std::string level;
  std::string error;
  int coinsAtStart = 0;
  int fps = 60;
};

// The level key a session of `level` plays under: the key itself, or the map's name for a map
// file ("mine" for path/to/mine.tmj).
std::string SessionLevelKey(const std::string& level);
// "runner, dasher, ..." for messages: the bases Options::base may name.
std::string BaseList();

}  // namespace level_tools
