#pragma once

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

}  // namespace engine
