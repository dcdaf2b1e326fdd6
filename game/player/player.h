#pragma once

#include <optional>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/player/player_restore_information.h"
#include "game/player/sprite_set.h"

namespace game {

class Speedmanager;
class Jumpmanager;
class SpriteSwapper;
class DragTag;

// The root of the player character: owns its body, ties its parts together and carries the
// state flags the controllers, level elements and the ghost share. The level manager wires its
// life-cycle operations (kill, freeze, respawn, restore, deactivate) to its callback lists.
// Level elements know the character by its solid collider, a child of the object "Player".
class Player : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody2D> rigidbody;  // dynamic while moving, static while frozen
  engine::Ref<engine::SceneObject> Particles;  // parent of the walk particles
  engine::Ref<Speedmanager> speedManager;
  engine::Ref<Jumpmanager> jumpManager;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<SpriteSwapper> spriteSwapperSkin;
  engine::Ref<engine::Animator> playerAnimator;
  // The ghost recorder (a component implementing IPlayerGhost and the collectables' keeper).
  engine::Ref<engine::Component> playerGhost;
  engine::Ref<SpriteSwapper> spriteSwapperTag;
  engine::Ref<DragTag> dragTag;
  engine::Ref<engine::ParticleSystem> walkParticles;
  float playerDeathDepth = -12.5f;  // lowest allowed world height
  float playerDeathHeight = 12.5f;  // highest allowed world height
  engine::Event<> PlayerDeath;      // once per death
  engine::Vector2 spawnPosition;
  bool grounded = false;
  bool onWall = false;
  bool ignoreGravity = false;
  bool dead = false;
  engine::Event<> OnDeactivate;
  engine::Ref<engine::AudioSource> walkAudio;
  // The solid collider, on a child of this object; the casts sweep its shape.
  engine::Ref<engine::Collider2D> bodyCollider;

  void Kill();
  void IsOutOfBounds();
  void Respawn() { Respawn(spawnPosition); }
  void Respawn(engine::Vector2 respawnPos);
  void Restore(const PlayerRestoreInformation& information);
  void Freeze();
  void UnFreeze();
  void Deactivate();
  void InstantiateSkin(const SpriteSet& animation);
  void InstantiateTag(const SpriteSet& animation);
  void InstantiateParticles(const engine::Template& particles);

  engine::Collider2D* BodyCollider() const { return bodyCollider.get(); }
  // Sets the character's local scale (x = facing). The children carrying colliders are mirrored
  // back, so the shapes on the body never change with the facing: a changed shape would end and
  // restart every contact of the character (a landing splash on every turn).
  void Mirror(engine::Vector3 scale);

 protected:
  void Update() override;
  void FixedUpdate() override;

 private:
  void HideGhost();
  void ResetControllers();
  void SetDownOnGround(engine::Vector2 respawnPos);
  static void DebugIndicatorsOff();

  // A frozen (static) body drops any velocity it is given: a revive restores the character
  // while it is still frozen for its countdown, and the sample's velocity waits here for the
  // unfreeze, so the run goes on as it went at the ghost's moment instead of from a standstill.
  std::optional<engine::Vector2> velocityOnUnFreeze;
};

}  // namespace game
