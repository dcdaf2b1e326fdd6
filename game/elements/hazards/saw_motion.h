#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody2d.h"
#include "game/level/far_rest.h"

namespace game {

// A travelling saw's path, placed in the map as its own polyline or polygon object: the points
// relative to the path object's own position, and the map object id by which saws name it.
class SawPath : public engine::Component {
 public:
  int mapId = 0;
  std::vector<engine::Vector2> points;  // relative to this object's position
  bool closed = false;                  // a polygon: the last point leads back to the first
};

// The level's SawPaths by map id, gathered in one walk of the level the first time a saw asks, so
// a level's saws find their paths in time that grows with the level, not with its square. It
// lives on the level's root and goes with it, so a rebuilt level gathers its own.
class SawPathIndex : public engine::Component {
 public:
  // The index on `level`, made on the first call.
  static SawPathIndex& Of(engine::SceneObject& level);
  const SawPath* Find(int mapId) const;

 private:
  std::unordered_map<int, const SawPath*> byId;
};

// The level's animation of a saw: turns it on the spot and, given a path, moves it along the
// path's points at a constant speed, round and round on a closed path, and back and forth on an
// open one with pingPong (else it jumps back to the start). It moves on the physics steps, by
// the steps since the level was built, through the saw's kinematic body: where a saw is when
// the character meets it does not hang on the frame rate, and the level's release, which falls
// at a fixed step after the build (GameManager::ReleaseOnStep), meets every saw at the same
// place. It stands still in a pause, which holds the steps. Its pose is a function of the level's
// clock alone, so far from the camera it rests (no steps, no body moves) and is put at the pose
// of the last step when it comes near.
class SawMotion : public engine::Component, public RestsWhenFar {
 public:
  float rotationSpeed = 360;  // degrees per second, counter-clockwise; 360 unless the map says
  float speed = 0;            // world units per second along the path; 0: no travel
  bool pingPong = false;
  bool closed = false;
  // World points to travel through, in order; filled from the saw's own shape or, in Start,
  // from the SawPath sibling whose mapId is pathId.
  std::vector<engine::Vector2> path;
  int pathId = 0;                         // map object id of a SawPath; 0: none
  engine::Ref<engine::Rigidbody2D> body;  // kinematic; without one the transform is moved

  // Where a saw stands after travelling `distance` along `path` (open paths, with or without
  // ping-pong, or closed ones).
  static engine::Vector2 PointAt(const std::vector<engine::Vector2>& path, bool closed,
                                 bool pingPong, float distance);

  void RestFar() override;
  void WakeNear() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  // Whether its steps move its body at all: only then does its rest stand for moves.
  bool Moves() const { return rotationSpeed != 0 || (speed > 0 && path.size() >= 2); }
  void CountAsRestingMover(bool on);
  void FindPath();
  // Everywhere the blade can be: its path, or its place, widened by its own reach.
  engine::Rect Reach() const;
  // Where the last physics step put it.
  void Place();
  double builtAt = 0;  // the physics step before the saw was made
  float startRotation = 0;
  bool countedResting = false;  // told the physics it rests from moves it would make
};

}  // namespace game
