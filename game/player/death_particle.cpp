/*
 * Runs one piece of the death burst from launch to rest. Waking fetches the components and sprites
 * and then launches; later launches call Init directly, so Init has to undo what the last landing
 * left behind. Physics steps and collisions both end the flight through SetStatic, after which the
 * cleared enabled flag keeps further collisions from counting.
 */
#include "game/player/death_particle.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collision2d.h"
#include "game/core/accessibility.h"
#include "game/player/playerfactory.h"

namespace game {

namespace {

engine::Vector2 InsideUnitCircle() {
  // Points of the square outside the circle are drawn again, which keeps the spread even; pulling
  // them back onto the circle would crowd its edge.
  while (true) {
    const engine::Vector2 r{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
    if (r.sqrMagnitude() <= 1) return r;
  }
}

}  // namespace

void DeathParticle::Awake() {
  if (!rigidbodyComponent) rigidbodyComponent = GetComponent<engine::Rigidbody2D>();
  if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
  if (!colliderComponent) colliderComponent = GetComponent<engine::Collider2D>();
  if (Playerfactory* factory = Playerfactory::instance.get()) sprites = factory->GetDeathParticle();
  Init();
}

void DeathParticle::Init() {
  Activate();
  age = 0;
  if (rigidbodyComponent) rigidbodyComponent->AddForce(InsideUnitCircle() * speed);
  ++orderInLayerCounter;
  if (spriteRenderer) spriteRenderer->sortingOrder = orderInLayerCounter;
  if (spriteRenderer && !sprites.empty()) {
    spriteRenderer->sprite = sprites[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(sprites.size())))];
  }
}

void DeathParticle::Activate() {
  if (spriteRenderer) spriteRenderer->SetEnabled(true);
  SetEnabled(true);
  if (colliderComponent) colliderComponent->SetEnabled(true);
  if (rigidbodyComponent) {
    rigidbodyComponent->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // A relaunched piece may still carry speed, which would add to the new push.
    rigidbodyComponent->SetVelocity({0, 0});
  }
}

void DeathParticle::SetStatic() {
  if (rigidbodyComponent) rigidbodyComponent->SetBodyType(engine::RigidbodyType2D::Static);
  if (colliderComponent) colliderComponent->SetEnabled(false);
  SetEnabled(false);
  // Under reduced motion the burst is brief: a piece goes once it stops instead of lying about.
  if (spriteRenderer && Accessibility::ReducedMotion()) spriteRenderer->SetEnabled(false);
}

void DeathParticle::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // Collision callbacks reach disabled components too; a stuck piece stays stuck.
  if (!enabled() || !collision.collider) return;
  // Other pieces are recognised by object name alone, so all pieces must share exactly the same
  // name.
  if (collision.collider->gameObject().name != gameObject().name) SetStatic();
}

void DeathParticle::FixedUpdate() {
  age += engine::Time::fixedDeltaTime();
  const bool shortened =
      age > Accessibility::kReducedBurstSeconds && Accessibility::ReducedMotion();
  if (transform().position().y >= kFallOutHeight && !shortened) return;
  SetStatic();
  // SetStatic hides the sprite only under reduced motion, so a fallen piece is hidden here.
  if (spriteRenderer) spriteRenderer->SetEnabled(false);
}

}  // namespace game
