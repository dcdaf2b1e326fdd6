/*
 * Drives the character's jump from buffered taps, ground contacts and extra gravity. Each physics
 * step first reads the finger into timestamps, tries the waiting tap, adds extra gravity and only
 * then caps the fall. Contact callbacks keep two counters, for ground in general and for
 * trapdoors, which help decide whether a tap jumps or opens a trapdoor. Leaving the ground takes
 * effect after a short delay, during which a tap can still jump. The grounded flag lives on the
 * player, while the timestamps and counters are held here.
 */
#include "game/player/jumpmanager.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/ui/event_system.h"
#include "game/audio/feedback_hooks.h"
#include "game/core/helper.h"
#include "game/player/body_cast.h"
#include "game/player/i_jump_leaf.h"
#include "game/player/input_manipulation.h"
#include "game/player/jump_timing.h"
#include "game/player/player.h"
#include "game/player/player_hooks.h"
#include "game/player/speedmanager.h"
#include "game/services/achievement.h"

namespace game {

void Jumpmanager::Awake() {
  if (!player) player = gameObject().GetComponentInParent<Player>();
  if (!rb && player) rb = player->rigidbody;
  if (groundSplashAnimator && player) {
    const engine::Vector2 splash = groundSplashAnimator->transform().position();
    const engine::Vector2 self = player->transform().position();
    // Measured once, before the first landing moves the splash out into the level; later positions
    // are rebuilt from this offset.
    groundSplashOffset = splash - self;
  }
}

void Jumpmanager::OnDestroy() {
  // By now the splash lives in the level, outside the character that made it.
  if (groundSplashAnimator &&
      Speedmanager::LeftTheCharacter(groundSplashAnimator->gameObject(), gameObject())) {
    engine::SceneObject::Destroy(&groundSplashAnimator->gameObject());
  }
}

bool Jumpmanager::IsTouchOverGui() {
  const engine::EventSystem* events = engine::EventSystem::Current();
  if (!events) return false;
  if (events->IsPointerOverGameObject()) return true;
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    const engine::Touch touch = engine::Input::GetTouch(i);
    if (touch.phase == engine::TouchPhase::Began &&
        events->IsPointerOverGameObject(touch.fingerId)) {
      return true;
    }
  }
  return false;
}

// A press on the interface in a frame that no step reads (the game paused under a menu, or a
// fast screen) is the button's: the steps after it must not take it for a tap.
void Jumpmanager::Update() {
  if (engine::Input::GetMouseButtonDown(0) && IsTouchOverGui()) stepFinger.SkipPresses();
}

void Jumpmanager::FixedUpdate() {
  // The tap goes first so that the cap in PhysicsStep sees the velocity after the jump or the
  // extra gravity.
  TapStep();
  PhysicsStep();
}

void Jumpmanager::TapStep() {
  finger = stepFinger.Read(engine::Time::timeAsDouble());
  ReadInput(finger.pressed, finger.held);
  TryBufferedTap();
  // The tap has been handled by now, so a jump still works here; only the extra gravity is left
  // out.
  if (onRainBowMass > 0 || (player && player->ignoreGravity)) return;
  ApplyExtraGravity();
}

void Jumpmanager::ReadInput(bool pressed, bool held) {
  if (!pressed && held) return;
  const bool over = IsTouchOverGui();
  const float now = engine::Time::time();
  // A tap shorter than a step arrives as pressed and not held, so both stamps get the same time.
  // If it jumps in this step, the lift is not yet later than the jump; the next step's stamp is,
  // and from then on the rise is cut short.
  if (!held && !over) timeLastNoMousePress = now;
  if (pressed && !over) {
    timeLastMousePress = now;
    PlayerHooks::BlinkDebugIndicator("Input");
    PlayerHooks::ShowDebugIndicatorFor("BufferedInput", jumpInputBuffering);
  }
}

