// What each scene of the build list must hold for the game to work: a piece that no scene
// creates switches its feature off without a word, so every builder is checked here.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/tilemap/tilemap_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/ads/ad_button.h"
#include "game/ads/ad_counter.h"
#include "game/ads/ad_counter_ui.h"
#include "game/ads/ads_manager.h"
#include "game/ads/coin_ad_button.h"
#include "game/ads/inizialize_ad.h"
#include "game/ads/short_ad_provider.h"
#include "game/audio/audio_manager.h"
#include "game/audio/background_music_manager.h"
#include "game/audio/feedback_hooks.h"
#include "game/audio/game_audio_mixer.h"
#include "game/audio/sound_hooks.h"
#include "game/audio/ui_audio_manager.h"
#include "game/audio/vibration_controller.h"
#include "game/audio/world_audio_manager.h"
#include "game/core/key_bindings.h"
#include "game/core/save.h"
#include "game/debug/cheatcode_input.h"
#include "game/economy/coin_management.h"
#include "game/economy/sugar_management.h"
#include "game/economy/sugar_text.h"
#include "game/level/game_manager.h"
#include "game/level/goal_factory.h"
#include "game/level/goal_image.h"
#include "game/level/goal_menu.h"
#include "game/level/hardmode_unlocked_popup.h"
#include "game/level/ingame_canvas.h"
#include "game/level/initializer.h"
#include "game/level/level_loader.h"
#include "game/level/level_manager.h"
#include "game/level/loading_scene.h"
#include "game/menus/level_menu.h"
#include "game/menus/menu_options.h"
#include "game/menus/menu_pos.h"
#include "game/menus/menu_states.h"
#include "game/persistence/id_text.h"
#include "game/persistence/player_data_collector.h"
#include "game/persistence/player_data_sync.h"
#include "game/persistence/sync_manager.h"
#include "game/persistence/update_data_changer.h"
#include "game/player/input_manipulation.h"
#include "game/player/player_hooks.h"
#include "game/player/playerfactory.h"
#include "game/ranked/ghost_menu.h"
#include "game/ranked/overlay.h"
#include "game/ranked/player_ghost.h"
#include "game/ranked/race_manager.h"
#include "game/ranked/ranked_menu.h"
#include "game/ranked/ranked_overlay_on_main.h"
#include "game/ranked/ranked_toggle.h"
#include "game/rewards/idle_coin_notification.h"
#include "game/rewards/notification_manager.h"
#include "game/rewards/reward_event.h"
#include "game/services/achievement.h"
#include "game/services/analytics_data.h"
#include "game/services/load_news.h"
#include "game/services/remote_config.h"
#include "game/services/send_user_feedback.h"
#include "game/services/share_script.h"
#include "game/services/sorry_for_the_maintenance_popup.h"
#include "game/services/version_checker.h"
#include "game/shop/character_shop_reveal.h"
#include "game/shop/item_management.h"
#include "game/shop/menu_coin.h"
#include "game/shop/purchase_fulfillment.h"
#include "game/shop/purchase_receiver.h"
#include "game/shop/shop_item.h"
#include "game/shop/shop_item_useable.h"
#include "game/shop/shop_management.h"
#include "game/shop/shop_rotating_disc.h"
#include "game/shop/shop_window.h"
#include "tests/support/launch_fixture.h"

namespace {

using engine::SceneObject;
using game::LoadingScene;

// Loads the real scenes and looks up their pieces by type and build index. The lookups also find
// objects that are switched off, which the tests of hidden pieces rely on. A pointer that later
// lines go through is checked with ASSERT, which ends the test there, while EXPECT lets the
// remaining pieces be reported too.
class SceneContentsTest : public testing_support::LaunchTest {
 protected:
  // The background scene and world 1 as a level start loads them.
  void LoadWorld(int world = 1) {
    // Worlds are counted from 1, and the offset turns that number into a place in the build list.
    const int index = world + game::LevelLoader::BuildIndexOffsetWorlds;
    // The background comes first and the world is added beside it. Loaded the other way round, or
    // without the additive mode, the second load would replace the first and the world would have
    // no managers.
    engine::SceneManager::LoadScene(LoadingScene::BackgroundScene);
    engine::SceneManager::LoadScene(index, engine::LoadSceneMode::Additive);
    engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByBuildIndex(index));
    // Some frames for the new objects to start and build what they make themselves, such as the
    // character, before a test looks for them.
    Frames(10);
  }
};

