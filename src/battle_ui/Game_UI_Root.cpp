/*
 * Draws the state of a battle and turns keys and button calls into actions on it. Update polls
 * Game_Manager each frame for the score, shield, blood and boss figures, while one-off events such
 * as flashes, damage numbers and banners arrive as calls. Load_Fields must fill the node
 * references before Awake wires the pools and the pause panel to them. The point blocker is shared
 * state: the pause panel, the window menus, the reinforcement choice and the stage end all switch
 * it, and Read_Keys consults it to decide whether a key may act. A battle ends through
 * Show_Stage_End, which shows a banner and opens the result window from a timer.
 */
#include "battle_ui/Game_UI_Root.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "battle/Game_Manager.h"
#include "battle_ui/Ad_On_Start.h"
#include "battle_ui/Potrait_Mgr.h"
#include "battle_ui/Reinforce_Mgr.h"
#include "battle_ui/Skill_Btn.h"
#include "battle_ui/Tutorial_Mgr.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Timer_Service.h"
#include "engine/anim/Tween.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Input.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Text.h"
#include "rules/Monster_Data.h"
#include "rules/Skill_Data.h"
#include "rules/Skill_Lv_Power.h"
#include "services/ads/House_Video_Player.h"
#include "services/assets/Audio_Manager.h"
#include "services/assets/Prefab_Manager.h"
#include "services/assets/Texture_Manager.h"
#include "windows/Menu_Manager.h"
#include "windows/Save_Alert.h"

REGISTER_COMPONENT(Game_UI_Root)

void Game_UI_Root::Load_Fields(Layout_Reader& reader) {
  UI_Root::Load_Fields(reader);
  reader.Ref("tutorial_mgr", tutorial_mgr);
  reader.Node_Ref("boss_hp_bar_obj", boss_hp_bar_obj);
  reader.Ref("boss_potrait_img", boss_potrait_img);
  reader.Ref("boss_name_txt", boss_name_txt);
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
  // The false marks the reference as optional; Get_Click_Pos checks cam before using it.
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
  // The panel reads its two buttons from this same layout entry.
  pause_panel.Load_Fields(reader);
}

void Game_UI_Root::Awake() {
  Claim_Instance();
  // Besides the HUD's own instance slot, the object is attached as the battle's view; On_Destroy
  // undoes both.
  Battle_View::Attach(this);
  Reset_Cavans_Size();
  // The three kinds share one container but keep separate pools, since each kind has its own
  // template.
  normal_damage_pool.Reset(float_damage_container);
  poison_damage_pool.Reset(float_damage_container);
  miss_pool.Reset(float_damage_container);
  active_menus = {};
  if (point_blocker) point_blocker->Set_Active(false);
  for (Menu_Manager* m : window_menus) m->node()->Set_Active(false);
  if (potrait_mgr) potrait_mgr->Init();
  if (shield_obj) shield_obj->Set_Active(false);
  if (ad_buff_img) ad_buff_img->node()->Set_Active(false);
  // The panel knows nothing of this class: it reaches the blocker and the failure banner only
  // through these two callbacks. Both capture this, so the panel must not outlive the root, which
  // holds as it is a member.
  pause_panel.Awake(
      pause_obj, pause_btn, [this](bool is_active) { Set_Point_Blocker(is_active); }, [this] { Show_Failure_Stage(); });
}

void Game_UI_Root::On_Destroy() {
  Release_Instance();
  Battle_View::Detach(this);
}

void Game_UI_Root::Show_Menu(int32_t index) {
  // The layout must list window_menus in the order of the MENU_ constants; an index past the end
  // throws from at().
  Push_Menu(*window_menus.at(index), active_menus, [this] { Set_Point_Blocker(true); });
}

void Game_UI_Root::Close_Menu() {
  Pop_Menu(active_menus, [this] { Set_Point_Blocker(false); });
}

void Game_UI_Root::Init_Skill_Btn() {
  // Slot 0 is skipped and a shorter list is allowed: with three entries only slots 1 and 2 are
  // initialised.
  for (size_t i = 1; i < btn_list.size() && i <= 4; ++i) btn_list[i]->Init();
}

void Game_UI_Root::Do_Step() { tutorial_mgr->Do_Step(); }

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
  // The state names read oddly: "Stop" is played when the vacuum is switched on, "Hide" when it is
  // switched off.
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
  // The node is switched on before Do_Show fills the choice; Endless_Reinforce_End takes both this
  // and the blocker back.
  reinforce_mgr->node()->Set_Active(true);
  reinforce_mgr->Do_Show();
}

