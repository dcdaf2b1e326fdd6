#include "game/scenes/build_list.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/ads/ad_provider.h"
#include "game/ads/ads_manager.h"
#include "game/ads/ads_settings.h"
#include "game/core/asset_path.h"
#include "game/level/initializer.h"
#include "game/level/loading_scene.h"
#include "game/level/world_manifest.h"
#include "game/menus/consent_dialog.h"
#include "game/menus/menu_states.h"
#include "game/persistence/update_data_changer.h"
#include "game/scenes/background_scene.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/start_call.h"
#include "game/scenes/world_scene.h"
#include "game/services/analytics_data.h"

namespace game {
namespace {

void BuildLoading(engine::Scene&) {
  // Stored data is repaired before anything else reads it.
  engine::SceneObject& startup = engine::SceneObject::Create("Startup");
  auto& changer = startup.AddComponent<UpdateDataChanger>();
  startup.AddComponent<StartCall>().onStart.Subscribe([&changer] { changer.CheckForNewVersion(); });
  // Analytics and advertising wait for the player's consent; the analytics object (what the
  // events report about the running game) stays off until then and lives for the whole run.
  engine::SceneObject& analytics = engine::SceneObject::Create("Analytics");
  analytics.AddComponent<AnalyticsData>();
  engine::SceneObject::DontDestroyOnLoad(&analytics);
  auto& ads = engine::SceneObject::Create("AdsManager").AddComponent<AdsManager>();
  const platform::HouseAdsConfig settings = AdsSettings();
  ads.AndroidGameID = settings.androidGameId;
  ads.IOSGameID = settings.iosGameId;
  AdProvider::gameId = settings.androidGameId;
  auto& initializer = engine::SceneObject::Create("Initializer").AddComponent<Initializer>();
  initializer.AdManager = ads;
  initializer.GDPRDialog = ConsentDialogTemplate();
  initializer.Analytics = analytics;
  // The launch itself: background scene, then the menu or (first launch) world 1.
  auto& loading = engine::SceneObject::Create("LoadingScene").AddComponent<LoadingScene>();
  // A launch never opens on the options page.
  loading.DoBeforeLoad.Subscribe([] {
    if (MenuStates::currentState == MenuStates::MenuState::Settings) {
      MenuStates::SetStateSilent(MenuStates::MenuState::Main);
    }
  });
}

void BuildEmpty(engine::Scene&) {}

// The worlds the manifest lists; at least one, so the first launch has somewhere to go.
int WorldCount() {
  WorldManifestLoadResult manifest = LoadWorldManifest(AssetPath::Of("levels/worlds.json"));
  const int count = manifest.ok() ? static_cast<int>(manifest.manifest->worlds.size()) : 0;
  return count > 0 ? count : 1;
}

}  // namespace

std::vector<engine::SceneBuildEntry> BuildList() {
  const int worlds = WorldCount();
  std::vector<engine::SceneBuildEntry> list = {
      {"Loading", BuildLoading},
      {"Menu", [worlds](engine::Scene& scene) { BuildMenuScene(scene, worlds); }},
      {"Background", BuildBackgroundScene},
      {"Scene3", BuildEmpty},
      {"Scene4", BuildEmpty},
  };
  for (int world = 1; world <= worlds; ++world) {
    list.push_back({"World" + std::to_string(world),
                    [world](engine::Scene& scene) { WorldScene::Build(scene, world); }});
  }
  return list;
}

}  // namespace game
