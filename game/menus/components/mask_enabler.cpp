/*
 * Switches both masks together; either reference may be unset and is then skipped.
 */
#include "game/menus/components/mask_enabler.h"

namespace game {

void MaskEnabler::SetMasksEnabled(bool enable) {
  if (mask2D) mask2D->SetEnabled(enable);
  if (mask) mask->SetEnabled(enable);
}

}  // namespace game
