/*
 * Turns a perk's saved level into panel texts and reports it to analytics. Start reads the level
 * once, so a later change does not alter the texts.
 */
#include "game/economy/perk.h"

#include "game/core/save.h"
#include "game/economy/sugar_management.h"
#include "platform/analytics/analytics_service.h"

namespace game {

int Perk::GetLevel() const { return Save::GetInt("Perk-" + GetPerkName()); }

std::string Perk::GetNextText(int level) const {
  const std::vector<int> thresholds = GetPerkArray();
  // The level doubles as the index of the next threshold: money level 2 reads entry 2, which is
  // 16. Level 5 is past the end and gives an empty text.
  if (level >= static_cast<int>(thresholds.size())) return "";
  return "Next at " + std::to_string(thresholds[static_cast<std::size_t>(level)]) + " Sugar";
}

void Perk::Start() {
  const int level = GetLevel();
  textLevel = "Level " + std::to_string(level);
  if (level <= 0) {
    // Requires a threshold array with at least one entry.
    textNext = "Next after " + std::to_string(GetPerkArray().front()) + " Sugar";
  } else {
    textNext = GetNextText(level);
    if (textNext.empty()) textNext = "Final Level";
  }
  platform::Analytics::Current().CustomEvent("Perks", {{"Type", GetPerkName()}, {"Level", level}});
}

std::vector<int> PerkMoney::GetPerkArray() const {
  return {SugarManagement::PerkMoney.begin(), SugarManagement::PerkMoney.end()};
}

}  // namespace game
