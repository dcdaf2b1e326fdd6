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

// A part of the level whose only work is how it looks: it can stop that work while it lies far
// from the camera and, woken, show what it would be showing by now.
class RestsWhenFar {
 public:
  virtual void RestFar() = 0;
  virtual void WakeNear() = 0;

 protected:
  ~RestsWhenFar() = default;
};

// On the level's root: wakes the parts within a margin around the camera's view and rests the
// others, so the cost of a frame follows what the camera can reach, not the level's length. Only
// looks rest here: what moves, collides or draws a random number keeps running everywhere, as
// the run of the character must not hang on where the camera is.
class FarRest : public engine::Component {
 public:
  // The grid the parts are sorted into, and how far past the view a part is woken: more than
  // the camera moves in a frame, and more than a part reaches from its place.
  static constexpr float kCell = 8;
  static constexpr float kMargin = 12;

  // The one on `level`, made on the first call.
  static FarRest& Of(engine::SceneObject& level);
  // `part` (of `component`) stands at `at`; it is awake when added.
  void Add(engine::Component& component, RestsWhenFar& part, engine::Vector2 at);
  std::size_t restingCount() const { return resting; }

 protected:
  void Update() override;

 private:
  struct Member {
    engine::Ref<engine::Component> owner;
    RestsWhenFar* part = nullptr;
  };
  struct CellRange {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; empty when x1 < x0
    bool Holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
  };
  static std::uint64_t Key(int x, int y);
  static int CellOf(float v);
  void Set(std::vector<Member>& members, bool awake);

  engine::Ref<engine::Camera> camera;
  std::unordered_map<std::uint64_t, std::vector<Member>> cells;
  CellRange awake;
  bool placed = false;  // the first Update has rested what lies outside
  std::size_t resting = 0;
};

}  // namespace game
