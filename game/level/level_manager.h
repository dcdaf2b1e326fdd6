#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace game {

// The level templates of one region, in play order.
struct Region {
  std::vector<engine::Template> levels;
};

// What the catalogue asks of its scene's level play manager: replace the level by a new
// instance of a template, then restart the attempt. The manager fills both in when it is wired
// into the world scene.
struct LevelPlayHost {
  std::function<void(const engine::Template&)> InitLevel;
  std::function<void()> Reset;
};

// The catalogue of one world: its regions and their levels, the position being played, which
// level comes next, and the keys under which results are saved.
class LevelManager : public engine::Component {
 public:
  // The position, 1-based and shared by every scene: menus and the scene loader write it before
  // a world scene loads, and that scene's catalogue reads it. Not saved; 1, 1 at program start.
  static inline int currentLevelNumber = 1;
  static inline int currentRegionNumber = 1;

  // This scene's world number, from 1; 1 unless the scene sets it.
  int world = 1;
  // Set when the world plays one map from a file instead of its catalogue (a level being made):
  // the name the level goes by ("mine" for path/to/mine.tmj). Such a level is a trial: it leads
  // nowhere and nothing of it is recorded.
  std::string mapName;
  std::vector<Region> regions;
  LevelPlayHost gameManager;

  static std::string CreateKey(int world, int region, int level);
  static std::string CreateRegionKey(int world, int region);
  static void ResetStaticsForTesting();

  int GetRegionCount() const;
  // 0 for a region that does not exist.
  int GetLevelCount(int regionNumber) const;
  bool IsLastLevelInRegion() const;
  bool hasNextLevelInWorld() const;
  bool hasNextWorld() const;
  bool PlaysMapFile() const { return !mapName.empty(); }
  // The map's name for a map played from a file.
  std::string GetCurrentLevelKey() const;
  std::string GetCurrentRegionKey() const;
  // The current level's number counted through all regions of the world.
  int GetTotalLevel() const;

  void loadNextLevel();
  void loadFirstRegionLevel(int region);

 protected:
  // Loads the level at the current position; the level play manager's own start must run first.
  void Start() override;

 private:
  const engine::Template* LevelAt(int region, int level) const;
  void LoadAndReset(const engine::Template* level);
};

}  // namespace game
