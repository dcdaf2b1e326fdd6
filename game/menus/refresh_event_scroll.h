#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace game {

// Pull to refresh: pulling a list more than 10 % past its top fires `refreshEvent` once per
// pull. Bind OnScrollViewValueChanged to the list's value changes.
class RefreshEventScroll : public engine::Component {
 public:
  // True while the list is pulled past the threshold; the next pull needs a release first.
  bool refreshing = false;
  engine::Event<> refreshEvent;

  void OnScrollViewValueChanged(engine::Vector2 v);

  // Normalized position beyond the top end (1) that counts as a pull.
  static constexpr float kPullThreshold = 1.1f;
};

}  // namespace game
