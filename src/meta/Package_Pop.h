#pragma once
// The item detail pop-up: an item's name, level, stock (or a chest prize's amount), what it does and
// the numbers of its level; from the storage and upgrade lists it pages through the list and leads to
// the upgrade pop-up.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "meta/Shop_Pop.h"
#include "rules/Skill_Data.h"

class Button;
class Image;
class Node;
class Text;

class Package_Pop : public Shop_Pop {
 public:
  // menu_type_id: where the pop-up was opened from.
  static constexpr int32_t STORAGE = 0;
  static constexpr int32_t UPGRADE = 1;
  static constexpr int32_t CHEST = 2;
  // The stage whose normal mode opens item upgrades.
  static constexpr const char* UPGRADE_STAGE = "11";

  Image* rank_img = nullptr;
  Image* icon_img = nullptr;
  Text* name_txt = nullptr;
  Text* lv_txt = nullptr;
  Text* count_txt = nullptr;
  Text* title_txt = nullptr;
  Text* value_txt = nullptr;
  Text* des_1_txt = nullptr;
  Text* des_2_txt = nullptr;
  Node* btn_obj = nullptr;
  Node* left_obj = nullptr;
  Node* right_obj = nullptr;
  std::string index;
  int32_t show_count = -1;
  bool is_init = false;
  Node* ability_trans = nullptr;
  Node* des_trans = nullptr;
  Vec2 ability_pos;  // both from the frame's top edge
  Vec2 des_pos;
  std::vector<Rule::Skill_Data> sk_list;
  int32_t menu_type_id = 0;

  using Shop_Pop::Do_Show;
  void Do_Show() override;
  void Do_Show(const std::string& id, int32_t m_type, int32_t sc, const std::vector<Rule::Skill_Data>& list) override;
  void Refresh();
  void Init();
  static std::string Get_Damage_Type_String(const Rule::Skill_Data& sd);
  // The stat labels and values of an item at a level, one line each, without the final line breaks.
  static void Build_Stats(const Rule::Skill_Data& sd, int32_t level, std::string& titles, std::string& values);
  void Turn_Left();
  void Turn_Right();
  void Do_Update();
  void Close();

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;

 private:
  void Turn(int32_t step);
  bool Qualifies(const Rule::Skill_Data& sd) const;
  // The frame's top edge in its own space.
  float Top();

  Button* close_btn = nullptr;
  float button_room = 0;   // the layout's height kept for the upgrade button
  float frame_height = 0;  // the layout's height without any text or the button
};
