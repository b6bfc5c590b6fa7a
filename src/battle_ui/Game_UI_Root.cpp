#include "battle_ui/Game_UI_Root.h"

#include <algorithm>

#include "battle/Game_Manager.h"
#include "battle_ui/Buff_Element.h"
#include "battle_ui/Potrait_Mgr.h"
#include "battle_ui/Reinforce_Mgr.h"
#include "battle_ui/Skill_Btn.h"
#include "battle_ui/Tutorial_Mgr.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Text.h"
#include "menus/Menu_Manager.h"
#include "rules/Monster_Data.h"
#include "rules/Skill_Data.h"

REGISTER_COMPONENT(Game_UI_Root)

void Game_UI_Root::Load_Fields(Layout_Reader& reader) {
  UI_Root::Load_Fields(reader);
  reader.Ref("tutorial_mgr", tutorial_mgr);
  reader.Node_Ref("boss_hp_bar_obj", boss_hp_bar_obj);
  reader.Ref("boss_potrait_img", boss_potrait_img);
  reader.Ref("boss_hp_img", boss_hp_img);
  reader.Ref("ad_buff_img", ad_buff_img);
  buff_prefab = reader.String("buff_prefab");
  reader.Ref("buff_container", buff_container);
  reader.Node_Ref("shield_obj", shield_obj);
  reader.Ref("shield_icon", shield_icon);
  reader.Node_Ref("shield_bar_trans", shield_bar_trans);
  reader.Ref("shield_bar", shield_bar);
  reader.Ref("shield_bar_sp", shield_bar_sp);
  reader.Ref("shield", shield);
  reader.Ref("blood_bar", blood_bar);
  reader.Ref("blood", blood);
  reader.Ref("kill_count", kill_count);
  reader.Ref_List("btn_list", btn_list);
  reader.Ref("cam", cam, false);
  reader.Ref("rect_trans", rect_trans);
  reader.Ref("vacuum_ani", vacuum_ani);
  reader.Node_Ref("vacuum_effect_obj", vacuum_effect_obj);
  reader.Ref("gas_bomb_ani", gas_bomb_ani);
  reader.Ref("screen_ani", screen_ani);
  reader.Node_Ref("point_blocker", point_blocker);
  reader.Ref_List("window_menus", window_menus);
  reader.Ref("reinforce_mgr", reinforce_mgr);
  reader.Node_Ref("pause_obj", pause_obj);
  reader.Node_Ref("pause_btn", pause_btn);
  reader.Ref("potrait_mgr", potrait_mgr);
  reader.Ref("fight_end_effect_ani", fight_end_effect_ani);
  reader.Node_Ref("float_damage_container", float_damage_container);
  reader.Ref("resume_btn", resume_btn);
  reader.Ref("exit_btn", exit_btn);
}

void Game_UI_Root::Awake() {
  instance = this;
  Reset_Cavans_Size();
  normal_damage_pool = {};
  poison_damage_pool = {};
  miss_pool = {};
  active_menus = {};
  if (point_blocker) point_blocker->Set_Active(false);
  for (Menu_Manager* m : window_menus) m->node()->Set_Active(false);
  if (potrait_mgr) potrait_mgr->Init();
  if (shield_obj) shield_obj->Set_Active(false);
  if (ad_buff_img) ad_buff_img->node()->Set_Active(false);
  if (pause_btn)
    if (Button* b = pause_btn->Get_Component<Button>()) b->Add_Listener([this] { System_Menu(); });
  if (resume_btn) resume_btn->Add_Listener([this] { Resume(); });
  if (exit_btn) exit_btn->Add_Listener([this] { Exit(); });
}

void Game_UI_Root::On_Destroy() {
  if (instance == this) instance = nullptr;
}

void Game_UI_Root::Show_Menu(int32_t index) {
  Push_Menu(*window_menus.at(index), active_menus, [this] { Set_Point_Blocker(true); });
}

void Game_UI_Root::Close_Menu() {
  Pop_Menu(active_menus, [this] { Set_Point_Blocker(false); });
}

void Game_UI_Root::Init_Skill_Btn() {
  for (size_t i = 1; i < btn_list.size() && i <= 4; ++i) btn_list[i]->Init();
}

