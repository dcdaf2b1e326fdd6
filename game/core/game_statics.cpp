/*
 * Puts static state of the game's classes, and of the platform services they use, back to a
 * starting point through one flat list of calls. The list names its classes directly, which is why
 * there are so many includes; nothing registers itself, so a class takes part only through a line
 * written here. The state is reached in three ways: through a class's own reset function, through
 * a public static instance, and through plain static values that are assigned or cleared on the
 * spot.
 */
#include "game/core/game_statics.h"

#include "engine/ui/text.h"
#include "game/ads/ad_counter.h"
#include "game/ads/ad_provider.h"
#include "game/ads/ads_manager.h"
#include "game/ads/short_ad_provider.h"
#include "game/audio/audio_manager.h"
#include "game/audio/background_music_manager.h"
#include "game/audio/feedback_hooks.h"
#include "game/audio/game_audio_mixer.h"
#include "game/audio/game_sounds.h"
#include "game/audio/sound_hooks.h"
#include "game/audio/ui_audio_manager.h"
#include "game/audio/vibration_controller.h"
#include "game/audio/world_audio_manager.h"
#include "game/core/asset_path.h"
#include "game/core/key_bindings.h"
#include "game/core/missing_piece.h"
#include "game/core/save.h"
#include "game/debug/debug_canvas.h"
#include "game/economy/coin_management.h"
#include "game/economy/sugar_management.h"
#include "game/elements/collectables/game_manager_lookup.h"
#include "game/elements/modifiers/trapdoor_tilemap.h"
#include "game/level/goal_factory.h"
#include "game/level/level_manager.h"
#include "game/level/play_mode_switch.h"
#include "game/menus/esc_button.h"
#include "game/menus/key_binding_button.h"
#include "game/menus/menu_options.h"
#include "game/menus/menu_states.h"
#include "game/menus/menu_world_zoom.h"
#include "game/menus/popup_window.h"
#include "game/menus/scroll_view_syncronized.h"
#include "game/persistence/player_data_sync.h"
#include "game/persistence/sync_manager.h"
#include "game/player/death_particle.h"
#include "game/player/detect_touch_movement.h"
#include "game/player/input_manipulation.h"
#include "game/player/player_hooks.h"
#include "game/player/playerfactory.h"
#include "game/ranked/player_ghost.h"
#include "game/ranked/race_manager.h"
#include "game/rewards/notification_manager.h"
#include "game/rewards/spinning_wheel.h"
#include "game/services/achievement.h"
#include "game/services/analytics_data.h"
#include "game/services/consent_panel.h"
#include "game/services/link_opener.h"
#include "game/services/play_games_controller.h"
#include "game/services/remote_config.h"
#include "game/services/send_user_feedback.h"
#include "game/shop/item_management.h"
#include "game/shop/purchase_receiver.h"
#include "game/shop/set_shop_discount.h"
#include "game/shop/shop_management.h"
#include "platform/ads/ads_service.h"
#include "platform/analytics/analytics_service.h"
#include "platform/cloud/device_id.h"
#include "platform/dispatch/main_thread_dispatcher.h"
#include "platform/game_services/game_services_provider.h"
#include "platform/haptics/haptics_service.h"
#include "platform/notifications/notification_service.h"
#include "platform/online/online_settings.h"
#include "platform/preferences/preferences.h"
#include "platform/purchases/purchases.h"
#include "platform/remote_settings/remote_settings_service.h"
#include "platform/sharing/sharing_service.h"
#include "platform/user_reporting/user_reporting_service.h"

