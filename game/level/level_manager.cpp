/*
 * Keeps a world's place in its regions and levels and moves it on. Start and the load methods look
 * up a template by region and level, and LoadAndReset hands it to the host callbacks. Past the
 * world's last level, the scene loader is asked for the next world instead. The position is
 * static, so it outlives the scene change and the next catalogue starts from it.
 */
#include "game/level/level_manager.h"

#include "engine/core/debug.h"
#include "engine/core/scene_manager.h"
#include "game/level/level_loader.h"

namespace game {

namespace {

// Loading, menu, background and two further scenes come before the first world's scene.
constexpr int ScenesBeforeWorlds = 5;

}  // namespace

// World 2, region 1, level 3 gives "W2R1L3". Results are saved under these keys, so a changed
// format would lose touch with earlier saves.
std::string LevelManager::CreateKey(int world, int region, int level) {
  return CreateRegionKey(world, region) + "L" + std::to_string(level);
}

std::string LevelManager::CreateRegionKey(int world, int region) {
  return "W" + std::to_string(world) + "R" + std::to_string(region);
}

void LevelManager::ResetStaticsForTesting() {
  currentLevelNumber = 1;
  currentRegionNumber = 1;
}

int LevelManager::GetRegionCount() const {
  return static_cast<int>(regions.size());
}

int LevelManager::GetLevelCount(int regionNumber) const {
  if (regionNumber < 1 || regionNumber > GetRegionCount()) return 0;
  return static_cast<int>(regions[regionNumber - 1].levels.size());
}

bool LevelManager::IsLastLevelInRegion() const {
  return currentLevelNumber == GetLevelCount(currentRegionNumber);
}

bool LevelManager::hasNextLevelInWorld() const {
  if (currentLevelNumber < GetLevelCount(currentRegionNumber)) return true;
  // An empty region after this one does not count as a way on.
  return currentRegionNumber < GetRegionCount() && GetLevelCount(currentRegionNumber + 1) > 0;
}

bool LevelManager::hasNextWorld() const {
  return !PlaysMapFile() &&
         world < engine::SceneManager::sceneCountInBuildSettings() - ScenesBeforeWorlds;
}

std::string LevelManager::GetCurrentLevelKey() const {
  if (PlaysMapFile()) return mapName;
  return CreateKey(world, currentRegionNumber, currentLevelNumber);
}

std::string LevelManager::GetCurrentRegionKey() const {
  return CreateRegionKey(world, currentRegionNumber);
}

// With 10 levels in region 1, level 3 of region 2 is number 13.
int LevelManager::GetTotalLevel() const {
  int total = currentLevelNumber;
  for (int region = 1; region < currentRegionNumber; ++region) total += GetLevelCount(region);
  return total;
}

void LevelManager::Start() {
  LoadAndReset(LevelAt(currentRegionNumber, currentLevelNumber));
}

void LevelManager::loadNextLevel() {
  if (!hasNextLevelInWorld()) {
    // Must be set before the load, because the next world's Start reads the position.
    LevelLoader::setLevel(1, 1);
    // The finished world is the active scene; it goes before the next one comes in.
    if (LevelLoader::instance) {
      LevelLoader::instance->loadWorld(nullptr, world + 1, LoadType::UnloadThenLoad);
    } else {
      engine::Debug::LogError("No LevelLoader to open world " + std::to_string(world + 1) +
                              ": the background scene carries it");
    }
    return;
  }
  if (currentLevelNumber < GetLevelCount(currentRegionNumber)) {
    ++currentLevelNumber;
  } else {
    ++currentRegionNumber;
    currentLevelNumber = 1;
  }
  LoadAndReset(LevelAt(currentRegionNumber, currentLevelNumber));
}

void LevelManager::loadFirstRegionLevel(int region) {
  if (region < 1 || region > GetRegionCount()) {
    engine::Debug::LogWarning("Region does not exist");
    return;
  }
  currentLevelNumber = 1;
  LoadAndReset(LevelAt(region, 1));
}

const engine::Template* LevelManager::LevelAt(int region, int level) const {
  // GetLevelCount gives 0 for an unknown region, so this one test covers both numbers. The pointer
  // returned leads into regions and holds only while those lists stay unchanged.
  if (level < 1 || level > GetLevelCount(region)) return nullptr;
  return &regions[region - 1].levels[level - 1];
}

void LevelManager::LoadAndReset(const engine::Template* level) {
  // A position outside the lists is a caller's mistake; refusing it keeps the scene alive and
  // says which level was asked for.
  if (!level || !*level) {
    engine::Debug::LogError("Level " + GetCurrentLevelKey() +
                            " does not exist in this world: check the catalogue's regions");
    return;
  }
  // The new level must be in place before the attempt restarts. Either callback may be empty until
  // the manager has been wired in.
  if (gameManager.InitLevel) gameManager.InitLevel(*level);
  if (gameManager.Reset) gameManager.Reset();
}

}  // namespace game
