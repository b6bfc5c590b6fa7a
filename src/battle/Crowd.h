#pragma once
// Who stands within a radius of whom among a crowd of points on the field (squared planar distance at
// most radius²). The points are sorted into cells at least as wide as the radius, so finding the close
// pairs costs about what the close pairs cost, where comparing every pair grows with the square of the
// crowd; and the close pairs come in the order of a plain walk over every pair.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "engine/core/Vec2.h"

class Crowd {
 public:
  Crowd(const std::vector<Vec2>& points, float radius);

  // Calls visit(i, later) for every point i within the radius of itself, by ascending i, where later
  // holds every j > i within the radius of i by ascending j: together the pairs (i, i) and (i, j) come
  // in the order of a double walk over i and then j from i. later is only good during the call.
  template <class Visit>
  void For_Each_Later_Neighbours(Visit&& visit) const {
    const size_t n = x_.size();
    std::vector<uint8_t> marked((n + 63) / 64 * 64, 0);
    std::vector<int32_t> unseen(cell_start_.begin(), cell_start_.end() - (cell_start_.empty() ? 0 : 1));
    std::vector<int32_t> later(n);
    for (size_t i = 0; i < n; ++i) {
      if (!Close_To_Itself(i)) continue;
      Mark_Later_Neighbours(i, unseen, marked);
      size_t found = 0;
      // Sixty-four marks to a word: the walk over a word's neighbours ends in a mispredicted branch, so
      // few and long walks.
      for (size_t at = i / 64 * 64; at < marked.size(); at += 64) {
        uint64_t bits = 0;
        for (size_t eight = 0; eight < 64; eight += 8) bits |= Eight_Marks(&marked[at + eight]) << eight;
        for (; bits; bits &= bits - 1) later[found++] = static_cast<int32_t>(at + std::countr_zero(bits));
      }
      std::fill(marked.begin() + static_cast<std::ptrdiff_t>(i / 64 * 64), marked.end(), uint8_t{0});
      visit(i, std::span<const int32_t>(later.data(), found));
    }
  }
  // The most points within the radius of one of them, that one included; 0 for no points.
  int32_t Largest_Group() const;

 private:
  // False only for a point at no finite place, whose distance even to itself is no number.
  bool Close_To_Itself(size_t i) const {
    const float dx = x_[i] - x_[i], dy = y_[i] - y_[i];
    return dx * dx + dy * dy <= reach_;
  }
  // Sets marked[j] to 1 for every j > i within the radius of point i, to 0 for the other later points of
  // the cells around i: plain stores, where setting bits in shared words would wait on each other.
  // Points of cell c before unseen[c] are not above i; calls come by ascending i, so it only moves on.
  void Mark_Later_Neighbours(size_t i, std::vector<int32_t>& unseen, std::vector<uint8_t>& marked) const;
  // Eight marks of 0 or 1 as the low eight bits, the first mark lowest.
  static uint64_t Eight_Marks(const uint8_t* marks) {
    static_assert(std::endian::native == std::endian::little, "the marks are read as one little-endian word");
    uint64_t word;
    std::memcpy(&word, marks, sizeof word);
    return (word * 0x0102040810204080ULL) >> 56;
  }

  // The coordinates apart, by point index and by cell, so the distance tests read only what they need.
  std::vector<float> x_, y_;
  float reach_ = 0;  // radius²
  // The grid: each point's cell, and the points by cell (row after row, by index within a cell).
  int32_t columns_ = 0, rows_ = 0;
  std::vector<int32_t> cell_of_;
  std::vector<int32_t> cell_start_;  // the points of cell c are by_cell_[cell_start_[c], cell_start_[c + 1])
  std::vector<int32_t> by_cell_;
  std::vector<float> by_cell_x_, by_cell_y_;
};
