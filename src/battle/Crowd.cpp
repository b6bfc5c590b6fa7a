#include "battle/Crowd.h"

#include <algorithm>
#include <cmath>

namespace {
// Cells a little wider than the radius, so that rounding in the division never puts two neighbours
// more than one cell apart.
constexpr float CELL_MARGIN = 1.001f;
// A spread-out crowd with a small radius gets wider cells (still correct) rather than a huge grid.
constexpr size_t CELLS_PER_POINT = 4;
// A point's later neighbours are sought among all later points once the cells around it hold at least
// this share of them: a test in vector lanes costs a few times less than one picked out of a cell.
constexpr size_t LINEAR_SHARE = 4;

// The cell of a point `at` cells from the lowest one; what is no number goes to the first.
int32_t Cell_Index(float at, int32_t count) {
  if (!(at >= 0)) return 0;
  return at < static_cast<float>(count) ? std::min(static_cast<int32_t>(at), count - 1) : count - 1;
}
}  // namespace

Crowd::Crowd(const std::vector<Vec2>& points, float radius) : reach_(radius * radius) {
  const size_t n = points.size();
  if (n == 0) return;
  x_.resize(n);
  y_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    x_[i] = points[i].x;
    y_[i] = points[i].y;
  }
  float min_x = points[0].x, max_x = min_x, min_y = points[0].y, max_y = min_y;
  for (const Vec2& p : points) {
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
    const int32_t column = Cell_Index((x_[i] - min_x) / cell, columns_);
    const int32_t row = Cell_Index((y_[i] - min_y) / cell, rows_);
    cell_of_[i] = row * columns_ + column;
    ++cell_start_[cell_of_[i] + 1];
  }
  for (size_t c = 1; c < cell_start_.size(); ++c) cell_start_[c] += cell_start_[c - 1];
  // Filled by ascending index, so each cell's points stay in index order.
  by_cell_.resize(n);
  by_cell_x_.resize(n);
  by_cell_y_.resize(n);
  std::vector<int32_t> filled(cell_start_.begin(), cell_start_.end() - 1);
  for (size_t i = 0; i < n; ++i) {
    const int32_t at = filled[cell_of_[i]]++;
    by_cell_[at] = static_cast<int32_t>(i);
    by_cell_x_[at] = x_[i];
    by_cell_y_[at] = y_[i];
  }
}

void Crowd::Mark_Later_Neighbours(size_t i, std::vector<int32_t>& unseen, std::vector<uint8_t>& marked) const {
  // Held apart from the members: a byte store may alias anything, so the loops would read them again.
  const float px = x_[i], py = y_[i], reach = reach_;
  uint8_t* marks = marked.data();
  const int32_t row = cell_of_[i] / columns_, column = cell_of_[i] % columns_;
  const int32_t top = std::max(row - 1, 0), bottom = std::min(row + 1, rows_ - 1);
  const int32_t left = std::max(column - 1, 0), right = std::min(column + 1, columns_ - 1);
  // At most this many later points in the cells around i: unseen moves on only when the cells are walked.
  size_t in_reach = 0;
  for (int32_t r = top; r <= bottom; ++r) {
    for (int32_t cell = r * columns_ + left; cell <= r * columns_ + right; ++cell)
      in_reach += static_cast<size_t>(cell_start_[cell + 1] - unseen[cell]);
  }
  const size_t n = x_.size();
  if (LINEAR_SHARE * in_reach >= n - i - 1) {
    // The cells around i hold a good share of what comes after it (a crowd a few radii wide): testing
    // every later point in index order runs in vector lanes and costs less than picking them out of the
    // cells one by one.
    const float *xs = x_.data(), *ys = y_.data();
    for (size_t j = i + 1; j < n; ++j) {
      const float dx = px - xs[j], dy = py - ys[j];
      marks[j] = dx * dx + dy * dy <= reach ? 1 : 0;
    }
    return;
  }
  const float *xs = by_cell_x_.data(), *ys = by_cell_y_.data();
  const int32_t* index = by_cell_.data();
  for (int32_t r = top; r <= bottom; ++r) {
    for (int32_t c = left; c <= right; ++c) {
      const int32_t cell = r * columns_ + c;
      const int32_t end = cell_start_[cell + 1];
      int32_t k = unseen[cell];
      while (k < end && index[k] <= static_cast<int32_t>(i)) ++k;
      unseen[cell] = k;
      for (; k < end; ++k) {
        const float dx = px - xs[k], dy = py - ys[k];
        marks[index[k]] = dx * dx + dy * dy <= reach ? 1 : 0;
      }
    }
  }
}

int32_t Crowd::Largest_Group() const {
  // Only counts: each close pair once, in any order, with no bit set to merge the cells by index.
  std::vector<int32_t> around(x_.size(), 0);
  for (int32_t cell = 0; cell < columns_ * rows_; ++cell) {
    const int32_t row = cell / columns_, column = cell % columns_;
    for (int32_t k = cell_start_[cell]; k < cell_start_[cell + 1]; ++k) {
      const float px = by_cell_x_[k], py = by_cell_y_[k];
      int32_t near = 0;
      // The rest of its own cell, then the cells after it in the grid's order: left-below is behind.
      const auto count_in = [&](int32_t from, int32_t to) {
        for (int32_t q = from; q < to; ++q) {
          const float dx = px - by_cell_x_[q], dy = py - by_cell_y_[q];
          const int32_t close = dx * dx + dy * dy <= reach_ ? 1 : 0;
          near += close;
          around[q] += close;
        }
      };
      const float sx = px - px, sy = py - py;
      near += sx * sx + sy * sy <= reach_ ? 1 : 0;
      count_in(k + 1, cell_start_[cell + 1]);
      if (column + 1 < columns_) count_in(cell_start_[cell + 1], cell_start_[cell + 2]);
      if (row + 1 < rows_) {
        const int32_t below = cell + columns_;
        count_in(cell_start_[below - (column > 0 ? 1 : 0)], cell_start_[below + (column + 1 < columns_ ? 2 : 1)]);
      }
      around[k] += near;
    }
  }
  return around.empty() ? 0 : *std::max_element(around.begin(), around.end());
}
