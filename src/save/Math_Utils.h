#pragma once
// Small shared formulas: gym prices, the challenge reward factor, distances and angles.

#include <cstdint>

#include "engine/core/Vec2.h"

class Math_Utils {
 public:
  Math_Utils() = delete;

  // Gold price of the next strength / constitution level: the level times these.
  static constexpr int32_t GYM_STR_PRICE_PER_LV = 3000;
  static constexpr int32_t GYM_CON_PRICE_PER_LV = 5000;
  // The gym's last levels: the highest whose price still fits a purse. The gym sells none above them.
  static constexpr int32_t GYM_MAX_STR_LV = INT32_MAX / GYM_STR_PRICE_PER_LV;
  static constexpr int32_t GYM_MAX_CON_LV = INT32_MAX / GYM_CON_PRICE_PER_LV;
  static int32_t Get_Gym_Str_Cost();
  static int32_t Get_Gym_Con_Cost();
  // Gold factor of the challenge modes that are on: 1, 1.35, 1.8, 2.35 or 3 by how many.
  static float Get_Reward_Factor(bool Is_Double_Amount, bool Is_Double_Hp, bool Is_Blind, bool Is_One_Blood);

  static bool Is_In_Range(const Vec2& p1, const Vec2& p2, float range);
  static float Get_Dis_SQR(const Vec2& v);
  static float Get_Dis_SQR(const Vec2& p1, const Vec2& p2);
  static float Get_Dis(const Vec2& v);
  static float Get_Dis(const Vec2& p1, const Vec2& p2);
  // Degrees about the screen normal that turn "up" onto the vector; 0 for the zero vector.
  static float Vector_To_Angle(const Vec2& v);
  // The angle of start_pos - end_pos; 0 when the points are equal.
  static float Vector_To_Angle(const Vec2& start_pos, const Vec2& end_pos);

 private:
  // Vectors closer than this count as equal.
  static constexpr float EQUAL_DISTANCE = 0.00001f;
};