void Game_UI_Root::Endless_Reinforce_End() {
  Set_Point_Blocker(false);
  reinforce_mgr->node()->Set_Active(false);
  Game_Manager* gm = Game_Manager::Ins();
  // Lets the battle go on, and with it the number keys, which Read_Keys ignores while this flag is
  // false. A reinforcement card calls this method after its refill.
  gm->is_game_start = true;
  if (Game_Manager::Is_Tutorial && gm->tutorial_step == Define::Tutorial_Step::Get_Item) gm->Tutorial_Go_Next();
}

void Game_UI_Root::System_Menu() { pause_panel.Open(); }

void Game_UI_Root::Resume() { pause_panel.Resume(); }

void Game_UI_Root::Exit() { pause_panel.Exit(); }

int32_t Game_UI_Root::Next_Show_Score(int32_t show_score, int32_t kill_reward) {
  if (show_score >= kill_reward) return show_score;
  // A gap of 900 adds 10. A gap of 50 divides to 0, so the minimum of 1 applies and the count
  // still arrives. The step is never larger than the gap, so it cannot overshoot.
  return show_score + std::max(1, (kill_reward - show_score) / 90);
}

void Game_UI_Root::Start() {
  if (Audio_Manager* audio = Audio_Manager::Ins())
    audio->play_bgm(Game_Manager::Is_Blind ? "BGM_Battle_Night" : "BGM_Battle");
  if (tutorial_mgr) tutorial_mgr->node()->Set_Active(Game_Manager::Is_Tutorial);
  pause_panel.Start();
  kill_count->node()->Set_Active(!Game_Manager::Is_Tutorial);
  show_score = 0;
  if (vacuum_effect_obj) vacuum_effect_obj->Set_Active(false);
}

void Game_UI_Root::Update() {
  const Game_Manager* gm = Game_Manager::Ins();
  // Without a battle manager there is nothing to show, and Read_Keys below relies on this check.
  if (!gm) return;
  show_score = Next_Show_Score(show_score, gm->kill_reward);
  // Made again only when a figure or the language changed: most frames show what the last one did.
  const int32_t wave = Game_Manager::Is_Endless ? gm->endless_stage_count : -1;
  // Outside endless mode wave stays at -1 and never triggers a rebuild. The first frame always
  // builds the label, because show_score is at least 0 while shown_score_ starts at -1.
  if (gm->kills_count != shown_kills_ || show_score != shown_score_ || wave != shown_wave_ ||
      Localization::Ins().language() != shown_language_) {
    shown_kills_ = gm->kills_count;
    shown_score_ = show_score;
    shown_wave_ = wave;
    shown_language_ = Localization::Ins().language();
    kill_count->Set_Text(Kill_Count_Text());
  }

  // The shield block is touched only once an item and its level figures exist. While building, the
  // bar shows the share of the build time that has passed: 2 left of 8 fills 0.75 and reads
  // "75.0%". Afterwards it shows the remaining strength.
  if (gm->shield_skill && gm->shield_power) {
    const Rule::Skill_Lv_Power& power = *gm->shield_power;
    if (gm->is_shield_building) {
      // An item without a build time is ready at once; never divide by it.
      const float f = power.Shield_Prepair_Time > 0 ? 1 - gm->shield_building_timer / power.Shield_Prepair_Time : 1;
      shield_bar->Set_Fill_Amount(f);
      shield->Set_Text(Localization::Ins().Get("UI_Shield_Building") + Percent_Text(f, 1));
    } else {
      // The casts avoid an integer division, which would show any partly worn shield as empty.
      shield_bar->Set_Fill_Amount(power.Shield > 0 ? static_cast<float>(gm->shield) / static_cast<float>(power.Shield)
                                                   : 0);
      shield->Set_Text(std::to_string(gm->shield) + "/" + std::to_string(power.Shield));
    }
  }

  // In the one-blood challenge the count itself is the fill: 1 is a full bar, 0 an empty one.
  if (Game_Manager::Is_One_Blood) blood_bar->Set_Fill_Amount(static_cast<float>(gm->blood));
  else
    blood_bar->Set_Fill_Amount(gm->blood_limit > 0 ? static_cast<float>(gm->blood) / static_cast<float>(gm->blood_limit)
                                                   : 0);
  blood->Set_Text(std::to_string(gm->blood));

  // A maximum of 0 means there is no boss to show, and the test also keeps the division below from
  // dividing by zero.
  if (gm->total_boss_max_hp > 0) {
    boss_hp_bar_obj->Set_Active(true);
    boss_hp_img->Set_Fill_Amount(gm->total_boss_hp / gm->total_boss_max_hp);
  } else {
    boss_hp_bar_obj->Set_Active(false);
  }

  Read_Keys();
}

