#pragma once
// The chest pop-up: the item chest opens with ten prizes drawn by weight, the gold chest spins a wheel
// of twelve gold prizes; the confirmation grants them once and closes.

#include <array>
#include <cstdint>
#include <vector>

#include "meta/Shop_Pop.h"
#include "save/Store_Item.h"

class Animator;
class Button;
class Image;
class Node;
class Text;

class Chest_Pop : public Shop_Pop {
 public:
  static constexpr int32_t SECTORS = 12;
  static constexpr float SECTOR_DEGREES = 30.0f;
  static constexpr float ROLL_SECONDS = 6.0f;
  static constexpr float ROLL_PAUSE_SECONDS = 2.0f;
  static constexpr float PRIZE_POP_SECONDS = 0.3f;
  static constexpr float PRIZE_POP_SCALE = 1.3f;
  // Gold by wheel sector; sector k sits under the pointer when the wheel stands at k x 30 degrees.
  static constexpr std::array<int32_t, SECTORS> GOLD_REWARDS = {1000,  3000, 5000, 2000, 1000,  3000,
                                                                10000, 2000, 1000, 3000, 15000, 2000};

  Animator* Effect_Ani = nullptr;
  Node* gold_roll_obj = nullptr;
  Node* roll_board = nullptr;
  std::vector<Text*> sector_txts;  // the gold of each sector, written on the wheel
  Text* gold_txt = nullptr;
  std::vector<Node*> go_list;
  std::vector<Image*> Rank_list;
  std::vector<Image*> Icon_list;
  std::vector<Text*> Amount_list;
  Node* title_obj = nullptr;
  Node* gold_obj = nullptr;
  Animator* ani = nullptr;
  Node* btn_obj = nullptr;
  std::vector<Store_Item> gift;
  bool is_get_item = false;
  int32_t gold_id = 0;
  std::vector<int32_t> gold_reward_list{GOLD_REWARDS.begin(), GOLD_REWARDS.end()};

  using Shop_Pop::Do_Show;
  void Do_Show(bool is_item) override;
  // A hidden pop-up stops its wheel, so nothing of this opening reaches a later one.
  void Do_Hide() override;
  void Chest_Effect_End();
  void Roll_End();
  void Coin_Effect_End();
  void Get_Coin();
  void Show_Info(int32_t id);

  // Items one prize of the slot gives.
  int32_t Prize_Amount(int32_t id) const;

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;

 private:
  Button* confirm_btn = nullptr;
  bool granted = false;     // the prizes of this opening are handed over
  uint64_t roll_timer = 0;  // the pause after the wheel stops
};
