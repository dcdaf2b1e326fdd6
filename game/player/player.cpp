/*
 * Runs the character's life cycle around two things: the dead flag, which keeps a death from being
 * announced twice, and the body type, which decides whether a velocity can be applied now or must
 * wait. Physics steps kill a character outside its height range. Respawn rebuilds it at a given
 * place and leaves it frozen, while Restore puts back a recorded moment. UnFreeze then sets the
 * body moving, with the stored velocity if there is one.
 */
#include "game/player/player.h"

#include "engine/core/debug.h"
#include "game/audio/sound_hooks.h"
#include "game/player/drag_tag.h"
#include "game/player/i_player_ghost.h"
#include "game/player/jumpmanager.h"
#include "game/player/player_hooks.h"
#include "game/player/speedmanager.h"
#include "game/player/sprite_swapper.h"

namespace game {

void Player::Update() {
  if (walkAudio) walkAudio->SetEnabled(grounded);
}

// On the steps that move the character, so the height at which it dies does not hang on how
// often frames come.
void Player::FixedUpdate() {
  if (dead) return;
  const float y = transform().position().y;
  if (y < playerDeathDepth || y > playerDeathHeight) Kill();
}

void Player::Kill() {
  if (dead) return;
  SoundHooks::PlayWorld("Death");
  // Set before the listeners run, so a Kill from one of them returns at once and PlayerDeath does
  // not fire again.
  dead = true;
  PlayerDeath.Invoke();
}

void Player::IsOutOfBounds() {
  engine::Debug::Log("Player is out of boundaries");
  Kill();
}

void Player::Respawn(engine::Vector2 respawnPos) {
  HideGhost();
  gameObject().SetActive(true);
  ignoreGravity = grounded = onWall = false;
  ResetControllers();
  // A velocity still waiting from a revive that was not unfrozen would otherwise launch the new
  // run.
  velocityOnUnFreeze.reset();
  if (rigidbody && rigidbody->bodyType() != engine::RigidbodyType2D::Static) {
    rigidbody->SetVelocity({0, 0});
  }
  if (rigidbody) rigidbody->MovePosition(respawnPos);
  SetDownOnGround(respawnPos);
  if (jumpManager) jumpManager->PlayGroudedAnimation();
  if (playerAnimator) playerAnimator->SetBool("grounded", true);
  Mirror({1, 1, 1});
  DebugIndicatorsOff();
  if (walkParticles) walkParticles->Play();
  dead = false;
  // Comes after the velocity reset above, which needs a body that is not static.
  Freeze();
}

void Player::HideGhost() {
  auto* ghost = dynamic_cast<IPlayerGhost*>(playerGhost.get());
  if (!ghost) return;
  if (engine::SceneObject* g = ghost->Ghost()) g->SetActive(false);
  if (engine::SceneObject* shine = ghost->GhostShine()) shine->SetActive(false);
}

void Player::ResetControllers() {
  if (speedManager) speedManager->Reset();
  if (jumpManager) jumpManager->Reset();
  if (auto* ghost = dynamic_cast<IPlayerGhost*>(playerGhost.get())) ghost->Reset();
  if (jumpManager) jumpManager->SetEnabled(true);
  if (speedManager) speedManager->SetEnabled(true);
}

void Player::SetDownOnGround(engine::Vector2 respawnPos) {
  const float h = jumpManager ? jumpManager->GetHeight() : -1;
  // With 1.5 units free, GetHeight gives 1.52, so a respawn at y 3 ends at y 1.48. The -1 for no
  // ground in reach leaves the position alone.
  if (h > 0) transform().SetPosition({respawnPos.x, respawnPos.y - h, 0});
}

void Player::DebugIndicatorsOff() {
  PlayerHooks::SetDebugIndicator("OnWall", false);
  PlayerHooks::SetDebugIndicator("Grounded", false);
}

void Player::Restore(const PlayerRestoreInformation& information) {
  HideGhost();
  if (rigidbody && rigidbody->bodyType() == engine::RigidbodyType2D::Static) {
    velocityOnUnFreeze = information.velocity;
  } else if (rigidbody) {
    rigidbody->SetVelocity(information.velocity);
  }
  if (speedManager) speedManager->Restore(information.direction, information.speed);
  DebugIndicatorsOff();
  transform().SetPosition({information.position.x, information.position.y, 0});
  dead = false;
}

void Player::Mirror(engine::Vector3 scale) {
  transform().SetLocalScale(scale);
  // The child's sign cancels the parent's: with a facing of -1, -1 times -1 gives the collider's
  // object an overall x scale of 1.
  const float back = scale.x < 0 ? -1.0f : 1.0f;
  for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
    engine::SceneObject& child = gameObject().GetChild(i);
    if (child.GetComponent<engine::Collider2D>()) child.transform.SetLocalScale({back, 1, 1});
  }
}

void Player::Freeze() {
  if (rigidbody) rigidbody->SetBodyType(engine::RigidbodyType2D::Static);
}

void Player::UnFreeze() {
  if (!rigidbody) return;
  rigidbody->SetBodyType(engine::RigidbodyType2D::Dynamic);
  // Applied only after the switch to Dynamic, as a static body would drop it, and cleared next, so
  // a later unfreeze does not replay it.
  if (velocityOnUnFreeze) rigidbody->SetVelocity(*velocityOnUnFreeze);
  velocityOnUnFreeze.reset();
}

void Player::Deactivate() {
  gameObject().SetActive(false);
  OnDeactivate.Invoke();
}

void Player::InstantiateSkin(const SpriteSet& animation) {
  if (spriteSwapperSkin) spriteSwapperSkin->ani = animation;
}

void Player::InstantiateTag(const SpriteSet& animation) {
  if (spriteSwapperTag) spriteSwapperTag->ani = animation;
  if (dragTag) dragTag->rb = rigidbody;
}

void Player::InstantiateParticles(const engine::Template& particles) {
  if (!particles || !Particles) return;
  engine::SceneObject& made = particles.Instantiate(Particles.get());
  walkParticles = made.GetComponentInChildren<engine::ParticleSystem>(true);
  // With this rate nothing is emitted over time until other code raises it, even after Respawn
  // calls Play.
  if (walkParticles) walkParticles->rateOverTime = 0;
}

}  // namespace game
