/*
 * Runs the window shown before a battle. Load_Fields fills the button pointers from the layout,
 * Awake binds them to the methods below, and Close leads on into the battle.
 */
#include "services/Ad_On_Start.h"

#include "battle/Game_Manager.h"
#include "battle_ui/Game_UI_Root.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/ui/Button.h"
#include "services/Ad_Manager.h"

REGISTER_COMPONENT(Ad_On_Start)

void Ad_On_Start::Load_Fields(Layout_Reader& reader) {
  reader.Ref("close_btn", close_btn);
  reader.Ref("skill_save_btn", skill_save_btn);
  reader.Ref("damage_btn", damage_btn);
  reader.Ref("cd_speed_btn", cd_speed_btn);
}

void Ad_On_Start::Awake() {
  // A button the layout did not supply stays null and is skipped.
  if (close_btn) close_btn->Add_Listener([this] { Close(); });
  if (skill_save_btn) skill_save_btn->Add_Listener([this] { Skill_Save_Up(); });
  if (damage_btn) damage_btn->Add_Listener([this] { Damage_Up(); });
  if (cd_speed_btn) cd_speed_btn->Add_Listener([this] { CD_Speed_Up(); });
}

bool Ad_On_Start::Can_Show() { return Ad_Manager::Ins()->Has_Ad_Ready(); }

void Ad_On_Start::Close() {
  // The window is closed first, so the battle does not start underneath it.
  Game_UI_Root::Ins()->Close_Menu();
  Game_Manager::Ins()->Game_Start();
}

void Ad_On_Start::Skill_Save_Up() {}
void Ad_On_Start::Damage_Up() {}
void Ad_On_Start::CD_Speed_Up() {}
