#include "engine/tilemap/tilemap.h"

#include "engine/core/transform.h"

namespace engine {

namespace {

// Positions and scale only: tilemaps are axis-aligned grids, a rotated map has no use here.
Vector2 ToWorld(const Transform& t, Vector2 local) {
  Vector3 p = t.position();
  Vector3 s = t.lossyScale();
  return {p.x + local.x * s.x, p.y + local.y * s.y};
}

Vector2 ToLocal(const Transform& t, Vector2 world) {
  Vector3 p = t.position();
  Vector3 s = t.lossyScale();
  return {(world.x - p.x) / (s.x != 0 ? s.x : 1), (world.y - p.y) / (s.y != 0 ? s.y : 1)};
}

}  // namespace

CellPos Tilemap::WorldToCell(Vector2 world) const {
  return LocalToCell(ToLocal(transform(), world));
}

Vector2 Tilemap::CellToWorld(CellPos cell) const {
  return ToWorld(transform(), CellToLocal(cell));
}

Vector2 Tilemap::GetCellCenterWorld(CellPos cell) const {
  return ToWorld(transform(), CellCenterLocal(cell));
}

}  // namespace engine
