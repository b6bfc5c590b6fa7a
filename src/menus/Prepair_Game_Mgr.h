#pragma once
// The battle preparation window: four equipment slots filled from the storage grid, the chosen
// challenge modes and their gold factor (story) or the kill record (endless), and the start button.

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Instance_Slot.h"
#include "windows/Menu_Manager.h"
#include "windows/Tile_Grid.h"

class Button;
class Image;
class Node;
class Skill_Element;
class Text;

class Prepair_Game_Mgr : public Menu_Manager, public Tile_Grid, public Instance_Slot<Prepair_Game_Mgr> {
 public:
  static constexpr int32_t SLOT_COUNT = 4;  // equipment slots 1 to 4; slot 0 is the bare hand

  Node* mode_group_obj = nullptr;
  Node* mode_lock_obj = nullptr;
  std::vector<Image*> mode_img_list;  // SLOT_COUNT
  Text* Mode_Count_txt = nullptr;
  Text* Victory_Reward_Factor_txt = nullptr;
  Node* equip_tip = nullptr;
  std::vector<Skill_Element*> equip_list;  // slots 1 to 4
  std::map<std::string, Skill_Element*> storage_list;
  Node* mode_select_obj = nullptr;
  Node* endless_des_obj = nullptr;
  Text* highscore_txt = nullptr;
  Node* mode_selected_obj = nullptr;
  Text* mode_select_tip_txt = nullptr;

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;
  void On_Destroy() override;

  void Do_Show() override;
  void Refresh_Storage();
  void Refresh_Stage_Info();
  void Refresh_Endless();
  void Open_Mode_Select_Pop();
  void Start_Game();

  // "×135%": the reward factor of a selection of challenge modes as shown to the player.
  static std::string Factor_Text(bool amount, bool hp, bool blind, bool blood);

 private:
  void Build_Tiles() override;
  Text* stage_title_txt = nullptr;  // which battle is being prepared
  Node* empty_tip = nullptr;        // says where items come from while the storage is empty
  Button* mode_btn = nullptr;
  Button* start_btn = nullptr;
  Button* close_btn = nullptr;
};