// Checked before its first frame: the launch scene unloads itself once it has started the rest.
TEST_F(SceneContentsTest, TheLoadingSceneRepairsDataAndAsksForConsent) {
  engine::SceneManager::LoadScene(0);
  EXPECT_TRUE(OneInScene<game::UpdateDataChanger>(0));
  EXPECT_TRUE(OneInScene<game::LoadingScene>(0));
  // The analytics object may have been moved to the scene that outlasts loads, so a root object
  // there is accepted as well.
  EXPECT_TRUE(OneInScene<game::AnalyticsData>(0) ||
              engine::SceneManager::DontDestroyOnLoadScene().rootCount() > 0);
  const auto* initializer = OneInScene<game::Initializer>(0);
  ASSERT_TRUE(initializer);
  EXPECT_TRUE(initializer->GDPRDialog) << "the consent panel never shows";
  ASSERT_TRUE(initializer->AdManager) << "advertising never hears of the consent";
  EXPECT_FALSE(initializer->AdManager->AndroidGameID.empty()) << "no advertising game identifier";
}

// The background scene stays loaded under the menu and the worlds, so what it holds is there for
// both. The test goes through the whole launch first, because some of what it checks is made by
// the launch scene and only has to be still alive here.
TEST_F(SceneContentsTest, TheBackgroundSceneHoldsTheManagers) {
  LaunchToMenu();
  const int bg = LoadingScene::BackgroundScene;
  EXPECT_TRUE(OneInScene<game::Save>(bg));
  EXPECT_TRUE(OneInScene<game::LevelLoader>(bg));
  EXPECT_TRUE(OneInScene<game::CoinManagement>(bg));
  EXPECT_TRUE(OneInScene<game::SugarManagement>(bg));
  EXPECT_TRUE(OneInScene<game::Achievement>(bg));
  EXPECT_TRUE(OneInScene<game::RaceManager>(bg));
  EXPECT_TRUE(OneInScene<game::InputManipulation>(bg)) << "a tutorial's tap is never held";
  EXPECT_TRUE(OneInScene<game::KeyBindings>(bg)) << "the player's keys apply from the launch";
  const auto* cups = OneInScene<game::GoalFactory>(bg);
  ASSERT_TRUE(cups);
  // The chosen base is the index into this list, so a missing entry would leave one base without a
  // cup.
  ASSERT_EQ(cups->goalTypes.size(), 4u) << "one cup per player base";
  for (const auto& cup : cups->goalTypes) EXPECT_TRUE(cup.sprite);
  EXPECT_TRUE(OneInScene<game::UIAudioManager>(bg));
  EXPECT_TRUE(OneInScene<game::AudioManager>(bg));
  EXPECT_TRUE(OneInScene<game::VibrationController>(bg));
  const auto* sync = OneInScene<game::SyncManager>(bg);
  ASSERT_TRUE(sync) << "the save store is never synced with the cloud";
  EXPECT_TRUE(sync->playerDataSync) << "the sync manager has no cloud client";
  EXPECT_TRUE(sync->templateChooseSaveState) << "the player is never asked which save to keep";
  const auto* collector = OneInScene<game::PlayerDataCollector>(bg);
  ASSERT_TRUE(collector);
  EXPECT_TRUE(collector->playerDataSync);
  EXPECT_TRUE(OneInScene<game::NotificationManager>(bg)) << "no notices are ever scheduled";
  const auto* reminder = OneInScene<game::IdleCoinNotification>(bg);
  ASSERT_TRUE(reminder);
  EXPECT_TRUE(reminder->notificationManager);
  // A negative identifier counts as not scheduled, so zero is still a good one.
  EXPECT_GE(reminder->notificationID, 0) << "the coin farm's reminder is not scheduled";
  EXPECT_TRUE(OneInScene<game::RemoteConfig>(bg)) << "the operators' news and events never come";
  const auto* versions = OneInScene<game::VersionChecker>(bg);
  ASSERT_TRUE(versions);
  EXPECT_TRUE(versions->playerDataSync && versions->updateToNewVersionTemplate);
  // What the rest of the game reaches the background's pieces through.
  EXPECT_TRUE(game::SoundHooks::playUiSound);
  EXPECT_TRUE(game::PlayerHooks::playPlayerSound);
  EXPECT_TRUE(game::VibrationHooks::vibrate);
  EXPECT_TRUE(OneInScene<game::AdCounter>(bg));
  EXPECT_TRUE(OneInScene<game::InizializeAd>(bg));
  const auto* interstitials = OneInScene<game::ShortAdProvider>(bg);
  ASSERT_TRUE(interstitials);
  EXPECT_FALSE(interstitials->myPlacementID.empty());
  EXPECT_TRUE(interstitials->iapPromo) << "no promotion instead of an interstitial";
  // The hooks are callables that a scene fills in when it starts. An empty one tests false here,
  // which is how a missing owner shows up.
  EXPECT_TRUE(game::AdTimeHooks::logTime && game::AdTimeHooks::logTimeWithoutAd);
  // It outlives the launch scene that made it.
  EXPECT_TRUE(game::AdsManager::instance);
  const auto* purchases = OneInScene<game::PurchaseFulfillment>(bg);
  ASSERT_TRUE(purchases) << "nothing bought for money is ever paid";
  ASSERT_TRUE(purchases->coins && purchases->upgrades);
  // The shower has to sit on the same object as the coin payment, since it is looked up from
  // there.
  const auto* shower = purchases->coins->GetComponent<game::CoinAdButton>();
  ASSERT_TRUE(shower) << "bought coins are paid without their shower";
  EXPECT_TRUE(shower->coinTemplate && shower->rewardPosition);
}

