/*
 * Detects the player's finish and plays the cup's effects. The first solid player collider to
 * enter the trigger starts GoalCheck, which looks after each physics step until the player is at
 * or below the goal line, then stores endTime and fires GoalReached. The enter and exit callbacks
 * keep playerInCup, and a count of zero ends the wait.
 */
#include "game/level/goal.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/sound_hooks.h"
#include "game/level/goal_factory.h"
#include "game/services/achievement.h"

namespace game {

void Goal::Start() {
  if (GoalFactory* factory = GoalFactory::Current()) {
    const GoalConfiguration config = factory->GetGoalConfiguration();
    if (spriteRenderer && config.sprite) spriteRenderer->sprite = config.sprite;
    if (splashAnimator && config.animatorController) config.animatorController(*splashAnimator);
  }
  GoalReached.Subscribe([] {
    if (Achievement::instance) Achievement::instance->Tea_Bag_Soaker.IncreaseValue();
  });
}

// The collider must sit on a direct child of an object named exactly "Player"; renaming that
// object or nesting deeper stops goal detection.
bool Goal::CountsAsPlayer(engine::Collider2D& other) {
  const engine::SceneObject* parent = other.gameObject().parent();
  return !other.isTrigger() && parent && parent->name == "Player";
}

void Goal::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!CountsAsPlayer(other)) return;
  // Only the step up from zero starts a check, so a second collider entering meanwhile adds none.
  if (playerInCup++ == 0) StartCoroutine(GoalCheck(engine::Ref(other.gameObject().parent())));
}

void Goal::OnTriggerExit2D(engine::Collider2D& other) {
  if (CountsAsPlayer(other) && playerInCup > 0) --playerInCup;
}

double Goal::CrossingTime(double now, float goalLineY, float playerY, float velocityY) {
  // A player resting exactly on the line has no finite crossing: it crossed now.
  if (velocityY == 0) return now;
  // With the line at 2, the player at 1.9 and velocity -5, this gives now - 0.02.
  return now + static_cast<double>(goalLineY - playerY) / velocityY;
}

engine::Routine Goal::GoalCheck(engine::Ref<engine::SceneObject> player) {
  while (true) {
    // After each physics step: the position read and the time it is read at are the same
    // moment, so the extrapolated crossing is exact at any frame rate.
    co_await engine::WaitForFixedUpdate();
    if (playerInCup == 0 || !player) co_return;
    const float lineY = goalReachedTransform ? goalReachedTransform->transform.position().y
                                             : transform().position().y;
    const float y = player->transform.position().y;
    if (y > lineY) continue;
    const auto* body = player->GetComponent<engine::Rigidbody2D>();
    const float vy = body ? body->velocity().y : 0.0f;
    // Set before the event fires, so listeners can read the finish time.
    endTime = CrossingTime(engine::Time::timeAsDouble(), lineY, y, vy);
    GoalReached.Invoke();
    SoundHooks::PlayWorld("GoalSplash");
    if (playerInCup > 0) --playerInCup;
    co_return;
  }
}

void Goal::splash() {
  if (splashAnimator) splashAnimator->SetTrigger("splash");
}

void Goal::sugarSplash() {
  StartCoroutine(SugarSplashSequence());
}

engine::Routine Goal::SugarSplashSequence() {
  if (sugarSplashAnimator) sugarSplashAnimator->SetTrigger("start");
  // Real-time waits let the sequence run on at time scale 0.
  co_await engine::WaitForSecondsRealtime(1);
  SoundHooks::PlayWorld("GoalSplash");
  splash();
  co_await engine::WaitForSecondsRealtime(1);
  SoundHooks::PlayWorld("GoalSplash");
}

}  // namespace game
