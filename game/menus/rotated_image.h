#pragma once

#include "engine/ui/image.h"

namespace game {

// An interface image drawn turned by its object's rotation (its own and its parents'), about
// the middle of its rectangle: the prize wheel, its prizes and its pin. Unturned it draws as a
// plain image.
class RotatedImage : public engine::Image {
 public:
  void Draw(engine::UiPainter& painter) override;
};

}  // namespace game