// Finding the music object is not enough, as it could still be silent. The test follows it to the
// track in use and checks that this one has a clip, goes through the mixer group of the Music
// switch, is playing and can be heard.
TEST_F(SceneContentsTest, TheMenuPlaysItsMusic) {
  LaunchToMenu();
  const auto* music = OneInScene<game::BackgroundMusicManager>(LoadingScene::MenuScene);
  ASSERT_TRUE(music) << "the menu scene builds no music, or more than one";
  ASSERT_TRUE(music->clip);
  EXPECT_EQ(music->audioMixerGroup, game::GameAudioMixer::Music()) << "the Music switch mutes it";
  // The manager keeps several tracks and activeSource is the index of the current one, so the
  // others are not looked at.
  const engine::AudioSource* active = music->tracks[music->activeSource].get();
  ASSERT_TRUE(active);
  EXPECT_TRUE(active->isPlaying());
  // A source can be playing at volume zero, so this is checked apart from isPlaying.
  EXPECT_GT(active->volume, 0);
}

// Goes through the menu page by page on a fresh save. Several of the expected states, such as the
// hidden sugar count and the closed news banner, are those of a player who has not got far, so
// anything saved before the launch could change them.
TEST_F(SceneContentsTest, TheMenuHoldsItsPagesAndTheirPieces) {
  LaunchToMenu();
  const int menu = LoadingScene::MenuScene;
  const auto* feedback = OneInScene<game::SendUserFeedback>(menu);
  ASSERT_TRUE(feedback) << "the options have no feedback form";
  EXPECT_TRUE(feedback->inputField && feedback->errorText);
  const auto* states = OneInScene<game::MenuStates>(menu);
  ASSERT_TRUE(states);
  // The list must hold no empty entry, as each page is asked for its row in turn.
  for (const auto& page : states->menuCanvases) {
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->GetComponent<game::MenuPos>()) << page->name << " has no row";
  }
  const auto* options = OneInScene<game::MenuOptions>(menu);
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->vibrationToggle);
  EXPECT_TRUE(options->fpsCounter);
  EXPECT_TRUE(OneInScene<game::CheatcodeInput>(menu)) << "the options page has no code field";
  const auto* saveId = OneInScene<game::IDText>(menu);
  ASSERT_TRUE(saveId) << "the options page does not show the cloud save's identity";
  ASSERT_TRUE(saveId->text);
  // The text is compared with the identifier itself and not just checked for being filled in, so a
  // label left at its default would fail.
  EXPECT_EQ(saveId->text->text, game::PlayerDataSync::GetDeviceID())
      << "signed out: this install's";
  const auto* popup = OneInScene<game::HardmodeUnlockedPopup>(menu);
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->popupTemplate);
  const auto* apology = OneInScene<game::SorryForTheMaintenancePopup>(menu);
  ASSERT_TRUE(apology);
  EXPECT_TRUE(apology->maintenancePopup);
  const auto* news = OneInScene<game::LoadNews>(menu);
  ASSERT_TRUE(news && news->text && news->banner);
  // The text still has its placeholder because no news has come in, and the banner stays closed
  // for the same reason.
  EXPECT_NE(news->text->text.find(game::LoadNews::placeholder), std::string::npos);
  EXPECT_FALSE(news->banner->activeSelf()) << "a board without news";
  const auto* sugar = OneInScene<game::SugarText>(menu);
  ASSERT_TRUE(sugar);
  // The lookup finds the component although its object is switched off, so a hidden count and a
  // missing one are told apart.
  EXPECT_FALSE(sugar->gameObject().activeSelf()) << "a sugar count before any level holds sugar";
  // The extra coins: a rewarded button that pays with the shower into the coin count; the
  // coin farm pays with a shower of its own.
  const auto showers = InScene<game::CoinAdButton>(menu);
  // Exactly two are expected. A third would mean that another piece pays with a shower, and the
  // check below would then have to look at it too.
  ASSERT_EQ(showers.size(), 2u);
  for (const auto* shower : showers) {
    EXPECT_TRUE(shower->coinTemplate && shower->rewardPosition) << shower->gameObject().name;
  }
  // The order in which the two are found is not fixed, so either may be the one with the rewarded
  // button.
  EXPECT_TRUE(showers[0]->GetComponent<game::AdButton>() ||
              showers[1]->GetComponent<game::AdButton>());
  EXPECT_TRUE(OneInScene<game::AdCounterUi>(menu));
  // The best-run ghost's switch: on unless the player turned it off.
  engine::Toggle* bestRunSwitch = nullptr;
  // The menu has several toggles of the same type, so this one is picked out by the name of its
  // object.
  for (auto* toggle : InScene<engine::Toggle>(menu)) {
    if (toggle->gameObject().name == "BestRunGhost") bestRunSwitch = toggle;
  }
  ASSERT_NE(bestRunSwitch, nullptr) << "the best-run ghost cannot be turned off";
  EXPECT_TRUE(bestRunSwitch->isOn());
  bestRunSwitch->SetIsOn(false);
  // The default passed here is true, so a key that was never written would read as on. Reading
  // false proves that the switch stored the player's choice.
  EXPECT_FALSE(game::Save::GetBool("BestRunGhost", true));
  // Race mode: its switch and the marks of the main page and the level map.
  const auto* race = OneInScene<game::RankedToggle>(menu);
  ASSERT_TRUE(race) << "race mode can never be switched on";
  EXPECT_TRUE(race->toggle && race->image1 && race->image2);
  EXPECT_TRUE(race->image1->sprite && race->image2->sprite);
  const auto* onMain = OneInScene<game::RankedOverlayOnMain>(menu);
  ASSERT_TRUE(onMain);
  EXPECT_TRUE(onMain->overlay);
  EXPECT_EQ(InScene<game::Overlay>(menu).size(), 2u) << "the map's mark and the main page's";
  const auto buttons = InScene<game::LevelMenu>(menu);
  ASSERT_FALSE(buttons.empty());
  for (const auto* button : buttons) {
    // The popup is searched for from every level button, since one button without it could not
    // offer the choice of mode. The message names the level concerned.
    ASSERT_TRUE(button->FindModePopup()) << button->hiddenLevelName << " cannot ask for the mode";
  }
}

