/*
 * Answers what a body would meet if its bounding box moved along a direction, leaving out the
 * player layer. Cast returns a single hit from a box cast, while CastAll collects overlaps with
 * one long turned box and sorts them by distance.
 */
#include "game/player/body_cast.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

engine::Vector2 Centre(const engine::Rect& r) {
  return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

engine::RaycastHit2D BodyCast::Cast(const engine::Collider2D& body, engine::Vector2 direction,
                                    float distance, bool hitTriggers) {
  const engine::Rect box = body.bounds();
  return engine::Physics2D::BoxCast(Centre(box), {box.width, box.height}, 0, direction.normalized(),
                                    distance, kLevelMask, hitTriggers);
}

std::vector<engine::Collider2D*> BodyCast::CastAll(const engine::Collider2D& body,
                                                   engine::Vector2 direction, float distance,
                                                   bool hitTriggers, std::size_t maxHits) {
  const engine::Vector2 dir = direction.normalized();
  if (dir == engine::Vector2{}) return {};
  const engine::Rect box = body.bounds();
  const engine::Vector2 from = Centre(box);
  // The swept area as one box turned along the sweep: as long as the sweep plus the body, as
  // wide as the body.
  const float angle = std::atan2(dir.y, dir.x) * engine::Mathf::Rad2Deg;
  // A body 1 wide and 2 high swept 3 to the right gives a box 5 long and 1 wide, centred 1.5
  // ahead: it runs from 1 behind the body's centre to 4 ahead of it.
  const engine::Vector2 size{distance + std::max(box.width, box.height),
                             std::min(box.width, box.height)};
  auto found = engine::Physics2D::OverlapBoxAll(from + dir * (distance / 2), size, angle,
                                                kLevelMask, hitTriggers);
  // Nearness is measured between the centres of the bounds, so a long platform can sort behind a
  // small object whose edge is farther away. The cut to `maxHits` has to follow the sort to keep
  // the nearest.
  std::stable_sort(found.begin(), found.end(), [&](engine::Collider2D* a, engine::Collider2D* b) {
    return engine::Vector2::Distance(Centre(a->bounds()), from) <
           engine::Vector2::Distance(Centre(b->bounds()), from);
  });
  if (found.size() > maxHits) found.resize(maxHits);
  return found;
}

}  // namespace game
