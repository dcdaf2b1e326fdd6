#pragma once

namespace game {

// The timing and gravity rules of the jump controller as plain arithmetic, so buffers, grace
// times and caps can be checked without a scene. Times are game seconds; velocities world
// units per second with y up; g2 is the (negative) vertical 2D gravity.
struct JumpTiming {
  // -10 marks "no tap waiting" and "never": far enough in the past for every buffer.
  static constexpr float kNone = -10;
  // The free height below the character is added this margin so a respawn lands just inside the
  // ground's contact skin instead of hovering above it.
  static constexpr float kGroundMargin = 0.02f;
  static constexpr float kHeightProbe = 6;

  // A buffered tap may jump while it is younger than the buffer and the last jump is older
  // than the least time between jumps.
  static bool TapUsable(float now, float timeLastMousePress, float timeLastValidJump,
                        float jumpInputBuffering, float timeBetweenJumps);
  // Vertical velocity after a frame's extra gravity: falls are heavier, and a rise whose finger
  // was lifted after the jump began is cut short. `fingerUpSinceJump` is
  // timeLastNoMousePress > timeLastValidJump.
  static float ExtraGravity(float velocityY, float g2, float fallMultiplier,
                            float lowJumpMultiplier, float frameTime, bool fingerUpSinceJump);
  // Vertical velocity after a physics step's fall cap; open trapdoors allow falling at -g3.
  static float CapFall(float velocityY, float maxFallingSpeed, bool trapdoorsOpen, float g3);
  // What GetHeight answers for a downward probe: -1 for no ground within the probe (a hit at
  // exactly its length counts as none), else the distance plus the margin.
  static float GroundHeight(bool hit, float distance);
  // The dash needs the time since the last ground contact ended to be at least 0.6 of the tap
  // buffer, so a tap just after running off an edge still jumps instead of dashing.
  static bool LongEnoughOffGround(float now, float timeLastGroundendExit, float jumpInputBuffering);
  // The landing of the ice runner turns the fall into run speed: |(base, landing speed)|.
  static float IceLandingSpeed(float originalSpeed, float lastVelocityY);
};

}  // namespace game
