#include "game/core/accessibility.h"

#include "game/core/save.h"

namespace game {

bool Accessibility::ReducedMotion() {
  return Save::GetBool(kReducedMotionKey);
}

void Accessibility::SetReducedMotion(bool on) {
  Save::SetBool(kReducedMotionKey, on);
}

bool Accessibility::HighContrastHazards() {
  return Save::GetBool(kHighContrastHazardsKey);
}

void Accessibility::SetHighContrastHazards(bool on) {
  Save::SetBool(kHighContrastHazardsKey, on);
}

}  // namespace game
