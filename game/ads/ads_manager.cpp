#include "game/ads/ads_manager.h"

#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "game/core/static_instance.h"
#include "platform/ads/ads_service.h"

namespace game {

void AdsManager::Awake() {
  if (!TryTakeInstance(instance, *this)) {
    engine::Debug::Log("Instance does already exist: AdsManager");
    return;
  }
  // It holds the identifiers for every later scene, and the consent may come after the scene
  // that made it went.
  engine::SceneObject::DontDestroyOnLoad(&gameObject());
}

void AdsManager::GDPRStart() {
  platform::Ads::Current().SetMetaData("gdpr", "consent", "true");
  consentGiven = true;
  if (!initializeWaiting) return;
  initializeWaiting = false;
  InitializeService(waitingGameId);
}

void AdsManager::InitializeService(const std::string& gameId) {
  platform::AdsService& ads = platform::Ads::Current();
  if (ads.IsInitialized()) return;
  if (!consentGiven) {
    // The first request names the identifier, as it would have had it run at once.
    if (!initializeWaiting) waitingGameId = gameId;
    initializeWaiting = true;
    return;
  }
  const std::string id = !gameId.empty() ? gameId : instance ? instance->AndroidGameID : "";
  ads.Initialize(id, false);
}

void AdsManager::ResetStaticsForTesting() {
  instance.Reset();
  consentGiven = false;
  initializeWaiting = false;
  waitingGameId.clear();
}

}  // namespace game
