#include "game/elements/hazards/drip_splash.h"

#include "engine/core/scene_object.h"
#include "game/core/helper.h"

namespace game {

void DripSplash::OnEnable() {
  if (rb) rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
  if (splash) splash->SetActive(false);
}

void DripSplash::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().name == "Stalagtide") return;
  if (rb) rb->SetBodyType(engine::RigidbodyType2D::Static);
  if (splash) splash->SetActive(true);
  StartCoroutine(Helper::DoLater([this] { gameObject().SetActive(false); }, kSplashSeconds));
}

}  // namespace game
