#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/player/input_manipulation.h"

namespace game {

class Player;

// Turns taps into jumps and shapes the vertical motion: a tap is buffered for a while, the
// character stays grounded a little after leaving the ground, falls are heavier than rises,
// a lifted finger cuts a rise short and the fall speed is capped. Sits on the foot sensor's
// object (a trigger under the body), whose ground contacts it counts. Everything it does to the
// character happens on the physics steps, so a run plays alike at any frame rate: a tap counts at
// the first step after it and jumps in that step.
class Jumpmanager : public engine::Component {
 public:
  float jumpForce = 10;            // vertical velocity of a jump
  float fallMultiplier = 2.5f;     // extra gravity while falling
  float lowJumpMultiplier = 2;     // extra gravity while rising with the finger lifted
  float maxFallingSpeed = 10;      // largest downward speed
  float jumpInputBuffering = 1;    // seconds a tap stays usable
  float groundedBuffering = 0.2f;  // seconds of grounding after the last ground contact
  int groundedCollisionCounter = 0;
  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<Player> player;
  float timeLastNoMousePress = 0.1f;
  float timeLastValidJump = 0;
  float timeBetweenJumps = 0.2f;
  float timeLastMousePress = -10;  // -10: no tap waiting
  float timeLastGroundendExit = -10;
  engine::Ref<engine::Animator> groundSplashAnimator;
  engine::Vector2 groundSplashOffset;  // splash position relative to the character, from Awake
  int onRainBowMass = 0;
  int onTrapdoorCollisionCounter = 0;
  bool isOnTrapdoor = false;
  // Jump leaves touched now (components implementing IJumpLeaf).
  std::vector<engine::Ref<engine::Component>> touchingJumps;
  float lastVelocityY = 0;

  virtual void jump();
  // Whether the pointer, or a touch that began this frame, is over an interface element.
  static bool IsTouchOverGui();
  virtual void SetGrounded();
  void PlayGroudedAnimation();
  void Reset();
  void HitRainBowMass();
  void LeftRainBowMass();
  bool IsInRainBow() const { return onRainBowMass > 0; }
  // Free height under the body plus 0.02, or -1 when no ground lies within 6 units.
  float GetHeight() const;

 protected:
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override { GroundContactBegins(other); }
  void OnTriggerExit2D(engine::Collider2D& other) override { GroundContactEnds(other); }

  // Reads the finger, jumps on a buffered tap and adds the extra gravity of one step.
  virtual void TapStep();
  // Notes the air speed and caps the fall.
  virtual void PhysicsStep();
  virtual void GroundContactBegins(engine::Collider2D& c);
  void GroundContactEnds(engine::Collider2D& c);

  void ReadInput(bool pressed, bool held);
  void TryBufferedTap();
  void OpenTrapdoors();
  void ApplyExtraGravity();
  engine::Collider2D* BodyCollider() const;
  engine::Routine LeafCleanUp();
  engine::Routine DelayedUngrounding();
  engine::Routine DelayedTrapdoorExit();

  // The finger through the input overrides, as read at this step.
  StepFinger stepFinger;
  StepFinger::Reading finger;
};

}  // namespace game
