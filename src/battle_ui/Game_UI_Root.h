#pragma once
// Root of the battle screen: everything the player sees of a battle (blood, kills and score, boss
// bar, shield, item buttons, buff icons, floating numbers, flashes, portrait, pause, banners and the
// battle's window menus). It holds no rules: it reads Game_Manager or is handed values. The floating
// numbers are Float_Text_Pool's and the pause panel is Pause_Panel's; the root passes calls on.

#include <cstdint>
#include <stack>
#include <string>
#include <vector>

#include "battle/Battle_View.h"
#include "battle_ui/Buff_Element.h"
#include "battle_ui/Float_Text_Pool.h"
#include "battle_ui/Pause_Panel.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Instance_Slot.h"
#include "windows/UI_Root.h"

class Animator;
class Camera;
class Image;
class Menu_Manager;
class Node;
class Potrait_Mgr;
class Rect_Transform;
class Reinforce_Mgr;
class Skill_Btn;
class Text;
class Tutorial_Mgr;
struct Sprite;
namespace Rule {
class Monster_Data;
class Skill_Data;
}  // namespace Rule

class Game_UI_Root : public UI_Root, public Battle_View, public Instance_Slot<Game_UI_Root> {
 public:
  // The HUD on screen; Battle_View::Ins() is the battle's side of it.
  using Instance_Slot<Game_UI_Root>::Ins;

  // Window menu indices of the battle.
  static constexpr int32_t MENU_AD_ON_START = 0;
  static constexpr int32_t MENU_VICTORY = 1;
  static constexpr int32_t MENU_FAILURE = 2;
  // How long the victory / failure banner shows before its window opens.
  static constexpr float STAGE_END_SECONDS = 2.0f;

  Tutorial_Mgr* tutorial_mgr = nullptr;
  Node* boss_hp_bar_obj = nullptr;
  Image* boss_potrait_img = nullptr;
  Text* boss_name_txt = nullptr;
  Image* boss_hp_img = nullptr;
  Image* ad_buff_img = nullptr;  // the pre-battle video bonus; hidden until granted
  std::string buff_prefab;       // template path of one buff icon
  Rect_Transform* buff_container = nullptr;
  Node* shield_obj = nullptr;
  Image* shield_icon = nullptr;
  Node* shield_bar_trans = nullptr;  // shaken when the shield is ready
  Image* shield_bar = nullptr;
  Image* shield_bar_sp = nullptr;  // frame, tinted with the icon while building
  Text* shield = nullptr;
  Image* blood_bar = nullptr;
  Text* blood = nullptr;
  Text* kill_count = nullptr;            // kills, score and (endless) wave
  std::vector<Skill_Btn*> btn_list;      // entry 0 is the bare hand and is never initialised
  Camera* cam = nullptr;                 // optional: the HUD is in canvas units when absent
  Rect_Transform* rect_trans = nullptr;  // Get_Click_Pos answers in its local space
  Animator* vacuum_ani = nullptr;
  Node* vacuum_effect_obj = nullptr;
  Animator* gas_bomb_ani = nullptr;
  Animator* screen_ani = nullptr;  // red and gold flashes
  Node* point_blocker = nullptr;   // swallows taps while a panel or window is open
  std::stack<Menu_Manager*> active_menus;
  std::vector<Menu_Manager*> window_menus;
  Reinforce_Mgr* reinforce_mgr = nullptr;
  Node* pause_obj = nullptr;  // the pause panel's nodes, handed to pause_panel
  Node* pause_btn = nullptr;
  Potrait_Mgr* potrait_mgr = nullptr;
  Animator* fight_end_effect_ani = nullptr;  // victory / failure banner
  Node* float_damage_container = nullptr;    // the floating numbers of all three kinds
  Float_Text_Pool normal_damage_pool{Float_Text_Pool::Kind::Normal_Damage};
  Float_Text_Pool poison_damage_pool{Float_Text_Pool::Kind::Poison_Damage};
  Float_Text_Pool miss_pool{Float_Text_Pool::Kind::Miss};
  int32_t show_score = 0;  // counts up towards kill_reward, never down

  void Load_Fields(Layout_Reader& reader) override;
  // Creation: registers, sizes the canvas, hides the blocker, the windows, shield and bonus icon.
  void Awake() override;
  // Music, tutorial overlay, pause button and kill label visibility.
  void Start() override;
  // Score count-up and every label and bar, also while paused.
  void Update() override;
  void On_Destroy() override;

  // ---- from the battle manager ----
  bool Has_Hud() const override { return true; }
  void Show_Menu(int32_t index);
  void Init_Skill_Btn() override;
  void Do_Step() override;
  void Set_Boss_Icon(const Rule::Monster_Data& md) override;
  void Reset_Shield(const Rule::Skill_Data& sd) override;
  void Shield_Build_End(const Rule::Skill_Data& shield_skill) override;
  void Shield_Break() override;
  void Do_Red_Screen() override;
  void Do_Gold_Screen() override;
  void Show_Miss_Text(const Vec2& pos, float scale) override;
  void Show_Normal_Damage_Text(const Vec2& pos, int32_t value, float scale) override;
  void Show_Posion_Damage_Text(const Vec2& pos, int32_t value, float scale) override;
  void Endless_Reinforce() override;
  // A 2 s banner, then the victory (failure) window.
  void Show_Victory_Stage() override;
  void Show_Failure_Stage() override;

  // ---- from items, panels and buttons ----
  // The pointer in rect_trans's local space: first touch, else the mouse.
  Vec2 Get_Click_Pos() override;
  // A new icon under buff_container; the item destroys it when its effect ends.
  Buff_Element* Get_Buff_Element() override;
  void Sleepy_End() override;
  void Sleepy_Start() override;
  void Set_Vacuum(bool is_active) override;
  void Vacuum_Swallow() override;
  void Active_Gas_Bomb() override;
  void Set_Ad_Buff(const Sprite* sp);
  void Close_Menu();
  void Show_Ad_On_Start() override;
  void Set_Point_Blocker(bool is_active);
  void Endless_Reinforce_End();
  void System_Menu();
  void Resume();
  void Exit();

  // ---- the pure parts of the per-frame refresh ----
  // One frame of the count-up: at least 1, a ninetieth of the gap otherwise.
  static int32_t Next_Show_Score(int32_t show_score, int32_t kill_reward);
  // The kill label: kills and score captions with their values, the wave first in endless mode.
  std::string Kill_Count_Text() const;
  // A share as a percent with a fixed number of decimals: (0.25, 1) -> "25.0%", (1.35, 0) -> "135%".
  static std::string Percent_Text(float value, int32_t decimals);

 private:
  void Show_Stage_End(bool is_victory);
  // Esc pauses, resumes or declines the pre-battle offer; 1-4 press the item buttons.
  void Read_Keys();
  Pause_Panel pause_panel;
  // What the kill label shows now (-1: nothing yet).
  int32_t shown_kills_ = -1;
  int32_t shown_score_ = -1;
  int32_t shown_wave_ = -1;
  std::string shown_language_;
};
