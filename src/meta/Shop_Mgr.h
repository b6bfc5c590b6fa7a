#pragma once
// The shop window: the store and chest tabs, the chest tab's red dots, and the pop-up stack shared by
// the purchase, chest and item detail pop-ups.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Instance_Slot.h"
#include "meta/Pop_Stack_Window.h"
#include "rules/Skill_Data.h"

class Button;
class Chest_UI;
class Node;
class Shop_Pop;
class Store_UI;

class Shop_Mgr : public Pop_Stack_Window, public Instance_Slot<Shop_Mgr> {
 public:
  // Entries of pop_list.
  static constexpr int32_t BUY_ITEM_POP = 0;
  static constexpr int32_t CHEST_POP = 1;
  static constexpr int32_t PACKAGE_POP = 2;

  Store_UI* store_ui = nullptr;
  Chest_UI* chest_ui = nullptr;
  std::vector<Node*> switch_tags;  // 0 store, 1 chests
  std::vector<Node*> chest_red_dot;

  // The free chest of the current half of the day is still to be taken (needs the network clock).
  static bool Has_Free_Chest();

  void Do_Show() override;
  // Leaving the window closes its pop-ups; an opened chest hands over its prizes first.
  void Do_Close() override;
  // The back key over an opened chest hands over its prizes, as the chest's own button does.
  bool Close_Top_Pop() override;
  void Click_Store();
  void Click_Chest();
  void close_all();

  void Buy_Item(int32_t id);
  void Open_Chest(bool is_ad);
  void Open_Package(const std::string& id, int32_t m_type, int32_t show_count,
                    const std::vector<Rule::Skill_Data>& s_list);

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;
  void Update() override;
  void On_Destroy() override;

 protected:
  void Reshow_Top() override;

 private:
  std::vector<Button*> tab_btns;  // store, chests
  Button* close_btn = nullptr;
  Button* cover_btn = nullptr;
};