// Once world 3 is won, the next menu visit shows the popup, and no later one.
TEST_F(SceneContentsTest, TheMenuShowsTheHardModeUnlockOnce) {
  // Saved before the launch, because the popup decides when the menu scene starts.
  game::Save::SetInt("WorldsCleared", 3);
  LaunchToMenu();
  const auto* popup = OneInScene<game::HardmodeUnlockedPopup>(LoadingScene::MenuScene);
  ASSERT_TRUE(popup);
  // The popup is created as a child of its holder, so the number of children tells whether it was
  // shown: one on this visit, none on the next.
  EXPECT_EQ(popup->gameObject().childCount(), 1u) << "no popup after world 3";
  EXPECT_TRUE(game::Save::GetBool("HardmodeUnlockedPopup"));
  // The menu alone is unloaded and loaded again, which stands for a second visit while the
  // background and the save carry on. The frames in between let the unloading finish, so that the
  // old menu is not counted with the new one.
  engine::SceneManager::UnloadSceneAsync(LoadingScene::MenuScene);
  Frames(2);
  engine::SceneManager::LoadScene(LoadingScene::MenuScene, engine::LoadSceneMode::Additive);
  Frames(2);
  // A fresh lookup is needed, as the earlier pointer belonged to the scene that was unloaded.
  const auto again = InScene<game::HardmodeUnlockedPopup>(LoadingScene::MenuScene);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again.front()->gameObject().childCount(), 0u) << "shown twice";
}

