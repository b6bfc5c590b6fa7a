#pragma once
// The game's fixed numbers, resource paths, storage keys, colour tables, shared enumerations and
// callback types. Only the two screen rectangles change, when a screen root is sized.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"

class Define {
 public:
  Define() = delete;

  // ---- resource paths and storage keys ----
  static inline const std::string CSV_PATH = "Csv/";
  static inline const std::string SAVE_NAME = "Save";
  static inline const std::string CONFIGURE_NAME = "Option";
  static inline const std::string COLLECTION_PATH = "Prefabs/Collection/";

  // ---- canvas and stages ----
  static constexpr int32_t SCREEN_WIDTH = 640;
  static constexpr int32_t SCREEN_HEIGHT = 1136;
  static constexpr int32_t TIPS_COUNT = 16;
  static constexpr int32_t MIN_STAGE_ID = 1;
  static constexpr int32_t MAX_STAGE_ID = 45;
  static constexpr int32_t ENDLESS_UNLOCK = 30;

  // ---- audio ----
  static constexpr float BGM_FADE_OUT_TIME = 2.0f;
  static constexpr float BGM_SWITCH_DELAY = 1.0f;
  static constexpr float MOSQUITO_WARMING_FADE_OUT_TIME = 0.5f;

  // ---- battle ----
  static constexpr int32_t MAX_BATTLE_COUNT = 25;
  static constexpr int32_t MAX_BITE_COUNT = 6;
  static constexpr int32_t MAX_SKILL_LEVEL = 10;
  static constexpr int32_t KILL_REWARD_FACTOR = 10;
  static constexpr float VACUUM_DRAG_SPEED = 1000.0f;
  static constexpr float VACUUM_MAX_SPEED_FACTOR = 3.0f;
  static constexpr float VACUUM_DRAG_DIS_SPEED = 50.0f;
  static constexpr int32_t EQUIP_COUNT = 5;
  static constexpr int32_t ENDLESS_ITEM_LIMIT = 30;

  // ---- factory and shop ----
  static constexpr int32_t FACTORY_LINE_UPGRADE_COST = 100;
  static constexpr int32_t FACTORY_LINE_UPGRADE_FACTOR = 10;
  static constexpr int32_t FACTORY_LINE_LIMIT = 6;
  static constexpr int32_t FACTORY_STORAGE_UPGRADE_BASIC = 500;
  static constexpr int32_t FACTORY_STORAGE_UPGRADE_FACTOR = 2;
  static constexpr int32_t FACTORY_STORAGE_BASE = 20;
  static constexpr int32_t FACTORY_STORAGE_UPGRADE = 5;
  static constexpr int32_t STORE_TYPE_COUNT = 6;
  static constexpr int32_t CHEST_TYPE_COUNT = 10;
  static constexpr int32_t LINE_SPEED_UP_COST = 600;

  // ---- sign-in ----
  static constexpr int32_t SIGN_IN_DAYS = 7;  // rewards claimed one a day; the save counts the claimed ones

  // ---- mosquitoes and the sleeper ----
  static constexpr float REST_TIME = 2.0f;
  static constexpr float MOSQUITO_ROTATE_SPEED = 60.0f;
  static constexpr float ACCELERATE_FACTOR = 7.5f;
  static constexpr float FURY_INCREASE = 30.0f;
  static constexpr float FURY_DECREASE = 15.0f;
  static constexpr float HIT_SPEED_UP_TIME = 0.5f;
  static constexpr float SUMMON_INVINCIBLE_TIME = 0.3f;
  static constexpr float MOSQUITO_MAD_FACTOR = 1.5f;
  static constexpr int32_t PLAYER_BASIC_HP = 9;
  static constexpr float POTRAIT_1_HP = 1.0f;
  static constexpr float POTRAIT_2_HP = 0.6f;
  static constexpr float POTRAIT_3_HP = 0.3f;
  static constexpr int32_t BASIC_STRENGTH_DAMAGE = 8;
  static constexpr int32_t STRENGTH_DAMAGE_PER_LV = 2;
  static constexpr float POISON_EFFECT_TIME = 0.35f;
  static constexpr float POISON_EFFECT_DIS = 30.0f;
  static constexpr float BITE_AWAKE_TIME = 3.0f;
  static constexpr int32_t MOSQUITO_SE_TIME = 10;

