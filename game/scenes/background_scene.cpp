#include "game/scenes/background_scene.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/render/overlay_effect.h"
#include "engine/render/screen_transition.h"
#include "game/ads/ad_counter.h"
#include "game/ads/ads_settings.h"
#include "game/ads/inizialize_ad.h"
#include "game/ads/short_ad_provider.h"
#include "game/audio/audio_builders.h"
#include "game/core/accessibility.h"
#include "game/core/asset_path.h"
#include "game/core/key_bindings.h"
#include "game/core/save.h"
#include "game/economy/coin_management.h"
#include "game/economy/sugar_management.h"
#include "game/level/goal_factory.h"
#include "game/level/level_loader.h"
#include "game/level/one_shot_animation.h"
#include "game/menus/focus_frame.h"
#include "game/persistence/player_data_collector.h"
#include "game/persistence/player_data_sync.h"
#include "game/persistence/sync_manager.h"
#include "game/player/input_manipulation.h"
#include "game/player/player_templates.h"
#include "game/ranked/race_manager.h"
#include "game/scenes/ad_interface.h"
#include "game/scenes/local_notifications.h"
#include "game/scenes/online_notices.h"
#include "game/scenes/save_state_popup.h"
#include "game/scenes/shop_page.h"
#include "game/services/achievement.h"
#include "game/services/play_games_controller.h"

namespace game {
namespace {

using engine::SceneObject;

constexpr float kCupPixelsPerUnit = 64;

void BuildGoalFactory() {
  auto& factory = SceneObject::Create("GoalFactory").AddComponent<GoalFactory>();
  // Drawn here with the cups rather than when a level's cup first starts, which would stall the
  // first frame of play.
  std::vector<engine::SpritePtr> splash =
      LoadArtFrames("art/elements/goal/splash_", 6, kCupPixelsPerUnit);
  // The splash animation of a cup: still until "splash", then the tea splash once.
  auto cupSplash = [splash](engine::Animator& animator) {
    OneShotOnTrigger(animator, splash, "splash", 14);
  };
  for (auto kind : {PlayerBaseKind::Runner, PlayerBaseKind::Dasher, PlayerBaseKind::Icer,
                    PlayerBaseKind::Slider}) {
    const std::string file = "art/elements/goal/cup_" + PlayerTemplates::FolderName(kind) + ".svg";
    factory.goalTypes.push_back({LoadArt(file, kCupPixelsPerUnit), cupSplash});
  }
}

void BuildLoader() {
  SceneObject& loader = SceneObject::Create("LevelLoader");
  auto& levelLoader = loader.AddComponent<LevelLoader>();
  levelLoader.material = &loader.AddComponent<engine::ScreenTransition>();
  loader.AddComponent<engine::OverlayEffect>().effect = levelLoader.material.get();
}

// After the login controller, whose login state and lists the sync hangs on.
PlayerDataSync& BuildCloudSync() {
  SceneObject& cloud = SceneObject::Create("CloudSync");
  auto& client = cloud.AddComponent<PlayerDataSync>();
  cloud.AddComponent<PlayerDataCollector>().playerDataSync = client;
  auto& sync = cloud.AddComponent<SyncManager>();
  sync.playerDataSync = client;
  sync.templateChooseSaveState = BuildChooseSaveStatePopup;
  return client;
}

// Lives as long as the run: the daily count resets at midnight while the game runs, and play
// time toward an interstitial adds up over every world.
void BuildAdvertising() {
  SceneObject& ads = SceneObject::Create("Advertising");
  ads.AddComponent<InizializeAd>();
  ads.AddComponent<AdCounter>();
  auto& interstitials = ads.AddComponent<ShortAdProvider>();
  interstitials.myPlacementID = kInterstitialPlacement;
  interstitials.iapPromo = ad_interface::IapPromoTemplate();
}

}  // namespace

void BuildBackgroundScene(engine::Scene&) {
  SceneObject::Create("Save").AddComponent<Save>();
  BuildLoader();
  SceneObject& managers = SceneObject::Create("Managers");
  managers.AddComponent<CoinManagement>();
  managers.AddComponent<SugarManagement>();
  // Before the achievements, whose reports go through it.
  managers.AddComponent<PlayGamesController>();
  managers.AddComponent<Achievement>();
  managers.AddComponent<RaceManager>();
  // Lives as long as the run, so a tutorial's held touch survives the scene it started in.
  managers.AddComponent<InputManipulation>();
  // The player's keys and text size, in force from the launch on.
  managers.AddComponent<KeyBindings>();
  managers.AddComponent<Accessibility>();
  // The d-pad's focus, on whatever page, card or popup shows.
  managers.AddComponent<FocusFrame>();
  // Purchases made for money are paid out here, for the whole run: also those cut short by a
  // crash in an earlier one.
  BuildPurchases();
  BuildGoalFactory();
  BuildAdvertising();
  BuildBackgroundAudio();
  PlayerDataSync& client = BuildCloudSync();
  BuildRemoteNotices(client, BuildLocalNotifications());
}

}  // namespace game
