#pragma once

#include <string>

#include "game/elements/modifiers/collectable.h"
#include "game/player/i_jump_leaf.h"

namespace game {

// A jump leaf: while the character touches it, a tap jumps even in the air. The jump spends it
// (Use); a leaf left without a jump can be touched again.
class Jump : public Collectable, public IJumpLeaf {
 public:
  // The scene-object name every jump leaf carries; the dash controller looks for it.
  static inline const std::string templateName = "JumpLeaf";

  bool used = false;

  void OnCollected() override;
  // Spends the leaf; called by the jump controller's leaf clean-up after a jump.
  void Use() override;
  void Reset() override;

 protected:
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  void AddToTouching();
  void RemoveFromTouching();
};

}  // namespace game
