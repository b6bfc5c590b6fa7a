#pragma once
// Who stands within a radius of whom among a crowd of points on the field (squared planar distance at
// most radius²). The points are sorted into cells at least as wide as the radius, so finding the close
// pairs costs about what the close pairs cost, where comparing every pair grows with the square of the
// crowd; and the close pairs come in the order of a plain walk over every pair.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Vec2.h"

class Crowd {
 public:
  Crowd(const std::vector<Vec2>& points, float radius);

  // Calls visit(i, j) for every point i and every j ≥ i within the radius of i (j = i included), in
  // the order of a double walk over i and then j from i: by ascending i, then ascending j.
  template <class Visit>
  void For_Each_Close_Pair(Visit&& visit) const {
    std::vector<uint64_t> later((points_.size() + 63) / 64);
    std::vector<int32_t> unseen(cell_start_.begin(), cell_start_.end() - (cell_start_.empty() ? 0 : 1));
    for (size_t i = 0; i < points_.size(); ++i) {
      if (!Close_To_Itself(i)) continue;
      visit(i, i);
      Mark_Later_Neighbours(i, unseen, later);
      for (size_t word = i / 64; word < later.size(); ++word) {
        for (uint64_t bits = later[word]; bits; bits &= bits - 1) visit(i, word * 64 + std::countr_zero(bits));
        later[word] = 0;
      }
    }
  }
  // The most points within the radius of one of them, that one included; 0 for no points.
  int32_t Largest_Group() const;

 private:
  // False only for a point at no finite place, whose distance even to itself is no number.
  bool Close_To_Itself(size_t i) const {
    const float dx = points_[i].x - points_[i].x, dy = points_[i].y - points_[i].y;
    return dx * dx + dy * dy <= reach_;
  }
  // Sets the bit of every j > i within the radius of point i. unseen[c] is where the points of cell c
  // above the last i asked for begin; calls come by ascending i, so it only moves on.
  void Mark_Later_Neighbours(size_t i, std::vector<int32_t>& unseen, std::vector<uint64_t>& later) const;

  std::vector<Vec2> points_;
  float reach_ = 0;  // radius²
  // The grid: each point's cell, and the points by cell (row after row, by index within a cell).
  int32_t columns_ = 0, rows_ = 0;
  std::vector<int32_t> cell_of_;
  std::vector<int32_t> cell_start_;  // the points of cell c are by_cell_[cell_start_[c], cell_start_[c + 1])
  std::vector<int32_t> by_cell_;
  std::vector<Vec2> by_cell_points_;
};
