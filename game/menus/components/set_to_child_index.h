#pragma once

#include "engine/core/component.h"

namespace game {

// Puts its object at a fixed place among its siblings whenever it is enabled (interface
// siblings draw in order, so this decides what covers what).
//
// The move waits for this frame's LateUpdate: an object is usually enabled while the engine
// walks its parent's children, and reordering that list under the walk would skip a sibling.
class SetToChildIndex : public engine::Component {
 public:
  int childIndexToSet = 0;

 protected:
  void OnEnable() override { movePending = true; }
  void LateUpdate() override;

 private:
  void MoveToChildIndex();

  bool movePending = false;
};

}  // namespace game
