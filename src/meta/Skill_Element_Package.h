#pragma once
// An item tile of a storage view outside the battle preparation: shown only while the item is in
// stock, with its count; a tap opens the item's details with the view's items for browsing.

#include <string>

#include "meta/Skill_Element.h"

class Storage_UI;

class Skill_Element_Package : public Skill_Element {
 public:
  bool is_active = false;  // the item is in stock
  Storage_UI* st_mgr = nullptr;

  using Skill_Element::Set_Skill;
  void Set_Skill(const std::string& id, Storage_UI* mgr);
  void Refresh() override;
  void Click() override;
};
