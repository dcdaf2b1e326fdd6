/*
 * Turns a point outline into Box2D polygon shapes. CreateShapes first maps the points through the
 * shape frame, then hands a small convex result over whole or clips ears off it until triangles
 * are left. Convexity, winding and area are all judged on the mapped points, not on the stored
 * outline.
 */
#include "engine/physics/polygon_collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Below this area (m^2) Box2D would reject the triangle as degenerate.
constexpr float kMinimumArea = 1e-5f;

// Twice the signed area of the triangle o, a, b: positive when b lies left of the line from o to
// a. For (0,0), (1,0), (0,1) it gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(const std::vector<Vector2>& p) {
  float area = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vector2 a = p[i];
    const Vector2 b = p[(i + 1) % p.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area * 0.5f;
}

// Needs a, b, c counter-clockwise. Points on an edge count as inside, so a vertex that merely
// touches a candidate ear blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool IsEar(const std::vector<Vector2>& p, std::size_t i) {
  const std::size_t n = p.size();
  const Vector2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
  if (Cross(a, b, c) <= 0) return false;
  for (std::size_t j = 0; j < n; ++j) {
    if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
    if (InTriangle(p[j], a, b, c)) return false;
  }
  return true;
}

void AddPolygon(const std::vector<Vector2>& points, std::vector<std::unique_ptr<b2Shape>>& out) {
  if (points.size() < 3 || std::fabs(SignedArea(points)) < kMinimumArea) return;
  std::vector<b2Vec2> v;
  for (Vector2 p : points) v.push_back({p.x, p.y});
  auto shape = std::make_unique<b2PolygonShape>();
  shape->Set(v.data(), static_cast<int32>(v.size()));
  out.push_back(std::move(shape));
}

}  // namespace

// Corners on a straight run have no turn and are skipped, so points all on one line pass as
// convex; AddPolygon then drops them for their area.
bool IsConvex(const std::vector<Vector2>& polygon) {
  const std::size_t n = polygon.size();
  if (n < 3) return false;
  int sign = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const float c = Cross(polygon[i], polygon[(i + 1) % n], polygon[(i + 2) % n]);
    if (c == 0) continue;
    const int s = c > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return true;
}

std::vector<std::vector<Vector2>> Triangulate(std::vector<Vector2> polygon) {
  std::vector<std::vector<Vector2>> triangles;
  // IsEar takes a left turn for a convex corner, which holds only for counter-clockwise outlines.
  if (SignedArea(polygon) < 0) std::reverse(polygon.begin(), polygon.end());
  while (polygon.size() > 3) {
    std::size_t ear = polygon.size();
    for (std::size_t i = 0; i < polygon.size() && ear == polygon.size(); ++i) {
      if (IsEar(polygon, i)) ear = i;
    }
    // No ear: the outline crosses itself; drop a vertex rather than loop forever.
    if (ear == polygon.size()) ear = 0;
    const std::size_t n = polygon.size();
    std::vector<Vector2> t{polygon[(ear + n - 1) % n], polygon[ear], polygon[(ear + 1) % n]};
    if (std::fabs(SignedArea(t)) >= kMinimumArea) triangles.push_back(std::move(t));
    // The vertex goes even when its triangle was too thin to keep, so every pass shortens the
    // outline and the loop ends. The default square clips corner 0 first and leaves 1, 2, 3 as the
    // second triangle.
    polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>(ear));
  }
  if (polygon.size() == 3 && std::fabs(SignedArea(polygon)) >= kMinimumArea) {
    triangles.push_back(polygon);
  }
  return triangles;
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> value) {
  outline = std::move(value);
  ShapeChanged();
}

void PolygonCollider2D::CreateShapes(const ShapeFrame& frame,
                                     std::vector<std::unique_ptr<b2Shape>>& out) const {
  std::vector<Vector2> mapped;
  for (Vector2 p : outline) mapped.push_back(frame.Point(p));
  if (IsConvex(mapped) && mapped.size() <= b2_maxPolygonVertices) {
    AddPolygon(mapped, out);
    return;
  }
  for (const auto& t : Triangulate(mapped)) AddPolygon(t, out);
}

}  // namespace engine
