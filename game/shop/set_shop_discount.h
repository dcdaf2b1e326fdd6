#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace game {

// The panel that offers a discount (bound to the control or reward that grants it). Two grants
// in a row stack to 40 % with the defaults; the panel then hides until a purchase uses the
// discount up.
class SetShopDiscount : public engine::Component {
 public:
  // Fraction added per grant; 0.2 unless the scene sets it.
  float discountToSet = 0.2f;
  engine::Ref<engine::SceneObject> panel;
  // Grants since the discount was last zero; lives for the run.
  static inline int discountCounter = 0;
  // The counter as the scene's analytics tracker reads it.
  int discountCounterAnalyticsOnly = 0;

  void OnDiscountChanged();
  void SetDiscount();

  static void ResetStaticsForTesting() { discountCounter = 0; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ShowPanel();
  engine::EventToken discountToken = 0;
};

}  // namespace game
