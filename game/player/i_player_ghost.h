#pragma once

namespace engine {
class SceneObject;
}

namespace game {

// What the character needs of its ghost recorder: emptying its queues on a respawn and the two
// objects that mark the revive point, hidden whenever the character comes back to life.
class IPlayerGhost {
 public:
  virtual ~IPlayerGhost() = default;
  virtual void Reset() = 0;
  virtual engine::SceneObject* Ghost() = 0;
  virtual engine::SceneObject* GhostShine() = 0;
};

}  // namespace game
