#pragma once

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace engine {

// Integer cell coordinates of a tilemap; (0, 0) is the cell whose bottom-left corner sits at the
// tilemap's origin, x grows right and y grows up like the world.
struct CellPos {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const CellPos&) const = default;
};

// A sparse grid of tile ids. 0 means empty; any other id names a tile in the palette of the
// renderer or the rules of the collider that reads this map. Cells may be negative and the map
// has no fixed size: bounds() covers every non-empty cell.
//
// Positions are in the local space of the scene object (origin and cellSize are local); world
// conversions apply the transform's position and scale, not its rotation.
class Tilemap : public Component {
 public:
  // Local position of the bottom-left corner of cell (0, 0). (0, 0) unless set.
  Vector2 origin{0, 0};
  // Local size of one cell in world units. (1, 1) unless set.
  Vector2 cellSize{1, 1};

  // Raised after any cell changes (SetTile with a different id, SwapTile that replaced at least
  // one cell, ClearAllTiles on a non-empty map). Listeners rebuild colliders or meshes; they may
  // read the map but should not change it from inside the callback.
  Event<> changed;

  int GetTile(int x, int y) const {
    auto it = cells.find(Key(x, y));
    return it == cells.end() ? 0 : it->second;
  }
  int GetTile(CellPos cell) const { return GetTile(cell.x, cell.y); }
  bool HasTile(int x, int y) const { return GetTile(x, y) != 0; }

  void SetTile(int x, int y, int id) {
    if (!Store(x, y, id)) return;
    ++revisionCount;
    changed.Invoke();
  }
  void SetTile(CellPos cell, int id) { SetTile(cell.x, cell.y, id); }

  // Sets many cells with one `changed` event, for level loading.
  void SetTiles(const std::vector<CellPos>& positions, const std::vector<int>& ids) {
    bool any = false;
    for (std::size_t i = 0; i < positions.size() && i < ids.size(); ++i) {
      any = Store(positions[i].x, positions[i].y, ids[i]) || any;
    }
    if (!any) return;
    ++revisionCount;
    changed.Invoke();
  }

  // Replaces every cell holding `from` with `to`; returns how many changed. Swapping to 0 erases.
  int SwapTile(int from, int to) {
    if (from == to || from == 0) return 0;
    int count = 0;
    for (auto it = cells.begin(); it != cells.end();) {
      if (it->second != from) {
        ++it;
        continue;
      }
      ++count;
      if (to == 0) {
        it = cells.erase(it);
      } else {
        (it++)->second = to;
      }
    }
    if (count > 0) {
      ++revisionCount;
      changed.Invoke();
    }
    return count;
  }

  void ClearAllTiles() {
    if (cells.empty()) return;
    cells.clear();
    ++revisionCount;
    changed.Invoke();
  }

  std::size_t tileCount() const { return cells.size(); }
  // Bumped on every change; renderers compare it to know when to rebuild cached geometry.
  std::uint64_t revision() const { return revisionCount; }

  // Calls fn(x, y, id) for every non-empty cell, in no particular order.
  template <class Fn>
  void ForEachTile(Fn&& fn) const {
    for (const auto& [key, id] : cells) fn(KeyX(key), KeyY(key), id);
  }

  // Smallest cell rectangle holding every non-empty cell: {minX, minY} and {maxX, maxY}
  // inclusive. Returns false for an empty map.
  bool Bounds(CellPos& min, CellPos& max) const {
    if (cells.empty()) return false;
    min = {INT32_MAX, INT32_MAX};
    max = {INT32_MIN, INT32_MIN};
    ForEachTile([&](int x, int y, int) {
      min = {std::min(min.x, x), std::min(min.y, y)};
      max = {std::max(max.x, x), std::max(max.y, y)};
    });
    return true;
  }

  // Conversions. Local ones ignore the transform; world ones apply its position and scale.
  CellPos LocalToCell(Vector2 local) const {
    return {static_cast<int>(std::floor((local.x - origin.x) / cellSize.x)),
            static_cast<int>(std::floor((local.y - origin.y) / cellSize.y))};
  }
  Vector2 CellToLocal(CellPos cell) const {  // bottom-left corner
    return {origin.x + cell.x * cellSize.x, origin.y + cell.y * cellSize.y};
  }
  Vector2 CellCenterLocal(CellPos cell) const {
    return CellToLocal(cell) + Vector2{cellSize.x, cellSize.y} * 0.5f;
  }
  CellPos WorldToCell(Vector2 world) const;
  Vector2 CellToWorld(CellPos cell) const;  // bottom-left corner in world space
  Vector2 GetCellCenterWorld(CellPos cell) const;

 private:
  static std::uint64_t Key(int x, int y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
           static_cast<std::uint32_t>(y);
  }
  static int KeyX(std::uint64_t key) { return static_cast<std::int32_t>(key >> 32); }
  static int KeyY(std::uint64_t key) { return static_cast<std::int32_t>(key & 0xffffffffu); }

  // Returns whether the cell changed.
  bool Store(int x, int y, int id) {
    auto it = cells.find(Key(x, y));
    if (id == 0) {
      if (it == cells.end()) return false;
      cells.erase(it);
      return true;
    }
    if (it != cells.end() && it->second == id) return false;
    cells[Key(x, y)] = id;
    return true;
  }

  std::unordered_map<std::uint64_t, int> cells;
  std::uint64_t revisionCount = 0;
};

}  // namespace engine
