#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class SceneObject;

// Position, z-rotation (degrees, counter-clockwise) and scale of a scene object, local to its
// parent; world values are composed through the parents on every read.
class Transform {
 public:
  explicit Transform(SceneObject& owner_) : owner(&owner_) {}

  Vector3 localPosition() const { return localPos; }
  void SetLocalPosition(Vector3 p) {
    localPos = p;
    Touch();
  }
  float localRotation() const { return localRot; }
  void SetLocalRotation(float degrees) {
    localRot = degrees;
    Touch();
  }
  Vector3 localScale() const { return localScl; }
  void SetLocalScale(Vector3 s) {
    localScl = s;
    Touch();
  }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  // The product of the scales up the parent chain (x and y; a negative x flips a sprite).
  Vector3 lossyScale() const;

  Vector2 TransformPoint(Vector2 local) const;
  Vector2 InverseTransformPoint(Vector2 world) const;
  Vector2 TransformDirection(Vector2 local) const;
  void Translate(Vector3 delta) { SetPosition(position() + delta); }

  SceneObject& gameObject() const { return *owner; }
  Transform* parent() const;

  // Counts every write to the local values and every change of parent. World values are
  // functions of these counts along the parent chain: a reader that cached one may keep it for
  // as long as the counts up the chain are the ones it saw.
  std::uint64_t Changes() const { return changes; }

  // --- used by the drawing of a frame ---
  // The local values as they stand, to be put back exactly by RestoreLocal.
  struct Local {
    Vector3 position;
    float rotation = 0;
  };
  Local SaveLocal() const { return {localPos, localRot}; }
  // Neither counts as a change: a pose taken for drawing and put back afterwards leaves the
  // game as it was, and nothing that waits for changes (resting colliders) may wake for it.
  void PlaceForDrawing(Vector3 worldPosition, float worldRotation);
  void RestoreLocal(const Local& saved) {
    localPos = saved.position;
    localRot = saved.rotation;
  }

  // --- used by the physics module ---
  // A transform that someone watches (a resting collider below it) reports every change to the
  // hook, which may let the watcher look again. Watches nest: Watch and Unwatch pair up.
  using WatchHook = void (*)(const Transform& changed);
  static void SetWatchHook(WatchHook hook) { watchHook = hook; }
  void Watch() { ++watchers; }
  void Unwatch() { --watchers; }

 private:
  friend class SceneObject;
  void Touch() {
    ++changes;
    if (watchers > 0 && watchHook) watchHook(*this);
  }

  static inline WatchHook watchHook = nullptr;
  std::uint32_t watchers = 0;

  SceneObject* owner;
  std::uint64_t changes = 0;
  Vector3 localPos{};
  float localRot = 0;
  Vector3 localScl{1, 1, 1};
};

}  // namespace engine
