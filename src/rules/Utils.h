#pragma once
// Shared helpers: weighted random draws of item keys, colours, percent texts, random signs, swaps.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "rules/Ordered_Map.h"

class Utils {
 public:
  Utils() = delete;

  // `count` item keys drawn with replacement from `weight`, walked in its order. With `is_unlock`
  // false only items the player has unlocked take part. Every key must be an item of the progress
  // record; a key that is not ends the draw with an empty result (logged).
  static std::vector<std::string> Get_Random_By_Weight(const Ordered_Map<float>& weight, int32_t count,
                                                       bool is_unlock);
  static Color Set_Color(int32_t r, int32_t g, int32_t b);
  // 0.35 -> "35%": value x 100 in up to 7 significant digits, no trailing zeros.
  static std::string Convert_float_To_Percent(float value);
  static int32_t Get_Random_Sign();

  template <class T>
  static void Swap(T& a, T& b) {
    std::swap(a, b);
  }
  template <class T>
  static void Swap_List_Element(std::vector<T>& the_list, size_t index_a, size_t index_b) {
    std::swap(the_list[index_a], the_list[index_b]);
  }
};
