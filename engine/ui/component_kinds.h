#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace engine {

// What the interface asks of a component while it walks a canvas (is it a graphic, a canvas,
// a rectangle, a mask, a raycaster?), answered from its dynamic type. The pointer walk runs
// every frame over every component of every visible widget, where a dynamic_cast per
// component per question was most of its cost; a type's answers never change, so each type
// is asked once and the answer kept.
class ComponentKinds {
 public:
  static constexpr std::uint8_t kGraphic = 1;
  static constexpr std::uint8_t kCanvas = 2;
  static constexpr std::uint8_t kRectTransform = 4;
  static constexpr std::uint8_t kRectMask = 8;
  static constexpr std::uint8_t kGraphicRaycaster = 16;

  // The kinds above that `component` is (a subclass counts as its base), as bits.
  static std::uint8_t Of(const Component& component);

  // Counts every creation and destruction of a component of these kinds (their constructors
  // and destructors call CountChange), so that a reader that noted which objects hold them
  // can tell its notes still hold.
  static std::uint64_t Changes() { return changes; }
  static void CountChange() { ++changes; }

 private:
  static inline std::uint64_t changes = 0;
};

}  // namespace engine