void Game_UI_Root::Read_Keys() {
  // A video on screen swallows every tap, and the keys are its too: the battle waits under it.
  if (House_Video_Player::instance) return;
  // After the end the keys would act on a battle that is over; its window has its own buttons.
  const Game_Manager* gm = Game_Manager::Ins();
  // gm is not checked for null because Update returns before this call when there is no manager.
  if (gm->is_game_end) return;
  const Input& input = Input::Ins();
  // Save_Alert is asked only when Escape was really pressed, since the left side is tested first.
  // If it takes the key, none of the cases below run.
  if (input.Get_Key_Down(Key::Escape) && !Save_Alert::Take_Back_Key()) {
    // The panel is tested first because opening it raises the blocker, so the last case would
    // never let Escape close it. With the blocker up and no menu on the stack, as during the
    // reinforcement choice, Escape does nothing.
    if (pause_panel.Is_Open()) {
      Resume();
    } else if (!active_menus.empty()) {
      // Back out of the pre-battle offer the way its decline button does; the result windows leave
      // only through their own buttons, which save.
      if (auto* offer = dynamic_cast<Ad_On_Start*>(active_menus.top())) offer->Close();
    } else if (!point_blocker || !point_blocker->active_self()) {
      System_Menu();
    }
    // Escape uses up the frame, so an item key pressed with it is ignored.
    return;
  }
  // The keys stand for the item buttons, so they work only when a finger could press them.
  if (!gm->is_game_start || (point_blocker && point_blocker->active_self())) return;
  constexpr Key keys[] = {Key::Num_1, Key::Num_2, Key::Num_3, Key::Num_4};
  for (size_t i = 0; i < std::size(keys); ++i) {
    if (!input.Get_Key_Down(keys[i])) continue;
    // Key 1 presses btn_list[1], as entry 0 is not an item. Keys without a button, or whose button
    // is hidden, do nothing.
    const size_t slot = i + 1;
    if (slot < btn_list.size() && btn_list[slot]->node()->Active_In_Hierarchy()) btn_list[slot]->Click();
  }
}

void Game_UI_Root::Set_Boss_Icon(const Rule::Monster_Data& md) {
  if (Texture_Manager* tm = Texture_Manager::Ins()) boss_potrait_img->Set_Sprite(tm->Get_Mosquito_Icon(md.Icon_Key));
  boss_name_txt->Set_Text(Localization::Ins().Get(md.Name_Key));
}

void Game_UI_Root::Reset_Shield(const Rule::Skill_Data& sd) {
  // A new shield starts out unbuilt, so the portrait drops the one it wears. The icon and frame
  // stay half transparent until Shield_Build_End makes them opaque.
  potrait_mgr->Shield_Break();
  shield_obj->Set_Active(true);
  if (Texture_Manager* tm = Texture_Manager::Ins()) shield_icon->Set_Sprite(tm->Get_Skill_Icon(sd.UI_Key));
  shield_icon->color = Color(1, 1, 1, 0.5f);
  shield_bar_sp->color = Color(1, 1, 1, 0.5f);
}

void Game_UI_Root::Shield_Build_End(const Rule::Skill_Data& shield_skill) {
  shield_icon->color = Color::White();
  shield_bar_sp->color = Color::White();
  Tween::Shake_Scale(shield_bar_trans, 0.1f, 1, 1, 90, false);
  potrait_mgr->Shield_Start(shield_skill);
  if (Audio_Manager* audio = Audio_Manager::Ins()) audio->play_se("Shield_Equip");
}

void Game_UI_Root::Show_Miss_Text(const Vec2& pos, float scale) { miss_pool.Show(pos, "Miss", scale); }

void Game_UI_Root::Show_Normal_Damage_Text(const Vec2& pos, int32_t value, float scale) {
  normal_damage_pool.Show(pos, std::to_string(value), scale, Float_Text_Pool::Damage_Emphasis(value));
}

