#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Scene;
class ScreenTransition;
}  // namespace engine

namespace game {

enum class LoadType { LoadThenUnload = 0, UnloadThenLoad = 1 };

// The one scene loader: moves between the menu and the worlds behind a full-screen fade and
// refuses a second request while one runs. It lives in the background scene, which no
// transition unloads, because its routine outlives the scenes it swaps.
class LevelLoader : public engine::Component {
 public:
  static constexpr int BuildIndexOffsetWorlds = 4;
  static inline engine::Ref<LevelLoader> instance;

  // The transition image effect; its "_Cutoff" runs from 0 (clear) to 1 (covered).
  engine::Ref<engine::ScreenTransition> material;
  // Transitions under way.
  int loading = 0;

  static void setLevel(int levelNumber, int region);
  // `sender` is the scene to unload; without one, the scene active when the transition begins.
  void loadWorld(engine::Scene* sender, int worldNumber,
                 LoadType loadType = LoadType::LoadThenUnload);
  void loadScene(engine::Scene* sender, int sceneBuildIndex);

 protected:
  void Awake() override;

 private:
  void Transition(engine::Scene* sender, int buildIndex, LoadType loadType);
  engine::Routine TransitionRoutine(int unloadIndex, int loadIndex, LoadType loadType);
  engine::Routine LoadStep(int buildIndex);
  engine::Routine UnloadStep(int buildIndex);
  engine::Routine Fade(float seconds, bool covering);
  void SetCutoff(float value);
};

}  // namespace game
