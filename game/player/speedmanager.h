#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"

namespace game {

class Player;

// Drives the character's horizontal velocity towards speed x direction, turns the character at
// walls and keeps the wall state a little longer than the contact so a jump off a wall still
// works. Sits on the side sensor's object (a trigger around the body), whose contacts it hears.
class Speedmanager : public engine::Component {
 public:
  float originalSpeed = 8;    // base run speed, world units per second
  float speed = 0;            // current target speed (a magnitude); base after Reset
  int direction = 1;          // 1 right, -1 left
  int onBooster = 0;          // continuous boosters touched
  float lastTriggerTime = 0;  // game time of the last wall turn
  int onWallCollisionCounter = 0;
  float onWallBuffering = 0.2f;  // seconds the wall state outlasts the last wall contact
  engine::Ref<Player> player;
  engine::Ref<engine::Animator> wallSplashAnimator;
  engine::Vector2 wallSplashOffset;  // splash position relative to the character, from Awake
  int writeCounter = 0;              // physics steps modulo 10, for the debug read-out
  engine::Coroutine lastDelayedDeWall;
  // Once per turn at a wall, after the turn: how the level tools count the turns a run makes.
  engine::Event<> Turned;

  float GetCurrentSpeed() const { return speed; }
  void SetToSpeed(float newSpeed);
  void HitBoosterOnce();
  void HitBoosterContinuous() { ++onBooster; }
  void LeftBoosterContinuous() { --onBooster; }
  void HitLeaf();
  virtual bool TimeToTurnOnWall();
  virtual void TurnOnWall();
  virtual void Reset();
  void Restore(int newDirection, float newSpeed);
  virtual void ExitWall();

  // A wall is a solid collider that no effector drives (one-way platforms are not walls).
  static bool IsWall(const engine::Collider2D& c);
  // Whether an effect of the character's template has been moved out into the level.
  static bool LeftTheCharacter(const engine::SceneObject& splash,
                               const engine::SceneObject& controller);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

  void WriteDebugSpeed();
  void DriveBody();
  void PlaceWallSplash();
  void MirrorTo(int newDirection);
  engine::Routine DelayedDeWall();
};

}  // namespace game