void Game_UI_Root::Shield_Break() {
  shield_obj->Set_Active(false);
  potrait_mgr->Shield_Break();
}

void Game_UI_Root::Do_Red_Screen() {
  screen_ani->Play("Red_Screen");
  potrait_mgr->Be_Bite();
}

void Game_UI_Root::Do_Gold_Screen() { screen_ani->Play("Gold_Screen"); }

void Game_UI_Root::Sleepy_End() { potrait_mgr->Sleepy_End(); }

void Game_UI_Root::Sleepy_Start() { potrait_mgr->Sleepy_Start(); }

void Game_UI_Root::Set_Vacuum(bool is_active) {
  vacuum_ani->Play(is_active ? "Stop" : "Hide");
  vacuum_effect_obj->Set_Active(is_active);
}

void Game_UI_Root::Vacuum_Swallow() { vacuum_ani->Play("Swallow"); }

void Game_UI_Root::Active_Gas_Bomb() { gas_bomb_ani->Play("Gas_Bomb"); }

void Game_UI_Root::Set_Ad_Buff(const Sprite* sp) {
  ad_buff_img->node()->Set_Active(true);
  ad_buff_img->Set_Sprite(sp);
}

void Game_UI_Root::Show_Ad_On_Start() { Show_Menu(MENU_AD_ON_START); }

void Game_UI_Root::Set_Point_Blocker(bool is_active) {
  if (point_blocker) point_blocker->Set_Active(is_active);
}

void Game_UI_Root::Endless_Reinforce() {
  Set_Point_Blocker(true);
  reinforce_mgr->node()->Set_Active(true);
  reinforce_mgr->Do_Show();
}

void Game_UI_Root::Endless_Reinforce_End() {
  Set_Point_Blocker(false);
  reinforce_mgr->node()->Set_Active(false);
  Game_Manager* gm = Game_Manager::Ins();
  gm->is_game_start = true;
  if (Game_Manager::Is_Tutorial && gm->tutorial_step == Define::Tutorial_Step::Get_Item) gm->Tutorial_Go_Next();
}

void Game_UI_Root::System_Menu() {
  Game_Manager* gm = Game_Manager::Ins();
  if (gm->is_game_end || Game_Manager::Is_Tutorial) return;
  gm->Pause();
  Set_Point_Blocker(true);
  pause_obj->Set_Active(true);
}

void Game_UI_Root::Resume() {
  Set_Point_Blocker(false);
  pause_obj->Set_Active(false);
  Game_Manager::Ins()->is_game_start = true;
}

void Game_UI_Root::Exit() {
  pause_obj->Set_Active(false);
  Show_Failure_Stage();
}

int32_t Game_UI_Root::Next_Show_Score(int32_t show_score, int32_t kill_reward) {
  if (show_score >= kill_reward) return show_score;
  return show_score + std::max(1, (kill_reward - show_score) / 90);
}

void Game_UI_Root::Start() {}
void Game_UI_Root::Update() {}
void Game_UI_Root::Set_Boss_Icon(const Rule::Monster_Data& md) {}
void Game_UI_Root::Reset_Shield(const Rule::Skill_Data& sd) {}
void Game_UI_Root::Shield_Build_End(const Rule::Skill_Data& shield_skill) {}
void Game_UI_Root::Show_Miss_Text(const Vec2& pos, float scale) {}
void Game_UI_Root::Show_Normal_Damage_Text(const Vec2& pos, int32_t value, float scale) {}
void Game_UI_Root::Show_Posion_Damage_Text(const Vec2& pos, int32_t value, float scale) {}
void Game_UI_Root::Show_Victory_Stage() {}
void Game_UI_Root::Show_Failure_Stage() {}
Vec2 Game_UI_Root::Get_Click_Pos() { return Vec2(); }
Buff_Element* Game_UI_Root::Get_Buff_Element() { return nullptr; }
std::string Game_UI_Root::Kill_Count_Text() const { return std::string(); }
Text* Game_UI_Root::Take_Float_Text(std::stack<Text*>& pool, const char* template_path) { return nullptr; }
void Game_UI_Root::Show_Stage_End(bool is_victory) {}
