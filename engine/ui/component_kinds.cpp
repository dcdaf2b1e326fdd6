/*
 * Tells which interface kinds a component belongs to, as a bit mask, and remembers the answer per
 * dynamic type. One table serves the whole process: the first component of a type falls through to
 * the dynamic_casts, and later ones need only a hash and a short probe. Entries are not removed.
 */
#include "engine/ui/component_kinds.h"

#include <cstddef>
#include <typeinfo>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

std::uint8_t Classify(const Component& c) {
  std::uint8_t kinds = 0;
  if (dynamic_cast<const Graphic*>(&c)) kinds |= ComponentKinds::kGraphic;
  if (dynamic_cast<const Canvas*>(&c)) kinds |= ComponentKinds::kCanvas;
  if (dynamic_cast<const RectTransform*>(&c)) kinds |= ComponentKinds::kRectTransform;
  if (dynamic_cast<const RectMask*>(&c)) kinds |= ComponentKinds::kRectMask;
  if (dynamic_cast<const GraphicRaycaster*>(&c)) kinds |= ComponentKinds::kGraphicRaycaster;
  return kinds;
}

// Open addressing on the type's identity; a game has a few dozen component types. Two
// type_info objects for one type (possible across shared libraries) only cost a second slot.
class KindTable {
 public:
  std::uint8_t Find(const Component& c) {
    const std::type_info* type = &typeid(c);
    std::size_t mask = slots.size() - 1;
    // Ends because Insert leaves at least half the slots empty; reaching a free slot proves that
    // the type is not stored yet.
    for (std::size_t i = Hash(type) & mask;; i = (i + 1) & mask) {
      if (slots[i].type == type) return slots[i].kinds;
      if (!slots[i].type) break;
    }
    return Insert(type, Classify(c));
  }

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    std::uint8_t kinds = 0;
  };

  static std::size_t Hash(const std::type_info* type) {
    return (reinterpret_cast<std::uintptr_t>(type) >> 4) * 0x9E3779B97F4A7C15ull >> 32;
  }

  std::uint8_t Insert(const std::type_info* type, std::uint8_t kinds) {
    // With 64 slots the 33rd type gives 2 * 33 = 66 > 64, so the table doubles first. The mask is
    // taken afterwards because it depends on the size.
    if (2 * (used + 1) > slots.size()) Grow();
    std::size_t mask = slots.size() - 1;
    std::size_t i = Hash(type) & mask;
    while (slots[i].type) i = (i + 1) & mask;
    slots[i] = {type, kinds};
    ++used;
    return kinds;
  }

  void Grow() {
    std::vector<Slot> old = std::move(slots);
    // Doubling keeps the size a power of two, which masking with `size - 1` relies on. Slot
    // positions change with the size, so the entries are inserted anew.
    slots.assign(old.size() * 2, Slot{});
    used = 0;
    for (const Slot& s : old) {
      if (s.type) Insert(s.type, s.kinds);
    }
  }

  std::vector<Slot> slots = std::vector<Slot>(64);
  std::size_t used = 0;
};

}  // namespace

std::uint8_t ComponentKinds::Of(const Component& component) {
  static KindTable table;
  return table.Find(component);
}

}  // namespace engine
