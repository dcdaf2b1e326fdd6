#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

// The shop's rotating disc, whose sectors are the shop's categories. So far it only holds the
// selected sector and tells the category panels when it changes; turning it comes with the shop.
class ShopRotatingDisc : public engine::Component {
 public:
  // The sector now selected, counted from 1.
  int CurrentArea = 2;
  // True when the last tap was left of the disc's centre or on it: the disc turned "up".
  bool direction = true;
  // Fired after CurrentArea changed.
  engine::Event<> AreaChanged;
};

}  // namespace game
