/*
 * Builds a real player through the factory, puts it at the spawn point and swaps it for the
 * previous one whenever the configuration changes. A delay or an outside call then releases it
 * through UnFreezePlayer. Separately, a loop sends fake touches through InputManipulation to make
 * it jump.
 */
#include "game/shop/player_preshow.h"

#include "engine/core/scene_object.h"
#include "engine/particles/particle_system.h"
#include "game/core/helper.h"
#include "game/player/input_manipulation.h"
#include "game/player/player.h"
#include "game/player/playerfactory.h"

namespace game {

void PlayerPreshow::Start() {
  factory = Playerfactory::instance;
  ShowPlayer();
  if (factory) {
    engine::Ref<PlayerPreshow> self(*this);
    token = factory->OnConfigurationChanged.Subscribe([self] {
      if (self) self->ShowPlayer();
    });
  }
  if (jumpEvery > 0) StartCoroutine(Jumps());
}

void PlayerPreshow::OnDestroy() {
  if (factory) factory->OnConfigurationChanged.Unsubscribe(token);
  if (currentPlayer) engine::SceneObject::Destroy(&currentPlayer->gameObject());
}

void PlayerPreshow::ShowPlayer() {
  Player* made = factory ? factory->BuildPlayer() : nullptr;
  // Without a factory or a built player, the former preview stays as it is.
  if (!made) return;
  if (spawn) {
    const engine::Vector3 at = spawn->transform.position();
    made->spawnPosition = {at.x, at.y};
  }
  made->Respawn();
  if (made->walkParticles) made->walkParticles->rateOverTime = kStandingTrailRate;
  // Must come before the old player is destroyed: until here this object is that player's child
  // and would go with it.
  gameObject().SetParent(&made->gameObject(), false);
  gameObject().transform.SetLocalPosition({0, 1, 0});
  if (currentPlayer) engine::SceneObject::Destroy(&currentPlayer->gameObject());
  currentPlayer = made;
  if (unfreezeDelay < 0) return;
  // Stops a release still pending from the previous rebuild. With a delay of 3 and rebuilds at 0
  // and 2 seconds, the new player is let go at 5 seconds, not at 3.
  StopCoroutine(release);
  engine::Ref<PlayerPreshow> self(*this);
  release = StartCoroutine(Helper::DoLaterRealtime(
      [self] {
        if (self) self->UnFreezePlayer();
      },
      unfreezeDelay));
}

void PlayerPreshow::UnFreezePlayer() {
  if (!currentPlayer) return;
  currentPlayer->UnFreeze();
  if (currentPlayer->walkParticles) currentPlayer->walkParticles->rateOverTime = 0;
}

engine::Routine PlayerPreshow::Jumps() {
  while (true) {
    co_await engine::WaitForSecondsRealtime(jumpEvery);
    InputManipulation* input = InputManipulation::Instance();
    if (!input) continue;
    input->StartFakeTouch();
    co_await engine::WaitForSecondsRealtime(0.2f);
    // Looked up again, as the input may have gone during the wait.
    if (InputManipulation* still = InputManipulation::Instance()) still->EndFakeTouch();
  }
}

}  // namespace game
