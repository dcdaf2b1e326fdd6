#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class SceneObject;
}

namespace game {

struct LevelMap;
struct TileLayer;

// On a level's root: the tile layers of the level that no run changes, its ground and walls
// with their static colliders and traced outlines. A retry takes them out of the level before
// tearing it down, and the next build of the same map adopts them in their places instead of
// building them again, so a death costs what the run changed rather than the level's length.
class StandingLayers : public engine::Component {
 public:
  // The layers that stand: all but trapdoors. A mode-only layer stands too: the new level's
  // PlayModeSwitch shows or hides it for the mode of the new attempt, as it does a built one.
  static bool Stands(const TileLayer& layer);

  // While one lives, the builds of the map whose level it took them from adopt the standing
  // layers; it destroys, when it ends, whatever no build adopted. `level` may be null: nothing
  // is offered then.
  class Offer {
   public:
    explicit Offer(engine::SceneObject* level);
    ~Offer();
    Offer(const Offer&) = delete;
    Offer& operator=(const Offer&) = delete;

   private:
    friend class StandingLayers;
    const LevelMap* map = nullptr;
    std::vector<std::pair<std::size_t, engine::Ref<engine::SceneObject>>> layers;
    Offer* outer = nullptr;
  };

  // The tile layer `index` of `map` offered by a live Offer, now the last child of `root`; null
  // when none is offered, and the build makes the layer itself.
  static engine::SceneObject* Adopt(const LevelMap& map, std::size_t index,
                                    engine::SceneObject& root);

  // The build notes each standing layer of the root it builds.
  void Record(const LevelMap& builtFrom, std::size_t index, engine::SceneObject& layer);
  std::size_t count() const { return layers.size(); }

 private:
  const LevelMap* map = nullptr;
  std::vector<std::pair<std::size_t, engine::Ref<engine::SceneObject>>> layers;
};

}  // namespace game
