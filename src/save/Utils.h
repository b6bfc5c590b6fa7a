#pragma once
// Shared helpers: weighted random draws of item keys, the store and chest draws, colours, percent
// texts, random signs, swaps.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "rules/Ordered_Map.h"
#include "save/Store_Item.h"

class Utils {
 public:
  Utils() = delete;

  // `count` item keys drawn with replacement from `weight`, walked in its order. With `is_unlock`
  // false only items the player has unlocked take part. Every key must be an item of the progress
  // record; a key that is not ends the draw with an empty result (logged).
  static std::vector<std::string> Get_Random_By_Weight(const Ordered_Map<float>& weight, int32_t count, bool is_unlock);
  // A fresh store: STORE_TYPE_COUNT offers drawn by the shop weights over every item, locked or
  // not, each with 10, 15, 20, 25 or 30 packs. A drawn key that is no item of the rules ends the
  // draw with an empty store (logged).
  static std::vector<Store_Item> Refresh_Store();
  // CHEST_TYPE_COUNT chest prizes of one package each, drawn by `weight` over every item.
  static std::vector<Store_Item> Get_Chest(const Ordered_Map<float>& weight);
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