void Jumpmanager::TryBufferedTap() {
  if (!JumpTiming::TapUsable(engine::Time::time(), timeLastMousePress, timeLastValidJump,
                             jumpInputBuffering, timeBetweenJumps)) {
    return;
  }
  // The tap is kept here, so it can still fire if the block ends within the buffer.
  if (InputManipulation::WaitingTutorial() || PlayerHooks::TrapdoorsOpened()) return;
  // Equal counters mean that all current contacts are trapdoors; touching firm ground as well
  // makes the tap a jump. Just after leaving, both are 0 while isOnTrapdoor is still set, so the
  // tap still opens them.
  if (isOnTrapdoor && groundedCollisionCounter == onTrapdoorCollisionCounter) {
    OpenTrapdoors();
    return;
  }
  const bool canJump = player && (player->grounded || player->onWall || !touchingJumps.empty());
  if (!canJump) return;  // stays buffered and is tried again next frame
  jump();
  StartCoroutine(LeafCleanUp());
  // Spends the tap; otherwise the same one could jump again once timeBetweenJumps had passed.
  timeLastMousePress = JumpTiming::kNone;
}

void Jumpmanager::OpenTrapdoors() {
  // Starts the fall at once, with gravity's value taken as a speed, which CapFall lets through
  // while trapdoors are open.
  if (rb) rb->SetVelocity({rb->velocity().x, engine::Physics::gravity().y});
  PlayerHooks::OnTrapdoorOpen.Invoke();
  timeLastMousePress = JumpTiming::kNone;
}

void Jumpmanager::ApplyExtraGravity() {
  if (!rb) return;
  engine::Vector2 v = rb->velocity();
  const float vy = JumpTiming::ExtraGravity(v.y, engine::Physics2D::gravity().y, fallMultiplier,
                                            lowJumpMultiplier, engine::Time::deltaTime(),
                                            timeLastNoMousePress > timeLastValidJump);
  if (vy == v.y) return;
  v.y = vy;
  rb->SetVelocity(v);
}

void Jumpmanager::jump() {
  PlayerHooks::PlayPlayerSound("Jump");
  // Replaces the vertical speed rather than adding to it, so a jump out of a fall starts just as
  // fast.
  if (rb) rb->SetVelocity({rb->velocity().x, jumpForce});
  if (Achievement* a = Achievement::instance.get()) a->Bounce_Bounce_cmon_Bounce.IncreaseValue(1);
  timeLastValidJump = engine::Time::time();
  VibrationHooks::Vibrate("Jump");
  if (player && player->playerAnimator) {
    player->playerAnimator->SetTrigger("jump");
    player->playerAnimator->SetBool("grounded", false);
    player->playerAnimator->SetFloat("yVel", lastVelocityY);
  }
}

engine::Routine Jumpmanager::LeafCleanUp() {
  co_await engine::WaitForFixedUpdate();  // the end of the step that jumped
  // Every touched leaf is spent by the jump, whether the jump needed it or not.
  while (!touchingJumps.empty()) {
    engine::Ref<engine::Component> leaf = touchingJumps.back();
    touchingJumps.pop_back();
    if (auto* use = dynamic_cast<IJumpLeaf*>(leaf.get())) use->Use();
  }
}

void Jumpmanager::PhysicsStep() {
  if (!rb) return;
  engine::Vector2 v = rb->velocity();
  // The foot sensor reports ground one step after the body has been stopped by it; that step,
  // standing still, is not one spent in the air and must not erase the landing speed.
  if (player && !player->grounded && v.y != 0) lastVelocityY = v.y;
  const float vy = JumpTiming::CapFall(v.y, maxFallingSpeed, PlayerHooks::TrapdoorsOpened(),
                                       engine::Physics::gravity().y);
  if (vy != v.y) rb->SetVelocity({v.x, vy});
}

void Jumpmanager::GroundContactBegins(engine::Collider2D& c) {
  if (c.isTrigger()) return;
  SetGrounded();
  if (PlayerHooks::IsTrapdoorName(c.gameObject().name)) {
    isOnTrapdoor = true;
    ++onTrapdoorCollisionCounter;
  }
}

