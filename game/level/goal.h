#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Animator;
class SceneObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

// The cup at the end of a level. Fires GoalReached once the player has sunk below the goal line,
// with endTime set to the crossing moment extrapolated back from the physics step that saw it.
class Goal : public engine::Component {
 public:
  engine::Event<> GoalReached;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::Animator> splashAnimator;
  engine::Ref<engine::Animator> sugarSplashAnimator;
  // Only its y coordinate is used: the goal line.
  engine::Ref<engine::SceneObject> goalReachedTransform;
  // The player's solid colliders now inside the cup.
  int playerInCup = 0;
  // Game seconds of the crossing; read by the level play manager.
  double endTime = 0;

  void splash();
  void sugarSplash();

  // endTime for a player found at `playerY` moving vertically at `velocityY` at `now`.
  static double CrossingTime(double now, float goalLineY, float playerY, float velocityY);

 protected:
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  static bool CountsAsPlayer(engine::Collider2D& other);
  engine::Routine GoalCheck(engine::Ref<engine::SceneObject> player);
  engine::Routine SugarSplashSequence();
};

}  // namespace game
