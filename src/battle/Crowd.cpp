#include "battle/Crowd.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
struct Cell {
  int32_t row = 0, column = 0;
  bool operator<(const Cell& o) const { return row != o.row ? row < o.row : column < o.column; }
};

// Cells a little wider than the radius, so that rounding in the division can never put two neighbours
// more than one cell apart.
constexpr float CELL_MARGIN = 1.001f;
// Far enough out for any field, and keeps the conversion to a cell number defined.
constexpr float CELL_LIMIT = 1e8f;

int32_t Cell_Of(float v, float cell) {
  return static_cast<int32_t>(std::floor(std::clamp(v / cell, -CELL_LIMIT, CELL_LIMIT)));
}
}  // namespace

Crowd::Crowd(const std::vector<Vec2>& points, float radius) {
  const size_t n = points.size();
  const float reach = radius * radius;
  const float cell = std::max(std::fabs(radius), 1.0f) * CELL_MARGIN;

  // The points by cell, row after row; within a row the three cells around a column are contiguous.
  std::vector<Cell> cells(n);
  for (size_t i = 0; i < n; ++i) cells[i] = {Cell_Of(points[i].y, cell), Cell_Of(points[i].x, cell)};
  std::vector<int32_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&cells](int32_t a, int32_t b) {
    return cells[a] < cells[b] || (!(cells[b] < cells[a]) && a < b);
  });
  std::vector<Cell> sorted_cells(n);
  std::vector<Vec2> sorted_points(n);
  for (size_t k = 0; k < n; ++k) {
    sorted_cells[k] = cells[order[k]];
    sorted_points[k] = points[order[k]];
  }

  // Calls visit(j) for every other point j within the radius of point i.
  const auto for_each_neighbour = [&](size_t i, auto&& visit) {
    const Vec2 p = points[i];
    const Cell c = cells[i];
    for (int32_t row = c.row - 1; row <= c.row + 1; ++row) {
      const auto from = std::lower_bound(sorted_cells.begin(), sorted_cells.end(), Cell{row, c.column - 1});
      const auto to = std::upper_bound(from, sorted_cells.end(), Cell{row, c.column + 1});
      for (auto k = static_cast<size_t>(from - sorted_cells.begin()); k < static_cast<size_t>(to - sorted_cells.begin());
           ++k) {
        const float dx = p.x - sorted_points[k].x, dy = p.y - sorted_points[k].y;
        if (dx * dx + dy * dy <= reach && static_cast<size_t>(order[k]) != i) visit(order[k]);
      }
    }
  };

  offsets_.assign(n + 1, 0);
  for (size_t i = 0; i < n; ++i) for_each_neighbour(i, [this](int32_t j) { ++offsets_[j + 1]; });
  for (size_t i = 0; i < n; ++i) offsets_[i + 1] += offsets_[i];
  neighbours_.resize(offsets_[n]);
  // Handing each point to its neighbours in ascending order leaves every list sorted.
  std::vector<int32_t> filled(offsets_.begin(), offsets_.end() - 1);
  for (size_t i = 0; i < n; ++i)
    for_each_neighbour(i, [&](int32_t j) { neighbours_[filled[j]++] = static_cast<int32_t>(i); });
}

int32_t Crowd::Largest_Group() const {
  int32_t best = 0;
  for (size_t i = 0; i < Size(); ++i) best = std::max(best, static_cast<int32_t>(Neighbours(i).size()) + 1);
  return best;
}