  // ---- screen rectangles: empty until a screen root is sized ----
  static inline Rect SAVE_AREA{};
  static inline Rect CREATE_AREA{};

  // ---- tables ----
  // Row = achievement row (0..4 by Achieve_Type, 5 = item upgrades), column = level 0..4.
  static constexpr std::array<std::array<int32_t, 5>, 6> ACHIEVE_COUNT = {{
      {100, 600, 3000, 15000, 50000},
      {50, 300, 1500, 7500, 25000},
      {30, 150, 750, 3000, 10000},
      {10, 50, 200, 500, 1000},
      {5, 15, 30, 60, 100},
      {2, 4, 6, 8, 9},
  }};
  static constexpr std::array<int32_t, 5> ACHIEVE_REWARD = {100, 250, 500, 750, 1000};
  // 0 normal damage, 1 poison damage, 2 the "Miss" text.
  static constexpr std::array<Color, 3> FLOAT_DAMAGE = {Color::From_255(255, 107, 120), Color::From_255(152, 135, 166),
                                                        Color::From_255(122, 176, 183)};
  // 0 the player can pay, 1 not enough gold.
  static constexpr std::array<Color, 2> BUTTON_COLOR = {Color::From_255(43, 33, 64), Color::From_255(163, 18, 42)};
  // By fury: index = min(4, ceil(fury / 20)).
  static constexpr std::array<Color, 5> FURY_COLOR = {Color::From_255(255, 255, 255), Color::From_255(238, 255, 158),
                                                      Color::From_255(255, 202, 86), Color::From_255(255, 133, 87),
                                                      Color::From_255(255, 0, 0)};
  // Rich-text tags: 0 always-hit, 1 break-armour, 2 poison, 3 boosted values, 4 boosted storage.
  static inline const std::array<std::string, 5> TEXT_COLOR = {"<color=#c18d6e>", "<color=#a59762>", "<color=#846d98>",
                                                               "<color=#8a3f44>", "<color=#2f7a3a>"};
  static inline const std::string COLOR_END = "</color>";
  static inline const std::array<std::string, 4> Endless_Stage = {"1001", "2001", "3001", "4001"};

  // ---- enumerations (stored by number) ----
  enum class Game_Phase : int32_t { Normal = 0, Boss = 1, Rest = 2 };
  enum class Mosquito_State : int32_t { Come = 0, Leave = 1, Hung = 2, Drink = 3, Bite = 4, Fury = 5, Dodge = 6 };
  enum class Skill_Target_Type : int32_t { Tap = 0, Point = 1, Area = 2, All = 3, Swallow = 4, Player = 5 };
  enum class Achieve_Type : int32_t { Stage = 0, Kill_Type = 1, Produce = 2, Upgrade_Skill = 3, Special = 4 };
  enum class Tutorial_Step : int32_t {
    Mosquito_Create = 0,
    Mosquito_Bite = 1,
    Lose_Blood = 2,
    Tap_Kill = 3,
    Show_Item = 4,
    Get_Item = 5,
    Item_Kill = 6,
    Item_CD = 7,
    Target_Show = 8,
    Tutorail_End = 9
  };
  enum class Mosquito_Ability : int32_t { NoUse = 0, Random_Summon = 1, Spore = 2 };
  // Keys of the icon and sound collections; their numbers come with the collections' asset data.
  enum class Icon_Type : int32_t {};
  enum class SE_Type : int32_t {};

  // Member names of the enumerations that rule records hold, index = value. The rule tables
  // write these enumerations by name.
  template <class E>
  static std::span<const std::string_view> Member_Names();

  // ---- callbacks ----
  using CallBack = std::function<void()>;
  // Is_Success: the video was watched to the end.
  using Ad_CallBack = std::function<void(bool)>;

 private:
  static constexpr std::array<std::string_view, 6> SKILL_TARGET_TYPE_NAMES = {"Tap", "Point",   "Area",
                                                                              "All", "Swallow", "Player"};
  static constexpr std::array<std::string_view, 3> MOSQUITO_ABILITY_NAMES = {"NoUse", "Random_Summon", "Spore"};
};

template <>
inline std::span<const std::string_view> Define::Member_Names<Define::Skill_Target_Type>() {
  return SKILL_TARGET_TYPE_NAMES;
}
template <>
inline std::span<const std::string_view> Define::Member_Names<Define::Mosquito_Ability>() {
  return MOSQUITO_ABILITY_NAMES;
}