void Game_UI_Root::Show_Posion_Damage_Text(const Vec2& pos, int32_t value, float scale) {
  poison_damage_pool.Show(pos, std::to_string(value), scale, Float_Text_Pool::Damage_Emphasis(value));
}

void Game_UI_Root::Show_Victory_Stage() { Show_Stage_End(true); }

void Game_UI_Root::Show_Failure_Stage() { Show_Stage_End(false); }

Vec2 Game_UI_Root::Get_Click_Pos() {
  // The pointer is in canvas units; the camera turns it into the world point under the finger
  // (a shaking camera moves the field under it).
  Vec2 p = Input::Ins().pointer_position();
  // The order matters: first from canvas to world units, then from world into rect_trans's local
  // space.
  if (cam) p = cam->Canvas_To_World(p);
  return rect_trans->node()->Inverse_Transform_Point(p);
}

Buff_Element* Game_UI_Root::Get_Buff_Element() {
  std::unique_ptr<Node> copy = Prefab_Manager::Ins()->get_inited_obj(buff_prefab);
  // Callers must expect null, both here and when the template lacks the component.
  if (!copy) return nullptr;
  Node* n = buff_container->node()->Add_Child(std::move(copy));
  Buff_Element* element = n->Get_Component<Buff_Element>();
  if (!element) {
    Log::Error("Game_UI_Root: the buff icon template \"" + buff_prefab + "\" has no Buff_Element");
    // The copy is already in the tree, so it has to be removed again; element is null and is
    // returned as such.
    n->Destroy();
  }
  return element;
}

std::string Game_UI_Root::Kill_Count_Text() const {
  const Game_Manager* gm = Game_Manager::Ins();
  const Localization& loc = Localization::Ins();
  std::string text = loc.Get("UI_Kill_Count") + "\n" + std::to_string(gm ? gm->kills_count : 0) + "\n" +
                     loc.Get("UI_Kill_Score") + "\n" + std::to_string(show_score);
  if (Game_Manager::Is_Endless)
    text = loc.Get("UI_Endless_Wave") + "\n" + std::to_string(gm ? gm->endless_stage_count : 0) + "\n" + text;
  return text;
}

std::string Game_UI_Root::Percent_Text(float value, int32_t decimals) {
  char buffer[32];
  // The value is scaled by 100 and rounded to the given decimals; the buffer size cuts off
  // overlong output instead of overflowing.
  std::snprintf(buffer, sizeof buffer, "%.*f%%", static_cast<int>(decimals), static_cast<double>(value) * 100.0);
  return buffer;
}

void Game_UI_Root::Show_Stage_End(bool is_victory) {
  // Two bites in the frame that empties the blood both report the loss; one banner is enough.
  if (fight_end_effect_ani->node()->active_self()) return;
  // A lunge under way when the player paused can end the battle under the pause panel.
  pause_panel.Hide();
  // Raised after the pause panel is gone, because a battle that ended without a pause has no
  // blocker up yet.
  Set_Point_Blocker(true);
  fight_end_effect_ani->node()->Set_Active(true);
  // The state name comes from the language table, so every language must name a state this
  // animator has.
  fight_end_effect_ani->Play(Localization::Ins().Get(is_victory ? "Ani_Victory" : "Ani_Failure"));
  if (Audio_Manager* audio = Audio_Manager::Ins())
    audio->play_se(is_victory ? "Victory_SE" : Game_Manager::Is_One_Blood ? "Failure_SE_Baby" : "Failure_SE");
  Timer_Service::Ins().Call_After(
      STAGE_END_SECONDS,
      [this, is_victory] {
        fight_end_effect_ani->node()->Set_Active(false);
        // The results name the final score; the HUD behind them must not still be counting towards it.
        if (const Game_Manager* gm = Game_Manager::Ins()) show_score = std::max(show_score, gm->kill_reward);
        // Set directly so that the label is right when the window opens, without waiting for the
        // next Update.
        kill_count->Set_Text(Kill_Count_Text());
        Show_Menu(is_victory ? MENU_VICTORY : MENU_FAILURE);
        // Nothing the battle scheduled earlier may fire over the results; what the window itself
        // asked of the services (a video load) lives outside the battle's tree and stays.
        Timer_Service::Ins().Cancel_Under(node()->Root());
      },
      node());
}
