#include "game/level/initializer.h"

#include <filesystem>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "game/ads/ads_manager.h"
#include "game/core/missing_piece.h"
#include "game/core/save.h"
#include "game/services/consent_panel.h"
#include "platform/analytics/analytics_service.h"
#include "platform/analytics/file_analytics_service.h"

namespace game {
namespace {

void StartAdvertising(const engine::Ref<AdsManager>& ads) {
  if (ads) {
    ads->GDPRStart();
  } else {
    MissingPiece::Report("AdsManager",
                         "no advertisement is ever shown; the launch scene builds it");
  }
}

}  // namespace

void Initializer::Awake() {
  if (Save::GetBool(PrefGDPRConsent)) {
    ConsentStart();
    return;
  }
  if (Analytics) Analytics->SetActive(false);
  if (!GDPRDialog) return;
  engine::SceneObject& dialog = GDPRDialog.Instantiate();
  // The launch scene goes as soon as the first scene is in; the question must stay.
  engine::SceneObject::DontDestroyOnLoad(&dialog);
  if (auto* panel = dialog.GetComponentInChildren<GDPRPanel>(true)) {
    engine::Ref<Initializer> self(*this);
    // The gate's object may be gone by the time the player answers; the start needs nothing of it.
    engine::Ref<engine::SceneObject> analytics = Analytics;
    engine::Ref<AdsManager> ads = AdManager;
    panel->onAccept = [analytics, ads] {
      Save::SetBool(PrefGDPRConsent, true);
      StartAdvertising(ads);
      InstallAnalytics();
      if (analytics) analytics->SetActive(true);
    };
  }
}

void Initializer::ConsentStart() {
  Save::SetBool(PrefGDPRConsent, true);
  StartAdvertising(AdManager);
  InstallAnalytics();
  if (Analytics) Analytics->SetActive(true);
}

void Initializer::InstallAnalytics() {
  if (platform::Analytics::IsInstalled()) return;
  const std::filesystem::path file =
      std::filesystem::path(engine::Application::PersistentDataPath()) / "analytics.jsonl";
  platform::Analytics::Install(std::make_unique<platform::FileAnalyticsService>(file.string()));
}

void Initializer::Start() {
  // The haptics package of the desktop build needs no start-up.
}

}  // namespace game
