/*
 * Reads and writes the accessibility options straight through the save store, keeping no copy
 * here; only the text size is also pushed to the interface.
 */
#include "game/core/accessibility.h"

#include "engine/ui/text.h"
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

bool Accessibility::LargeText() {
  return Save::GetBool(kLargeTextKey);
}

void Accessibility::SetLargeText(bool on) {
  // Saved first, because ApplyTextSize reads the choice back from the store.
  Save::SetBool(kLargeTextKey, on);
  ApplyTextSize();
}

void Accessibility::ApplyTextSize() {
  engine::Text::SetSizeScale(LargeText() ? kLargeTextScale : 1);
}

}  // namespace game