namespace game {

// The calls run from top to bottom with nothing between them, so an exception from one would leave
// the statics further down as the last test left them. A reset that reads another class's static
// must stand above the line that clears it.
void ResetGameStatics() {
  DebugCanvas::ResetStaticsForTesting();
  Save::ResetStaticsForTesting();
  CoinManagement::ResetStaticForTesting();
  SugarManagement::ResetStaticForTesting();
  PlayModeSwitch::ResetStaticsForTesting();
  LevelManager::ResetStaticsForTesting();
  // Reached through the public static member, not a function of the class; Achievement,
  // PlayGamesController and AdCounter work the same way, and GoalFactory spells the member with a
  // capital.
  RaceManager::instance.Reset();
  // A plain value set from outside the class: if its default changes, the literal here has to
  // change with it.
  PlayerGhost::drawDebugGhostByDefault = false;
  Achievement::instance.Reset();
  PlayGamesController::instance.Reset();
  platform::GameServices::ResetForTesting();
  // Not the same function as ResetStaticForTesting, called after SyncManager's reset below. The
  // names differ by one letter, and neither line is a repeat of the other.
  PlayerDataSync::ResetStaticsForTesting();
  SyncManager::ResetStaticForTesting();
  PlayerDataSync::ResetStaticForTesting();
  platform::cloud::ResetDeviceIdForTesting();
  platform::MainThreadDispatcher::Instance().Clear();
  platform::Analytics::ResetForTesting();
  platform::Purchases::ResetForTesting();
  PurchaseReceiver::ResetStaticsForTesting();
  PlayerHooks::ResetStaticsForTesting();
  TrapdoorTilemap::ResetStaticsForTesting();
  Playerfactory::ResetStaticsForTesting();
  InputManipulation::ResetStaticForTesting();
  DeathParticle::ResetStaticsForTesting();
  DetectTouchMovement::ResetStaticsForTesting();
  SoundHooks::ResetStaticsForTesting();
  MusicHooks::ResetStaticsForTesting();
  VibrationHooks::ResetStaticsForTesting();
  UIAudioManager::ResetStaticsForTesting();
  WorldAudioManager::ResetStaticsForTesting();
  AudioManager::ResetStaticsForTesting();
  BackgroundMusicManager::ResetStaticsForTesting();
  VibrationController::ResetStaticsForTesting();
  GameAudioMixer::ResetStaticsForTesting();
  GameSounds::ResetStaticsForTesting();
  platform::Haptics::ResetForTesting();
  platform::Sharing::ResetForTesting();
  platform::UserReporting::ResetForTesting();
  SendUserFeedback::ResetStaticsForTesting();
  RemoteConfig::ResetStaticsForTesting();
  platform::RemoteSettings::Remove();
  platform::OnlineSettings::ResetStaticsForTesting();
  // Accessibility has no line of its own because its options are kept in the preferences and its
  // class holds only constants. The text size in force is separate state, put back further down.
  platform::Preferences::ResetForTesting();
  GoalFactory::Instance.Reset();
  GameManagerLookup::ResetStaticsForTesting();
  // Drops only the folder set with SetRoot. The remembered answers about which art files exist
  // stay, keyed by full path.
  ResetAssetStaticsForTesting();
  MenuStates::ResetStaticsForTesting();
  // Here too the singular and the plural name are two functions, and both are needed.
  ShopManagement::ResetStaticForTesting();
  ShopManagement::ResetStaticsForTesting();
  SetShopDiscount::ResetStaticsForTesting();
  ItemManagement::ResetStaticsForTesting();
  MenuWorldZoom::ResetStaticsForTesting();
  MenuOptions::ResetStaticsForTesting();
  EscButton::ResetStaticsForTesting();
  ScrollViewSyncronized::ResetStaticsForTesting();
  UrlOpener::ResetStaticsForTesting();
  PopupWindow::ResetStaticsForTesting();
  AnalyticsData::ResetStaticsForTesting();
  MissingPiece::ResetStaticsForTesting();
  GDPRPanel::ResetStaticsForTesting();
  KeyBindings::ResetStaticsForTesting();
  // Accessibility::ApplyTextSize hands the stored size to the interface's texts, and that scale
  // lives in the engine, apart from the stored option. Without this line a test that ran with
  // large text could pass its scale on to the next one. The value 1 means unscaled.
  engine::Text::SetSizeScale(1);
  KeyBindingButton::ResetStaticsForTesting();
  AdsManager::ResetStaticsForTesting();
  AdCounter::instance.Reset();
  ShortAdProvider::ResetStaticForTesting();
  // Emptied in place, as the id is a public static with no reset function called for it here.
  AdProvider::gameId.clear();
  AdTimeHooks::ResetStaticsForTesting();
  platform::Ads::ResetForTesting();
  NotificationManager::ResetStaticForTesting();
  SpinningWheel::ResetStaticsForTesting();
  platform::Notifications::ResetForTesting();
}

}  // namespace game
