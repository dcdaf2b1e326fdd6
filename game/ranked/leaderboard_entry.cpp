/*
 * Fills one row's texts and, when a row height is set, places the row by its sibling index and
 * stretches its parent to hold it.
 */
#include "game/ranked/leaderboard_entry.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/level/formatter.h"

namespace game {

void LeaderboardEntry::SetText(int position, const std::string& name, int time) {
  gameObject().SetActive(true);
  if (PositionText) PositionText->text = std::to_string(position) + ".";
  if (NameText) NameText->text = name;
  if (TimeText) TimeText->text = Formatter::ToTimeFormat(time);
  if (rowHeight <= 0) return;
  const float index = static_cast<float>(gameObject().GetSiblingIndex());
  if (auto* rect = GetComponent<engine::RectTransform>()) {
    // With a row height of 40, the row at index 2 sits at -80 and needs a list 120 high.
    rect->anchoredPosition = {0, -index * rowHeight};
  }
  engine::SceneObject* list = gameObject().parent();
  if (auto* area = list ? list->GetComponent<engine::RectTransform>() : nullptr) {
    // The maximum keeps an upper row from shrinking the list again.
    area->sizeDelta.y = std::max(area->sizeDelta.y, (index + 1) * rowHeight);
  }
}

}  // namespace game
