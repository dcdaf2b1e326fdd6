#pragma once

#include <functional>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace game {

class Player;

// The level camera: keeps the followed point inside a dead-zone box around the view's centre,
// holds the centre inside a height band and the view inside the level's side boundaries,
// reports the character when it passes a boundary, and plays the death and dash shakes. It
// jumps straight to its target each frame; the dead zone alone smooths the motion.
class CameraFollow : public engine::Component {
 public:
  engine::Vector3 startPosition;            // position at creation, depth forced to -11
  engine::Ref<engine::SceneObject> player;  // the followed point
  engine::Ref<Player> playerScript;         // told when it leaves the level
  engine::Ref<engine::Camera> cam;
  float startSize = 7.2f;           // orthographic half-height at creation
  engine::Vector2 Threshold{2, 2};  // half-size of the dead zone
  bool drawDebugLines = false;
  float MinCameraHeight = 4;
  float MaxCameraHeight = 18.4f;
  std::optional<float> LeftBoundary;
  std::optional<float> RightBoundary;
  float shakeDuration = 0.35f;         // seconds: short, so a retry comes quickly
  float shakeDurationTeleport = 0.4f;  // seconds
  float shakeCurrentTimer = 0;
  float shakeCurrentTeleportTimer = 0;
  float shakeAmount = 1;
  float shakeAmountTeleport = 0.2f;
  engine::Vector3 shakeStartPos;
  std::function<void()> shakeCallback;
  engine::Vector3 targetPos;
  float frustomWidth = 0;  // view width in world units; 0 until computed

  void LookForBoundaries();
  void CalculateFrustom();
  void moveToTarget();
  void Reset();
  void playerDeathShake(std::function<void()> callback);
  void playerTeleportShake() { shakeCurrentTeleportTimer = shakeDurationTeleport; }
  // One follow step; Update calls it.
  void Follow();

  // A uniformly random point inside the unit sphere, from the game's seeded randomness.
  static engine::Vector3 InsideUnitSphere();

 protected:
  void Awake() override;
  void Update() override { Follow(); }

 private:
  bool RunDeathShake();
  void FollowDeadZone(engine::Vector3 c, engine::Vector3 p);
  void KeepInsideBoundaries(engine::Vector3 p);
  void RunTeleportShake();
  static std::vector<engine::SceneObject*> FindAllWithTag(std::string_view tag);
};

}  // namespace game
