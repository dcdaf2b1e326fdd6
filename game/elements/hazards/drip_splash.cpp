/*
 * Runs a drop's cycle through its body type: dynamic while falling, static once it lands or leaves
 * the level, dynamic again when re-enabled or, after falling out, when released.
 */
#include "game/elements/hazards/drip_splash.h"

#include "engine/core/scene_object.h"
#include "game/core/helper.h"

namespace game {

void DripSplash::OnEnable() {
  fellOut = false;
  if (rb) rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
  if (splash) splash->SetActive(false);
}

void DripSplash::Released() {
  // A release does not disturb a drop that is still falling or splashing.
  if (!fellOut) return;
  fellOut = false;
  if (rb) rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

void DripSplash::FixedUpdate() {
  // A landed drop is already static, so it is not marked as fallen out.
  if (fellOut || !rb || rb->bodyType() != engine::RigidbodyType2D::Dynamic) return;
  if (transform().position().y >= kFallOutHeight) return;
  fellOut = true;
  rb->SetBodyType(engine::RigidbodyType2D::Static);
}

void DripSplash::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().name == "Stalagtide") return;
  if (rb) rb->SetBodyType(engine::RigidbodyType2D::Static);
  if (splash) splash->SetActive(true);
  StartCoroutine(Helper::DoLater([this] { gameObject().SetActive(false); }, kSplashSeconds));
}

}  // namespace game
