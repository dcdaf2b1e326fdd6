#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/rect_mask.h"

namespace game {

// Masks are left off in the scenes so the editor shows everything; this switches them on when
// the scene runs and off again when the application quits. The engine's only mask is the
// interface RectMask, so the two interface masks are RectMasks and there is no sprite mask.
class MaskEnabler : public engine::Component {
 public:
  engine::Ref<engine::RectMask> mask2D;
  engine::Ref<engine::RectMask> mask;

 protected:
  void Awake() override { SetMasksEnabled(true); }
  void OnApplicationQuit() override { SetMasksEnabled(false); }

 private:
  void SetMasksEnabled(bool enable);
};

}  // namespace game
