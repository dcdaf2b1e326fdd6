#include "tools/level_solver/goal_distance_field.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace level_tools {
namespace {

bool LayerPlays(game::LayerMode layer, const std::string& mode) {
  if (layer == game::LayerMode::OnlyHard) return mode == "hard";
  if (layer == game::LayerMode::OnlyEasy) return mode != "hard";
  return true;
}

// Cells that stop the character: any tile of a layer that plays in this mode. Trapdoors open
// under the character, so they do not count as walls here.
std::vector<bool> SolidCells(const game::LevelMap& map, const std::string& mode) {
  std::vector<bool> solid(static_cast<std::size_t>(map.width) * map.height, false);
  for (const game::TileLayer& layer : map.tileLayers) {
    if (layer.trapdoor || !LayerPlays(layer.mode, mode)) continue;
    for (int row = 0; row < layer.height && row < map.height; ++row) {
      for (int column = 0; column < layer.width && column < map.width; ++column) {
        if (layer.At(column, row).gid == 0) continue;
        solid[static_cast<std::size_t>(layer.GameRow(row)) * map.width + column] = true;
      }
    }
  }
  return solid;
}

}  // namespace

std::optional<GoalDistanceField> GoalDistanceField::Build(const game::LevelMap& map,
                                                          const std::string& mode) {
  const game::MapObject* goalObject = map.FindObject("Goal");
  if (!goalObject || map.width <= 0 || map.height <= 0) return std::nullopt;
  GoalDistanceField field;
  field.width = map.width;
  field.height = map.height;
  field.goal = goalObject->Center();
  const std::vector<bool> solid = SolidCells(map, mode);
  field.distance.assign(solid.size(), -1);
  const int startColumn = std::clamp(int(std::floor(field.goal.x)), 0, map.width - 1);
  const int startRow = std::clamp(int(std::floor(field.goal.y)), 0, map.height - 1);
  std::deque<std::pair<int, int>> open{{startColumn, startRow}};
  field.distance[std::size_t(startRow) * map.width + startColumn] = 0;
  while (!open.empty()) {
    const auto [column, row] = open.front();
    open.pop_front();
    const double next = field.distance[std::size_t(row) * map.width + column] + 1;
    for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const int c = column + dc, r = row + dr;
      if (c < 0 || r < 0 || c >= map.width || r >= map.height) continue;
      const std::size_t index = std::size_t(r) * map.width + c;
      if (solid[index] || field.distance[index] >= 0) continue;
      field.distance[index] = next;
      open.emplace_back(c, r);
    }
  }
  return field;
}

double GoalDistanceField::CellDistance(int column, int row) const {
  if (column < 0 || row < 0 || column >= width || row >= height) return -1;
  return distance[std::size_t(row) * width + column];
}

double GoalDistanceField::operator()(engine::Vector2 position) const {
  // The nearest reached cells around the point, plus the way to their centres, so that the
  // value changes smoothly as the character crosses a cell.
  const int column = int(std::floor(position.x));
  const int row = int(std::floor(position.y));
  double best = -1;
  for (int dr = -1; dr <= 1; ++dr) {
    for (int dc = -1; dc <= 1; ++dc) {
      const double cell = CellDistance(column + dc, row + dr);
      if (cell < 0) continue;
      const double dx = position.x - (column + dc + 0.5), dy = position.y - (row + dr + 0.5);
      const double value = cell + std::sqrt(dx * dx + dy * dy);
      if (best < 0 || value < best) best = value;
    }
  }
  if (best >= 0) return best;
  // Outside the map or walled in: far, and farther the further from the goal.
  const double dx = position.x - goal.x, dy = position.y - goal.y;
  return width + height + std::sqrt(dx * dx + dy * dy);
}

}  // namespace level_tools