TEST_F(SceneContentsTest, TheMenuCountsTheSugarOnceHardModeIsOpen) {
  // Both values are stored before the launch so that the menu starts with them. The count of 7
  // differs from an empty save's, so the text must come from the stored number.
  game::Save::SetBool("HardModeEnabled", true);
  game::Save::SetInt("Sugar", 7);
  LaunchToMenu();
  const auto* sugar = OneInScene<game::SugarText>(LoadingScene::MenuScene);
  ASSERT_TRUE(sugar && sugar->text);
  EXPECT_TRUE(sugar->gameObject().activeSelf()) << "hidden with hard mode open";
  EXPECT_EQ(sugar->text->text, "7");
}

// The shop sells every part of the catalogue at a price from its file, and the main page opens it.
TEST_F(SceneContentsTest, TheMenuHoldsTheShop) {
  LaunchToMenu();
  const int menu = LoadingScene::MenuScene;
  const auto* window = OneInScene<game::ShopWindow>(menu);
  ASSERT_TRUE(window && window->page && window->preview);
  EXPECT_TRUE(OneInScene<game::ShopManagement>(menu));
  EXPECT_TRUE(OneInScene<game::ItemManagement>(menu));
  EXPECT_TRUE(OneInScene<game::MenuCoin>(menu));
  EXPECT_TRUE(OneInScene<game::ShopRotatingDisc>(menu));
  EXPECT_TRUE(OneInScene<game::ShopCharacterHint>(menu));
  const auto* factory = OneInScene<game::Playerfactory>(menu);
  ASSERT_TRUE(factory);
  // Counts what the shop should sell from the same factory the characters are built from, so a new
  // part without a shop entry fails here. Skins without a name are left out. With 4 bases, 3 tags,
  // 2 particles and 5 named skins there would be 14 parts, and 15 entries with the stopwatch.
  std::size_t parts =
      factory->PlayerBases.size() + factory->PlayerTags.size() + factory->PlayerParticles.size();
  for (const auto& base : factory->PlayerBases) {
    for (const auto& skin : base.skins) parts += skin.name.empty() ? 0 : 1;
  }
  // Every part has its entry, and the stopwatch has one more.
  EXPECT_EQ(InScene<game::DefaultItem>(menu).size(), parts + 1);
  EXPECT_EQ(InScene<game::ShopItemUseable>(menu).size(), 1u);
  // A part without a price is reported as a warning in the log, so the log is searched instead of
  // each entry.
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "The shop has no price"));
  EXPECT_TRUE(engine::SceneObject::Find("MainPage")->FindChild("Shop"));
}

