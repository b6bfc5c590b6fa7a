/*
 * Computes gym prices from the levels in the progress record, the reward factor of a stage's
 * modes, and plain distances and angles in degrees.
 */
#include "save/Math_Utils.h"

#include <cmath>

#include "engine/core/Saturating.h"
#include "save/Game_Data.h"

int32_t Math_Utils::Get_Gym_Str_Cost() { return Saturating::Mul(Game_Data::Ins().Strength_Lv, GYM_STR_PRICE_PER_LV); }

int32_t Math_Utils::Get_Gym_Con_Cost() {
  return Saturating::Mul(Game_Data::Ins().Constitution_Lv, GYM_CON_PRICE_PER_LV);
}

// Only the number of modes that are on matters, as each adds 0.1 more than the one before: 1.35,
// 1.8, 2.35 and 3.0 for one to four.
float Math_Utils::Get_Reward_Factor(bool Is_Double_Amount, bool Is_Double_Hp, bool Is_Blind, bool Is_One_Blood) {
  float factor = 1.0f;
  float step = 0.35f;
  for (const bool on : {Is_Double_Amount, Is_Double_Hp, Is_Blind, Is_One_Blood}) {
    if (!on) continue;
    factor += step;
    step += 0.1f;
  }
  return factor;
}

bool Math_Utils::Is_In_Range(const Vec2& p1, const Vec2& p2, float range) {
  return Get_Dis_SQR(p1, p2) <= range * range;
}

float Math_Utils::Get_Dis_SQR(const Vec2& v) { return v.Sqr_Length(); }

float Math_Utils::Get_Dis_SQR(const Vec2& p1, const Vec2& p2) { return (p1 - p2).Sqr_Length(); }

float Math_Utils::Get_Dis(const Vec2& v) { return v.Length(); }

float Math_Utils::Get_Dis(const Vec2& p1, const Vec2& p2) { return Vec2::Distance(p1, p2); }

// Degrees counter-clockwise from +y: (0, 1) gives 0, (1, 0) gives -90. Vectors shorter than
// EQUAL_DISTANCE have no usable direction and give 0.
float Math_Utils::Vector_To_Angle(const Vec2& v) {
  if (v.Length() < EQUAL_DISTANCE) return 0.0f;
  return -std::atan2(v.x, v.y) * 57.29578f;
}

float Math_Utils::Vector_To_Angle(const Vec2& start_pos, const Vec2& end_pos) {
  return Vector_To_Angle(start_pos - end_pos);
}
