#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/date_time.h"
#include "engine/core/routine.h"
#include "engine/render/sprite.h"

namespace engine {
class Animator;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class CoinAdButton;

// The menu's idle coin farm: coins accrue by the hour since the last collection, up to a
// capacity, while the game is closed too, because only the instant of the last collection is
// kept. A coin is added as a bonus for each showing that lasts 12.2 s.
class CoinFarmIdle : public engine::Component {
 public:
  static constexpr const char* LastCollectKey = "LastIdleCoinCollect";
  static constexpr const char* ExtraCoinKey = "IdleExtraCoin";

  engine::Ref<engine::Text> idleRateText;
  engine::Ref<engine::Text> capacityText;
  engine::Ref<engine::Animator> coinAnimation;
  std::array<engine::SpritePtr, 4> coinSprites;
  engine::Ref<engine::Image> coinImage;
  // The coin shower that pays a collection, run as a routine of the farm. Without one the coins
  // go straight into the wallet and the gap is reported once.
  engine::Ref<CoinAdButton> coinRewardAnimation;
  engine::Ref<engine::SceneObject> popup;
  std::vector<engine::Ref<engine::SceneObject>> deactivateOnDisable;
  int totalCapacity = 200;
  int currentCoins = 0;
  int coinsPerHour = 12;

  int GetCoinsSinceLastCollect() const;
  void SetImage();
  void OpenPopup();
  void CollectCoins();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::DateTime timeStampLastCollect() const;
  void setTimeStampLastCollect(const engine::DateTime& value) const;
  int extraCoins() const;
  void setExtraCoins(int value) const;
  void refreshCoins();
  engine::Routine RefreshPopup();
  engine::Routine AnimateCoins();

  engine::Coroutine popupRefresh;
  engine::Coroutine coinRoutine;
};

}  // namespace game
