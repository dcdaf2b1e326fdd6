/*
 * Holds the achievements as plain members, so game code can raise one by name through the shared
 * instance. The list of pointers beside them lets loading and reporting treat both kinds alike
 * through IAchievement. Each achievement carries its own save key and service id, and the registry
 * decides when it is loaded and reported.
 */
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/services/achievement_increasing.h"
#include "game/services/achievement_one_time.h"

namespace game {

// The registry of the game's seventeen achievements. Raising one only touches the save store;
// the game services hear of it whenever the menu scene loads while the player is logged in.
class Achievement : public engine::Component {
 public:
  static inline engine::Ref<Achievement> instance;

  // The first string is the save key and the second the id sent to the game services. Changing the
  // first would leave earlier progress under the old key.
  AchievementOneTime The_Pebbletrek_begins{"The Pebbletrek begins", "achievement_the_pebbletrek_begins"};
  AchievementOneTime W1_Complete{"W1 Complete", "achievement_w1_complete"};
  AchievementOneTime W2_Complete{"W2 Complete", "achievement_w2_complete"};
  AchievementOneTime New_Item_Leaf{"New Item Leaf", "achievement_new_item_leaf"};
  AchievementOneTime New_Item_BoostOnce{"New Item BoostOnce", "achievement_new_item_boostonce"};
  AchievementOneTime Trigger_the_Trap{"Trigger the Trap", "achievement_trigger_the_trap"};
  AchievementOneTime Shut_up_and_take_my_money{"Shut up and take my money",
                                               "achievement_shut_up_and_take_my_money"};
  AchievementOneTime Patron{"Patron", "achievement_patron"};
  AchievementOneTime New_Item_Sugar{"New Item Sugar", "achievement_new_item_sugar"};
  AchievementIncreasing Click_me_Hard{"Click me hard", "achievement_click_me_hard"};
  AchievementIncreasing Total_Logins{"Total Logins", "achievement_total_logins"};
  AchievementIncreasing Total_Coins_Collected{"Total Coins Collected",
                                              "achievement_total_coins_collected"};
  AchievementIncreasing Total_Sugar_Collected{"Total Sugar Collected",
                                              "achievement_total_sugar_collected"};
  AchievementIncreasing Tea_Bag_Soaker{"Tea Bag Soaker", "achievement_tea_bag_soaker"};
  AchievementIncreasing Bounce_Bounce_cmon_Bounce{"Bounce Bounce cmon Bounce",
                                                  "achievement_bounce_bounce_cmon_bounce"};
  AchievementIncreasing Interactables_Collected{"Interactables Collected",
                                                "achievement_interactables_collected"};
  AchievementIncreasing Ads_are_Nuts{"Ads are Nuts", "achievement_ads_are_nuts"};

  // Points at the members above and is filled in Awake. A new achievement must be added there too,
  // or it is neither loaded at the start nor reported.
  std::vector<IAchievement*> Achievements;

  // Reports every achievement to the game services, in list order.
  void CloudSafeAll();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Kept so that OnDestroy can end the subscription made in Awake, whose callback uses this
  // object.
  engine::EventToken sceneLoadedToken = 0;
};

}  // namespace game
