#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/level/level_map.h"

namespace level_tools {

// How far a point of a level is from its goal along the free cells of the map (walking round
// walls, not through them), in world units. Progress towards the goal of a level that winds back
// and forth shows here where the plain distance or x would mislead a search.
class GoalDistanceField {
 public:
  // The field of `map` as `mode` ("easy" or "hard") builds its tiles; empty without a Goal.
  static std::optional<GoalDistanceField> Build(const game::LevelMap& map, const std::string& mode);

  double operator()(engine::Vector2 position) const;

 private:
  double CellDistance(int column, int row) const;

  int width = 0;
  int height = 0;
  engine::Vector2 goal;
  std::vector<double> distance;  // by game row (0 at the bottom) then column; < 0 unreached
};

}  // namespace level_tools
