#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "game/player/sprite_set.h"

namespace game {

// Shows the chosen look's frame in place of each reference frame the animation picked. The
// character's clips are authored with reference frames whose names end in their frame number;
// every skin and tag supplies frames under the same numbers. Add it after the Animator whose
// frames it follows so it runs after the animation has chosen this frame's sprite.
class SpriteSwapper : public engine::Component {
 public:
  // The look to show; empty (no sprites) until the builder sets it.
  SpriteSet ani;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  // Whose current frame number is followed; the renderer itself unless set. The tag follows the
  // body's animation this way, so it needs no animator of its own.
  engine::Ref<engine::SpriteRenderer> source;

  // The frame number at the end of a sprite name ("frame_12" -> 12), or none.
  static std::optional<int> FrameNumber(const std::string& spriteName);
  // One swap of the renderer's current sprite; LateUpdate calls it.
  void Swap();

 protected:
  void LateUpdate() override { Swap(); }
};

}  // namespace game
