#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
}

namespace game {

// A part of the level that can stop its work while it lies far from the camera and, woken, be
// what it would be by now: how it looks, or where it stands when its motion follows the level's
// clock alone.
class RestsWhenFar {
 public:
  virtual void RestFar() = 0;
  virtual void WakeNear() = 0;

 protected:
  ~RestsWhenFar() = default;
};

// On the level's root: wakes the parts within a margin around the camera's view and rests the
// others, so the cost of a frame follows what the camera can reach, not the level's length.
// Only what the character cannot tell apart rests: looks, and motions that are a function of the
// level's clock and are put back at their pose on waking. What steers itself, meets other bodies
// or draws a random number keeps running everywhere, as the run of the character must not hang
// on where the camera is.
class FarRest : public engine::Component {
 public:
  // The grid the parts are sorted into, and how far past the view a part is woken: more than
  // the camera moves in a frame. What a part reaches beyond its place it gives in its area.
  static constexpr float kCell = 8;
  static constexpr float kMargin = 12;

  // The one on `level`, made on the first call.
  static FarRest& Of(engine::SceneObject& level);
  // `part` (of `component`) stands at `at`, or reaches over all of `area`; it rests while no
  // cell it covers is near. It is awake when added.
  void Add(engine::Component& component, RestsWhenFar& part, engine::Vector2 at);
  void Add(engine::Component& component, RestsWhenFar& part, const engine::Rect& area);
  std::size_t restingCount() const { return resting; }

 protected:
  void Update() override;

 private:
  struct Member {
    engine::Ref<engine::Component> owner;
    RestsWhenFar* part = nullptr;
    int nearCells = 0;  // cells of its area within the woken range
  };
  struct CellRange {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; empty when x1 < x0
    bool Holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
  };
  static std::uint64_t Key(int x, int y);
  static int CellOf(float v);
  void Set(const std::vector<std::size_t>& cell, bool near);

  engine::Ref<engine::Camera> camera;
  std::vector<Member> members;
  // Each cell's members, by their place in `members`.
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells;
  CellRange awake;
  bool placed = false;  // the first Update has rested what lies outside
  std::size_t resting = 0;
};

}  // namespace game
