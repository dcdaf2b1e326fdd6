/*
 * Loads the saved achievements when the component starts and reports them to the game services
 * whenever the menu scene loads with the player logged in. Awake subscribes to scene loads and
 * lists the achievements, Start loads that list, and CloudSafeAll walks the same list to report
 * it.
 */
#include "game/services/achievement.h"

#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/core/static_instance.h"
#include "game/services/play_games_controller.h"

namespace game {

namespace {
constexpr int kMenuScene = 1;
}

void Achievement::Awake() {
  sceneLoadedToken = engine::SceneManager::sceneLoaded().Subscribe(
      [this](engine::Scene* scene, engine::LoadSceneMode) {
        if (scene->buildIndex != kMenuScene) return;
        if (PlayGamesController::instance && PlayGamesController::instance->loggedIn())
          CloudSafeAll();
      });
  if (!TryTakeInstance(instance, *this)) engine::Debug::LogWarning("Instance already existing");
  Achievements = {&The_Pebbletrek_begins,
                  &W1_Complete,
                  &W2_Complete,
                  &New_Item_Leaf,
                  &New_Item_BoostOnce,
                  &Trigger_the_Trap,
                  &Shut_up_and_take_my_money,
                  &Patron,
                  &New_Item_Sugar,
                  &Click_me_Hard,
                  &Total_Logins,
                  &Total_Coins_Collected,
                  &Total_Sugar_Collected,
                  &Tea_Bag_Soaker,
                  &Bounce_Bounce_cmon_Bounce,
                  &Interactables_Collected,
                  &Ads_are_Nuts};
}

void Achievement::Start() {
  // Loading comes before the raises because it adds the saved count to the value. With 5 saved
  // logins this gives 5 and then 6; counting first would save 1 over the 5, and loading would then
  // make it 2.
  for (IAchievement* a : Achievements) a->Load();
  The_Pebbletrek_begins.Trigger();
  Total_Logins.IncreaseValue(1);
}

void Achievement::OnDestroy() {
  engine::SceneManager::sceneLoaded().Unsubscribe(sceneLoadedToken);
}

void Achievement::CloudSafeAll() {
  for (IAchievement* a : Achievements) a->CloudSafe();
}

}  // namespace game
