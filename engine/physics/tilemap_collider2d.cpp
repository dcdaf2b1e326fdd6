/*
 * Turns the filled cells of a tilemap into closed Box2D chains. Directed edges are collected
 * around the solid cells, walked into loops and stripped of needless corners. CreateShapes gets
 * these loops from the physics system's cache, or traces them itself when there is no system, then
 * scales them by cell size, shifts them by the map's origin and maps them through the shape frame.
 */
#include "engine/physics/tilemap_collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/physics/physics_system.h"
#include "engine/tilemap/tilemap.h"

namespace engine {
namespace {

using Corner = std::pair<int, int>;

// Boundary edges of solid cells, each with solid ground on its left.
std::multimap<Corner, Corner> BoundaryEdges(const Tilemap& map) {
  // A side shared by two solid cells is not added. A lone cell at (0,0) gives four edges running
  // (0,0), (1,0), (1,1), (0,1) and back. Cells touching only at a corner leave two edges starting
  // there, hence the multimap.
  std::multimap<Corner, Corner> edges;
  map.ForEachTile([&](int x, int y, int) {
    if (!map.HasTile(x, y - 1)) edges.emplace(Corner{x, y}, Corner{x + 1, y});
    if (!map.HasTile(x + 1, y)) edges.emplace(Corner{x + 1, y}, Corner{x + 1, y + 1});
    if (!map.HasTile(x, y + 1)) edges.emplace(Corner{x + 1, y + 1}, Corner{x, y + 1});
    if (!map.HasTile(x - 1, y)) edges.emplace(Corner{x, y + 1}, Corner{x, y});
  });
  return edges;
}

int Turn(Corner from, Corner at, Corner to) {
  const int ax = at.first - from.first, ay = at.second - from.second;
  const int bx = to.first - at.first, by = to.second - at.second;
  return ax * by - ay * bx;  // > 0: left turn
}

// Where two cells touch only at a corner, turning left keeps them in separate loops.
std::multimap<Corner, Corner>::iterator NextEdge(std::multimap<Corner, Corner>& edges, Corner from,
                                                 Corner at) {
  // When no edge starts at `at`, the result is the end or an edge with another key, which is why
  // TraceLoop tests for both.
  auto [begin, end] = edges.equal_range(at);
  auto best = begin;
  for (auto it = begin; it != end; ++it) {
    if (Turn(from, at, it->second) > Turn(from, at, best->second)) best = it;
  }
  return best;
}

// Needs at least one edge. Each edge is erased as it is walked, so no edge serves two loops and
// the caller's loop comes to an end.
CellOutline TraceLoop(std::multimap<Corner, Corner>& edges) {
  auto first = edges.begin();
  const Corner start = first->first;
  Corner prev = start, at = first->second;
  edges.erase(first);
  std::vector<Corner> loop{start};
  while (at != start) {
    auto next = NextEdge(edges, prev, at);
    if (next == edges.end() || next->first != at) break;  // open outline: cannot happen
    loop.push_back(at);
    prev = at;
    at = next->second;
    edges.erase(next);
  }
  CellOutline out;
  const std::size_t n = loop.size();
  // Two cells side by side trace six corners; (1,0) and (1,1) lie on straight runs, which leaves
  // the four corners of a 2 by 1 box.
  for (std::size_t i = 0; i < n; ++i) {
    // Drop corners in the middle of a straight run.
    if (Turn(loop[(i + n - 1) % n], loop[i], loop[(i + 1) % n]) == 0) continue;
    out.push_back({static_cast<float>(loop[i].first), static_cast<float>(loop[i].second)});
  }
  return out;
}

}  // namespace

std::vector<CellOutline> TraceCellOutlines(const Tilemap& map) {
  auto edges = BoundaryEdges(map);
  std::vector<CellOutline> loops;
  while (!edges.empty()) {
    CellOutline loop = TraceLoop(edges);
    if (loop.size() >= 3) loops.push_back(std::move(loop));
  }
  return loops;
}

const std::vector<CellOutline>& CellOutlineCache::Outlines(const Tilemap& map) {
  std::vector<std::uint64_t> cells;
  cells.reserve(map.tileCount());
  map.ForEachTile([&](int x, int y, int) {
    // x fills the high half and y the low half. Going through 32 bits first stops a negative y
    // from spreading its sign over x: (1, -1) becomes 0x00000001FFFFFFFF.
    cells.push_back((static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
                    static_cast<std::uint32_t>(y));
  });
  if (auto it = traced.find(cells); it != traced.end()) return it->second;
  // Emptying the cache ends the life of every outline handed out before, so callers should use the
  // returned reference at once and not keep it.
  if (traced.size() >= kMaximumEntries) traced.clear();
  return traced.emplace(std::move(cells), TraceCellOutlines(map)).first->second;
}

void TilemapCollider2D::OnEnable() {
  // CreateShapes yields nothing while `map` is null, so the map is looked up before the base class
  // enables the collider.
  map = GetComponent<Tilemap>();
  if (map) changedToken = map->changed.Subscribe([this] { RebuildFixtures(); });
  Collider2D::OnEnable();
}

void TilemapCollider2D::OnDisable() {
  Collider2D::OnDisable();
  if (map && changedToken) map->changed.Unsubscribe(changedToken);
  changedToken = 0;
  map = nullptr;
}

void TilemapCollider2D::CreateShapes(const ShapeFrame& frame,
                                     std::vector<std::unique_ptr<b2Shape>>& out) const {
  if (!map) return;
  PhysicsSystem* system = PhysicsSystem::Find();
  // Owns the outlines when there is no cache to hold them, so that `loops` refers to something
  // that outlives the loop below.
  std::vector<CellOutline> untraced;
  if (!system) untraced = TraceCellOutlines(*map);
  const std::vector<CellOutline>& loops = system ? system->CellOutlines().Outlines(*map) : untraced;
  for (const CellOutline& loop : loops) {
    std::vector<b2Vec2> points;
    for (Vector2 corner : loop) {
      const Vector2 local{map->origin.x + corner.x * map->cellSize.x,
                          map->origin.y + corner.y * map->cellSize.y};
      const Vector2 p = frame.Point(local);
      points.push_back({p.x, p.y});
    }
    // Mirroring flips the winding, and a chain's solid side follows from its point order;
    // reversing the points puts the solid side back.
    if (frame.Mirrored()) std::reverse(points.begin(), points.end());
    auto chain = std::make_unique<b2ChainShape>();
    chain->CreateLoop(points.data(), static_cast<int32>(points.size()));
    out.push_back(std::move(chain));
  }
}

}  // namespace engine
