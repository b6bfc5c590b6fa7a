#pragma once
// Who stands within a radius of whom among a crowd of points on the field (squared planar distance at
// most radius²). The points are sorted into cells as wide as the radius, so finding the neighbours
// costs about the number of close pairs, where comparing every pair grows with the square of the crowd.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Vec2.h"

class Crowd {
 public:
  Crowd(const std::vector<Vec2>& points, float radius);

  size_t Size() const { return offsets_.size() - 1; }
  // The other points within the radius of point i, by ascending index.
  std::span<const int32_t> Neighbours(size_t i) const {
    return {neighbours_.data() + offsets_[i], neighbours_.data() + offsets_[i + 1]};
  }
  // The most points within the radius of one of them, that one included; 0 for no points.
  int32_t Largest_Group() const;

 private:
  std::vector<int32_t> offsets_;     // Neighbours(i) is neighbours_[offsets_[i], offsets_[i + 1])
  std::vector<int32_t> neighbours_;
};
