#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/event.h"
#include "engine/physics/collider2d.h"

namespace engine {

class Tilemap;

// Every non-empty cell of the Tilemap on the same object is solid. Cells are merged into outline
// loops (Box2D chains, solid from outside), so a body sliding along a floor or wall of many
// tiles meets no seams to snag on. Rebuilt whenever the tilemap raises `changed`.
class TilemapCollider2D : public Collider2D {
 protected:
  void OnEnable() override;
  void OnDisable() override;
  void CreateShapes(const ShapeFrame& frame,
                    std::vector<std::unique_ptr<b2Shape>>& out) const override;

 private:
  Tilemap* map = nullptr;
  EventToken changedToken = 0;
};

// Outlines of the solid cells (in cell units), each loop counter-clockwise around solid ground
// and clockwise around holes, with straight runs merged into single edges.
using CellOutline = std::vector<Vector2>;
std::vector<CellOutline> TraceCellOutlines(const Tilemap& map);

// Outlines traced so far, by the exact cells of the map in the order the map lists them (the
// order the trace sees, so a cached answer is the one tracing would give). Every level rebuild
// makes its tile layers anew with the same cells; this spares tracing them again.
class CellOutlineCache {
 public:
  const std::vector<CellOutline>& Outlines(const Tilemap& map);

 private:
  // Bounds the memory when a map keeps changing (trapdoors opening one by one).
  static constexpr std::size_t kMaximumEntries = 64;
  std::map<std::vector<std::uint64_t>, std::vector<CellOutline>> traced;
};

}  // namespace engine
