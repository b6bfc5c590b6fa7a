#pragma once
// The factory window: three tabs (the six production lines, item upgrades, the item stock), its own
// pop-up stack (item details, upgrade, production choice), the speed-up clock and the flying item.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Instance_Slot.h"
#include "meta/Pop_Stack_Window.h"
#include "rules/Skill_Data.h"

class Button;
class Factory_UI;
class Node;
class Shop_Pop;
class Storage_UI;
class Upgrade_UI;

class Factory_Mgr : public Pop_Stack_Window, public Instance_Slot<Factory_Mgr> {
 public:
  // Entries of pop_list.
  static constexpr int32_t PACKAGE_POP = 1;
  static constexpr int32_t UPGRADE_POP = 2;
  static constexpr int32_t PRODUCE_SELECT_POP = 3;
  static constexpr float GOLD_CLOCK_SECONDS = 1.5f;
  static constexpr float AD_CLOCK_SECONDS = 3.0f;
  static constexpr float FLY_SECONDS = 0.5f;

  Factory_UI* factory_ui = nullptr;
  Upgrade_UI* upgrade_ui = nullptr;
  Storage_UI* storage_ui = nullptr;
  std::vector<Node*> switch_tags;  // 0 factory, 1 upgrade, 2 storage
  Node* package_trans = nullptr;
  Node* point_blocker = nullptr;
  std::string item_prefab;  // the flying item's template
  Node* item_container = nullptr;
  Node* clock_obj = nullptr;
  Node* hour_pointer = nullptr;
  Node* minute_pointer = nullptr;
  std::vector<Node*> red_dot_list;

  void Do_Show() override;
  // Leaving the window (Esc) closes its pop-ups, so the next visit starts clean.
  void Do_Close() override;
  void Click_Factory();
  void Click_Upgrade();
  void Click_Storage();
  void close_all();

  void Open_Package(const std::string& id, int32_t m_type, int32_t show_count,
                    const std::vector<Rule::Skill_Data>& s_list);
  void Open_Upgrade(const std::string& id);
  void Open_Produce_Select(int32_t id);
  void Close_Upgrade_Pop();

  void Speed_Up_Line();
  void Speed_Up_Factory();
  void Get_Item(const std::string& item_key, Node* from_trans, int32_t count);

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;
  void Update() override;
  void On_Destroy() override;

 private:
  void Spin_Clock(float hour_to, float minute_to, float seconds);

  std::vector<Button*> tab_btns;  // factory, upgrade, storage
  Button* close_btn = nullptr;
  Button* cover_btn = nullptr;
};
