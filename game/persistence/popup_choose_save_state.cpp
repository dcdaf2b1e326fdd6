/*
 * Fills a two-column comparison of the cloud copy and the local one, and reports the player's
 * choice through one of two callbacks. The owner sets the callbacks, `databaseData` and the
 * widgets first, then calls SetValues. Unassigned widgets are skipped.
 */
#include "game/persistence/popup_choose_save_state.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/data.h"
#include "game/economy/coin_management.h"
#include "game/economy/sugar_management.h"
#include "game/persistence/last_sync_text.h"

namespace game {
namespace {

// The cloud store's int entry `key`, or 0 when the store lacks it or cannot be read.
int CloudInt(const std::string& data, const std::string& key) {
  // The text comes from the cloud and may not parse; a null store and a thrown exception both end
  // as 0, so the popup still opens.
  try {
    auto store = Data::FromJson(data);
    if (!store) return 0;
    const int* value = store->intData.Find(key);
    return value ? *value : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

void Show(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->text = value;
}

}  // namespace

// Call this once per popup: each call adds another handler to both buttons.
void PopupChooseSaveState::SetValues() {
  if (buttonDB) buttonDB->onClick += [this] { Choose(onChooseDatabase); };
  if (buttonLocal) buttonLocal->onClick += [this] { Choose(onChooseLocal); };
  const auto cloudTime = ParseLastSync(databaseData.lastSync);
  // The stored time is universal and is converted to local time for display; text that cannot be
  // read shows as "?".
  Show(textCloudLastSync, cloudTime ? FormatLastSync(cloudTime->ToLocalTime()) : "?");
  Show(textCloudSugar,
       std::to_string(CloudInt(databaseData.data, SugarManagement::PreferenceName)));
  Show(textCloudCoins, std::to_string(CloudInt(databaseData.data, CoinManagement::PreferenceName)));
  const auto* sugar = SugarManagement::Instance();
  const auto* coins = CoinManagement::Instance();
  Show(textLocalSugar, std::to_string(sugar ? sugar->GetCount() : 0));
  Show(textLocalCoins, std::to_string(coins ? coins->GetCount() : 0));
}

void PopupChooseSaveState::Choose(const std::function<void()>& choice) {
  // The argument refers to a member of this component, so the copy keeps the callback usable once
  // the object is destroyed.
  const auto chosen = choice;  // the popup goes before the choice restarts the game
  engine::SceneObject::Destroy(&gameObject());
  if (chosen) chosen();
}

}  // namespace game