// Follows the references out from the game manager, since a level works through them: a piece may
// be in the scene and still be out of reach if the manager does not point to it. Pieces that are
// not reached this way are looked up by type.
TEST_F(SceneContentsTest, TheWorldSceneHoldsWhatALevelNeeds) {
  LoadWorld();
  // The same index that LoadWorld works out for its default world 1. The two have to agree or the
  // lookups search the wrong scene.
  const int world = 1 + game::LevelLoader::BuildIndexOffsetWorlds;
  const auto* manager = OneInScene<game::GameManager>(world);
  ASSERT_TRUE(manager);
  EXPECT_TRUE(manager->gameTimer);
  EXPECT_TRUE(manager->gameTime);
  EXPECT_TRUE(manager->cameraFollow);
  EXPECT_TRUE(manager->deathParticlePool);
  EXPECT_TRUE(manager->ingameCanvas);
  ASSERT_TRUE(manager->levelManager);
  EXPECT_FALSE(manager->levelManager->regions.empty()) << "world 1 has no levels";
  EXPECT_TRUE(manager->player) << "no character was built";
  // The check above does not end the test, so this guard keeps a missing character from being
  // followed while the rest of the scene is still checked.
  if (manager->player) {
    // The player holds its ghost through a more general type. The cast gives null both when there
    // is none and when it is of another kind, and the next line catches either.
    const auto* ghost = dynamic_cast<game::PlayerGhost*>(manager->player->playerGhost.get());
    ASSERT_TRUE(ghost) << "the character records no ghost to revive at";
    ASSERT_TRUE(ghost->ghost && ghost->ghostShine && ghost->ghostFigure);
    // The halo and the shine are the only art the ghost loads itself: a wrong path drew nothing.
    const auto* halo = ghost->ghost->GetComponentInChildren<engine::SpriteRenderer>(true);
    // The shine's picture is on the object itself, while the halo's is searched for among the
    // children too, switched off ones included.
    const auto* shine = ghost->ghostShine->GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(halo && halo->sprite) << "the ghost's halo has no picture";
    EXPECT_TRUE(shine && shine->sprite) << "the ghost's shine has no picture";
  }
  EXPECT_TRUE(OneInScene<game::RankedMenu>(world)) << "a race ends without its panel";
  const auto* factory = OneInScene<game::Playerfactory>(world);
  ASSERT_TRUE(factory);
  EXPECT_FALSE(factory->PlayerBases.empty());
  EXPECT_TRUE(OneInScene<game::WorldAudioManager>(world));
  const auto* music = OneInScene<game::BackgroundMusicManager>(world);
  ASSERT_TRUE(music);
  EXPECT_TRUE(music->clip);
  EXPECT_TRUE(game::MusicHooks::fadeInMusic && game::SoundHooks::playWorldSound);
  EXPECT_TRUE(OneInScene<game::GoalImage>(world)) << "the goal card shows no cup";
  const auto* share = OneInScene<game::ShareScript>(world);
  ASSERT_TRUE(share) << "the goal card cannot share a screenshot";
  EXPECT_TRUE(share->screenShot && share->resultText);
  EXPECT_TRUE(OneInScene<game::ShareTextChanger>(world));
  // The revive offer asks the rewarded button whether one is ready.
  ASSERT_TRUE(manager->ghostMenu && manager->ghostMenu->adButton);
  EXPECT_TRUE(manager->ghostMenu->adButton->GetComponent<game::RewardEvent>());
  EXPECT_TRUE(manager->ghostMenu->fillImage);
}

// A frame shows a hundred tiles: each is rasterised at the size one world unit is shown (50
// pixels in a 720-pixel-high frame, the texture a pixel larger) so it is copied, not scaled.
TEST_F(SceneContentsTest, TheLevelsTilesAreRasterisedAtTheSizeTheyAreShown) {
  LoadWorld();
  const auto tiles =
      InScene<engine::TilemapRenderer>(1 + game::LevelLoader::BuildIndexOffsetWorlds);
  ASSERT_FALSE(tiles.empty()) << "the level has no tiles";
  // Every layer and every tile of its palette is checked, as a single tile of another size would
  // be scaled each time it is drawn. At 50 pixels to a unit, a frame 720 pixels high shows 14.4
  // units.
  for (const engine::TilemapRenderer* layer : tiles) {
    ASSERT_FALSE(layer->palette.empty());
    for (const auto& [id, sprite] : layer->palette) {
      ASSERT_TRUE(sprite) << "tile " << id;
      EXPECT_TRUE(sprite->shownAtTextureSize) << "tile " << id;
      EXPECT_EQ(sprite->width, 51) << "tile " << id;
      EXPECT_EQ(sprite->height, 51) << "tile " << id;
    }
  }
}

// The goal card shows the cup of the base the player chose.
TEST_F(SceneContentsTest, TheGoalCardShowsTheChosenCup) {
  // Stored before the world loads, so the choice is in place when the card is built. Base 1 is not
  // the first in the list, so a card that ignored the choice and took the first cup would not
  // match.
  game::Save::SetInt("Base", 1);
  LoadWorld();
  const int world = 1 + game::LevelLoader::BuildIndexOffsetWorlds;
  auto* manager = OneInScene<game::GameManager>(world);
  ASSERT_TRUE(manager && manager->ingameCanvas && manager->ingameCanvas->goalMenu);
  // The card is opened as at the end of a level, and one frame lets its image take the cup before
  // it is read.
  manager->ingameCanvas->goalMenu->activate();
  Frames(1);
  const auto* cup = OneInScene<game::GoalImage>(world);
  ASSERT_TRUE(cup && cup->image);
  ASSERT_TRUE(game::GoalFactory::Instance);
  // The index matches the base saved above. The cups come from the background scene, which
  // LoadWorld keeps loaded beside the world.
  EXPECT_EQ(cup->image->sprite, game::GoalFactory::Instance->goalTypes.at(1).sprite);
}

}  // namespace
