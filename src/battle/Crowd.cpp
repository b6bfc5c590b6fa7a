#include "battle/Crowd.h"

#include <algorithm>
#include <cmath>

namespace {
// Cells a little wider than the radius, so that rounding in the division never puts two neighbours
// more than one cell apart.
constexpr float CELL_MARGIN = 1.001f;
// A spread-out crowd with a small radius gets wider cells (still correct) rather than a huge grid.
constexpr size_t CELLS_PER_POINT = 4;

// The cell of a point `at` cells from the lowest one; what is no number goes to the first.
int32_t Cell_Index(float at, int32_t count) {
  if (!(at >= 0)) return 0;
  return at < static_cast<float>(count) ? std::min(static_cast<int32_t>(at), count - 1) : count - 1;
}
}  // namespace

Crowd::Crowd(const std::vector<Vec2>& points, float radius) : points_(points), reach_(radius * radius) {
  const size_t n = points_.size();
  if (n == 0) return;
  float min_x = points_[0].x, max_x = min_x, min_y = points_[0].y, max_y = min_y;
  for (const Vec2& p : points_) {
    min_x = std::min(min_x, p.x);
    max_x = std::max(max_x, p.x);
    min_y = std::min(min_y, p.y);
    max_y = std::max(max_y, p.y);
  }
  float cell = std::max(std::fabs(radius), 1.0f) * CELL_MARGIN;
  // A point at no finite place is close to nothing, not even itself (its distances are not numbers), and
  // spreads the grid over no finite span: then one cell holds everything.
  const bool finite_span = std::isfinite(max_x - min_x) && std::isfinite(max_y - min_y) && std::isfinite(cell);
  const double limit = static_cast<double>(CELLS_PER_POINT * n + 16);
  while (finite_span && (std::floor((max_x - min_x) / cell) + 1.0) * (std::floor((max_y - min_y) / cell) + 1.0) > limit)
    cell *= 2;
  columns_ = finite_span ? static_cast<int32_t>(std::floor((max_x - min_x) / cell)) + 1 : 1;
  rows_ = finite_span ? static_cast<int32_t>(std::floor((max_y - min_y) / cell)) + 1 : 1;

  cell_of_.resize(n);
  cell_start_.assign(static_cast<size_t>(columns_) * rows_ + 1, 0);
  for (size_t i = 0; i < n; ++i) {
    const int32_t column = Cell_Index((points_[i].x - min_x) / cell, columns_);
    const int32_t row = Cell_Index((points_[i].y - min_y) / cell, rows_);
    cell_of_[i] = row * columns_ + column;
    ++cell_start_[cell_of_[i] + 1];
  }
  for (size_t c = 1; c < cell_start_.size(); ++c) cell_start_[c] += cell_start_[c - 1];
  // Filled by ascending index, so each cell's points stay in index order.
  by_cell_.resize(n);
  by_cell_points_.resize(n);
  std::vector<int32_t> filled(cell_start_.begin(), cell_start_.end() - 1);
  for (size_t i = 0; i < n; ++i) {
    const int32_t at = filled[cell_of_[i]]++;
    by_cell_[at] = static_cast<int32_t>(i);
    by_cell_points_[at] = points_[i];
  }
}

void Crowd::Mark_Later_Neighbours(size_t i, std::vector<int32_t>& unseen, std::vector<uint64_t>& later) const {
  const Vec2 p = points_[i];
  const int32_t row = cell_of_[i] / columns_, column = cell_of_[i] % columns_;
  for (int32_t r = std::max(row - 1, 0); r <= std::min(row + 1, rows_ - 1); ++r) {
    for (int32_t c = std::max(column - 1, 0); c <= std::min(column + 1, columns_ - 1); ++c) {
      const int32_t cell = r * columns_ + c;
      const int32_t end = cell_start_[cell + 1];
      int32_t k = unseen[cell];
      while (k < end && by_cell_[k] <= static_cast<int32_t>(i)) ++k;
      unseen[cell] = k;
      for (; k < end; ++k) {
        const float dx = p.x - by_cell_points_[k].x, dy = p.y - by_cell_points_[k].y;
        const uint64_t close = dx * dx + dy * dy <= reach_ ? 1 : 0;
        later[by_cell_[k] / 64] |= close << (by_cell_[k] % 64);
      }
    }
  }
}

int32_t Crowd::Largest_Group() const {
  std::vector<int32_t> around(points_.size(), 0);
  For_Each_Close_Pair([&around](size_t i, size_t j) {
    ++around[i];
    if (j != i) ++around[j];
  });
  return around.empty() ? 0 : *std::max_element(around.begin(), around.end());
}
