#pragma once

namespace game {

// A jump leaf as the jump controller sees it: something touched that a jump spends.
class IJumpLeaf {
 public:
  virtual ~IJumpLeaf() = default;
  virtual void Use() = 0;
};

}  // namespace game
