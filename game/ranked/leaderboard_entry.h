#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace game {

// One row of the race panel's leaderboard preview: place, name and time.
class LeaderboardEntry : public engine::Component {
 public:
  engine::Ref<engine::Text> PositionText;
  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Text> TimeText;
  // Rows stack downwards from the top of their container by their place among its children;
  // the container grows to hold them, so a scroll area over it reaches the last row.
  float rowHeight = 0;

  // Shows the row; a time of -1 is a free place and reads "###s ###ms".
  void SetText(int position, const std::string& name, int time);
};

}  // namespace game
