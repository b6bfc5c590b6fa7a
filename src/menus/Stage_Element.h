#pragma once
// One entry of the stage map: its title, lock, boss and regional mosquito kinds, and how far the
// player got in its four challenge modes. Tapping it plays the tutorial or prepares the stage.

#include <string>
#include <vector>

#include "engine/scene/Component.h"

class Image;
class Node;
class Rect_Transform;
class Text;

class Stage_Element : public Component {
 public:
  static constexpr int32_t MONSTER_ICON_COUNT = 6;
  static constexpr const char* TUTORIAL_ID = "Tutorial";

  Image* stage_BG = nullptr;
  Node* lock_obj = nullptr;
  Text* stage_id_txt = nullptr;
  Image* boss_icon = nullptr;
  std::vector<Image*> monster_icon;  // MONSTER_ICON_COUNT
  Rect_Transform* line_trans = nullptr;
  Rect_Transform* monster_trans = nullptr;
  Image* Double_Amount_img = nullptr;
  Image* Hp_img = nullptr;
  Image* Blind_img = nullptr;
  Image* One_Blood_img = nullptr;
  std::string stage_id;
  Node* boss_mark = nullptr;     // crowns the boss icon while it shows a real boss
  Node* tutorial_des = nullptr;  // what the tutorial entry teaches; shown on that entry only
  Node* next_mark = nullptr;     // flags an open stage that was never won: where the story goes on

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;

  void Init_Element(const std::string& id);
  void Refresh();
  void Refresh_Tutorial();
  // The regional kinds of the stage, at most one per region, shown in the monster row.
  void Set_Small_Monster();
  void Click();

  // The kinds Set_Small_Monster shows for a stage's kind list, in the order of the regions.
  static std::vector<std::string> Small_Monster_Kinds(const std::vector<std::string>& kinds);
};
