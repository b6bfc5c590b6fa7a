#pragma once
// One item card of the upgrade tab: name, frame, icon and level of a known item with its upgrade
// button, or the unknown look.

#include <string>

#include "engine/scene/Component.h"

class Button;
class Image;
class Node;
class Text;
class Upgrade_UI;

class Upgrade_Element : public Component {
 public:
  // Upgrades open with this stage; the tip names the stage before it, the one to win.
  static constexpr const char* UNLOCK_STAGE = "11";
  static constexpr const char* UNLOCK_STAGE_SHOWN = "10";

  Text* name_txt = nullptr;
  Image* rank_img = nullptr;
  Image* icon_img = nullptr;
  Text* level_txt = nullptr;
  Node* upgrade_btn = nullptr;
  Image* upgrade_glyph = nullptr;
  // The upgrade button's face and glyph, once upgrades are open and before.
  std::string open_sp, locked_sp, open_glyph_sp, locked_glyph_sp;
  std::string index;
  bool is_show = false;
  Upgrade_UI* up_mgr = nullptr;

  void Set_Skill(const std::string& id, Upgrade_UI* mgr);
  void Refresh();
  void Show_Unknow();
  void Do_Click();
  void Upgrade_Click();

  void Load_Fields(Layout_Reader& reader) override;
  void Awake() override;

 private:
  Button* card_btn = nullptr;
};