void Jumpmanager::SetGrounded() {
  if (player) player->grounded = true;
  if (player && player->playerAnimator) {
    player->playerAnimator->SetBool("grounded", true);
    player->playerAnimator->SetFloat("yVel", lastVelocityY);
  }
  PlayerHooks::PlayPlayerSound("Land");
  // Sound and animator answer to each new contact; the splash plays only when the count leaves 0,
  // so stepping onto a second collider while still touching the first makes none.
  if (groundedCollisionCounter++ != 0) return;
  PlayGroudedAnimation();
  PlayerHooks::SetDebugIndicator("Grounded", true);
}

void Jumpmanager::PlayGroudedAnimation() {
  if (!groundSplashAnimator || !player) return;
  engine::SceneObject& splash = groundSplashAnimator->gameObject();
  const engine::Vector2 at = player->transform().position();
  // Left behind in the level; the splash is never mirrored.
  splash.SetParent(player->gameObject().parent(), true);
  splash.transform.SetPosition({at.x + groundSplashOffset.x, at.y + groundSplashOffset.y, 0});
  groundSplashAnimator->SetTrigger("grounded");
}

void Jumpmanager::GroundContactEnds(engine::Collider2D& c) {
  if (c.isTrigger()) return;
  timeLastGroundendExit = engine::Time::time();
  const bool active = gameObject().activeInHierarchy() && isActiveAndEnabled();
  // The guard keeps the count at 0 when a contact ends after Reset has cleared it. The count falls
  // even on an inactive object; only the delayed routine is skipped.
  if (groundedCollisionCounter > 0 && --groundedCollisionCounter == 0 && active) {
    StartCoroutine(DelayedUngrounding());
  }
  if (!PlayerHooks::IsTrapdoorName(c.gameObject().name)) return;
  if (onTrapdoorCollisionCounter > 0 && --onTrapdoorCollisionCounter == 0 && active) {
    StartCoroutine(DelayedTrapdoorExit());
  }
}

engine::Routine Jumpmanager::DelayedUngrounding() {
  co_await Helper::StepSeconds(groundedBuffering);
  // Ground touched again during the wait cancels the ungrounding, so small gaps do not count as
  // leaving it.
  if (groundedCollisionCounter != 0) co_return;
  if (player) player->grounded = false;
  if (player && player->playerAnimator) {
    player->playerAnimator->SetBool("grounded", false);
    player->playerAnimator->SetFloat("yVel", lastVelocityY);
  }
  PlayerHooks::SetDebugIndicator("Grounded", false);
}

engine::Routine Jumpmanager::DelayedTrapdoorExit() {
  co_await Helper::StepSeconds(groundedBuffering);
  if (onTrapdoorCollisionCounter == 0) isOnTrapdoor = false;
}

void Jumpmanager::Reset() {
  groundedCollisionCounter = 0;
  PlayerHooks::OnTrapdoorClose.Invoke();
  onRainBowMass = 0;
  onTrapdoorCollisionCounter = 0;
  isOnTrapdoor = false;
}

// The count handles overlapping contacts: only the first switches gravity off and halves the
// vertical speed, and only the last to end switches it on and doubles the speed. A fall at -8 goes
// on at -4 and leaves at -8 if nothing else changes it.
void Jumpmanager::HitRainBowMass() {
  if (onRainBowMass++ != 0 || !rb) return;
  rb->SetGravityScale(0);
  rb->SetVelocity({rb->velocity().x, rb->velocity().y * 0.5f});
}

void Jumpmanager::LeftRainBowMass() {
  if (onRainBowMass <= 0) return;  // a leave without an enter never drives the count negative
  if (onRainBowMass-- != 1 || !rb) return;
  rb->SetGravityScale(1);
  rb->SetVelocity({rb->velocity().x, rb->velocity().y * 2});
}

engine::Collider2D* Jumpmanager::BodyCollider() const {
  return player ? player->BodyCollider() : nullptr;
}

float Jumpmanager::GetHeight() const {
  const engine::Collider2D* body = BodyCollider();
  if (!body) return -1;
  const auto hit = BodyCast::Cast(*body, {0, -1}, JumpTiming::kHeightProbe, false);
  // A missing body and no ground within the probe both give -1, so callers must test for it before
  // using the height.
  return JumpTiming::GroundHeight(static_cast<bool>(hit), hit.distance);
}

}  // namespace game
