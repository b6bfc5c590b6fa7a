/*
 * Sets up a battle and drives it frame by frame. Start resets the state through new_game, which
 * empties the pools, builds the items and reads the stage, and then either starts the battle or
 * shows the offer. While is_game_start holds, Update runs the spawn timer and phase first, then
 * items, mosquitoes, the blind mode, the shield and last the effects. Pause and Pause_Resume work
 * by that flag alone, so timers counted inside Update stand still while it is false.
 */
#include "battle/Game_Manager.h"

#include <cmath>

#include "battle/Battle_View.h"
#include "battle/Blind_Eye.h"
#include "battle/Camera_Manager.h"
#include "battle/Effect.h"
#include "battle/Mosquito.h"
#include "battle/Skill.h"
#include "battle/Skill_Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/scene/Circle_Collider.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "rules/Skill_Data.h"
#include "rules/Stage_Data.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "services/ads/Ad_Manager.h"
#include "services/assets/Audio_Manager.h"

REGISTER_COMPONENT(Game_Manager)

void Game_Manager::Load_Fields(Layout_Reader& reader) {
  reader.Node_Ref("effect_trans", effect_trans);
  reader.Node_Ref("vacuum_trans", vacuum_trans);
  reader.Ref("blind_eye", blind_eye);
  reader.Ref("collider", collider);
}

void Game_Manager::Awake() { Claim_Instance(); }

void Game_Manager::On_Destroy() { Release_Instance(); }

void Game_Manager::Start() {
  new_game();
  Battle_View& view = Battle_View::Ins();
  // Without a HUD there is no offer to show, and nothing else would start the battle.
  if (Is_Endless || Is_Tutorial || !view.Has_Hud() || !Ad_Manager::Ins()->Has_Ad_Ready()) {
    Game_Start();
  } else {
    view.Show_Ad_On_Start();
  }
}

void Game_Manager::new_game() {
  is_game_end = false;
  tutorial_step = Define::Tutorial_Step::Mosquito_Create;
  Skill_Save_Factor = 0;
  Damage_Factor = 1;
  Skill_CD_Factor = 1;
  Attack_Factor = 1;
  init_pool();
  // Runs On_Begin of each item made. The factors reset above are ready by then; the fields written
  // below are set afterwards, so a value an item put into one of those during On_Begin would be
  // lost.
  init_skill();
  kill_reward = 0;
  if (Is_Endless) Start_Endless();
  Amount_factor = 1;
  Hp_factor = 1;
  game_phase = Define::Game_Phase::Normal;
  Create_Factor = 1;
  Speed_Factor = 1;
  Posion.clear();
  Tap_Factor = 1;
  Dispel_Buff_Count = 0;
  Awake_Buff_Count = 0;
  is_shield_building = false;
  shield = 0;
  shield_counter_damage = 0;
  shield_skill = nullptr;
  shield_power = nullptr;
  create_timer = 0;
  blood_limit = Saturating::Add(Define::PLAYER_BASIC_HP, Game_Data::Ins().Constitution_Lv);
  total_alive = 0;
  total_bite = 0;
  weight_create_list.clear();
  total_boss_hp = 0;
  total_boss_max_hp = 0;
  // The challenges change values reset above, so they must stay below the resets.
  if (Is_One_Blood) blood_limit = 1;
  if (Is_Double_Hp) Hp_factor *= 2;
  if (Is_Double_Amount) {
    Create_Factor = 0.5f;
    // Amount_factor raises the count of mosquitoes further down and also the speed at which Update
    // runs create_timer down.
    Amount_factor *= 2;
  }
  if (Camera_Manager* cm = Camera_Manager::Ins()) cm->Set_LightMask(Is_Blind);
  if (Is_Blind && blind_eye) blind_eye->Init();
  // Taken once the limit is final; set earlier, the one-blood challenge would start with more
  // blood than its limit of 1.
  blood = blood_limit;
  if (const Rule::Stage_Data* sd = Sys_Data::Ins().Stage.find(Stage_Index)) {
    // Rounded up to whole mosquitoes: an amount of 15 gives 15, or 30 with the doubled amount.
    create_count = static_cast<int32_t>(std::ceil(Amount_factor * static_cast<float>(sd->Monster_Amount)));
    Set_Create_Weight(sd->Monster_List);
  } else {
    create_count = 0;
    Log::Error("Game_Manager: no stage \"" + Stage_Index + "\" in the rules; the battle spawns nothing");
  }
  se_timer = 5;
}

// Fills skill_list with exactly EQUIP_COUNT entries whatever the length of the saved list:
// missing, empty and "NoUse" slots become nullptr, as do items that cannot be made. The index in
// the list therefore stays the slot number that Do_Skill is given. The buttons are set up last,
// when the list is complete.
void Game_Manager::init_skill() {
  std::vector<std::string> slots;
  if (Is_Tutorial) {
    slots = {"Hand", "NoUse", "NoUse", "NoUse", "NoUse"};
  } else {
    slots = Game_Data::Ins().Equip_List;
  }
  skill_list.clear();
  for (int32_t i = 0; i < Define::EQUIP_COUNT; ++i) {
    const std::string key = i < static_cast<int32_t>(slots.size()) ? slots[i] : "";
    skill_list.push_back(key.empty() || key == "NoUse" ? nullptr : Create_Skill(key, i));
  }
  Battle_View::Ins().Init_Skill_Btn();
}

Skill* Game_Manager::Create_Skill(const std::string& key, int32_t slot) {
  const Rule::Skill_Data* sd = Sys_Data::Ins().Skill.find(key);
  // The rule entry names the class and the registry makes it by that name; either step can fail,
  // and each failure gets its own log line below.
  std::unique_ptr<Skill> made = sd ? Skill_Registry::Ins().Make(sd->Class_Name) : nullptr;
  if (!sd) {
    Log::Error("Game_Manager: equipped item \"" + key + "\" is not in the rules; slot " + std::to_string(slot) +
               " stays empty");
    return nullptr;
  }
  if (!made) {
    Log::Error("Game_Manager: item \"" + key + "\" names the unknown class \"" + sd->Class_Name + "\"; slot " +
               std::to_string(slot) + " stays empty");
    return nullptr;
  }
  // The node takes ownership here; skill_list only borrows the pointer. The item is attached
  // before On_Begin, so it already belongs to the node when it begins.
  Skill* skill = static_cast<Skill*>(node()->Attach(std::move(made)));
  skill->On_Begin(*sd);
  return skill;
}

void Game_Manager::Game_Start() {
  is_game_start = true;
  if (Is_Tutorial) Battle_View::Ins().Do_Step();
}

void Game_Manager::Pause() {
  // Zeroed so that the first mosquito pass after resuming sees drinkers as new and turns the
  // warning on again.
  total_bite = 0;
  is_game_start = false;
  // In this tutorial step the sounds play on through the pause.
  if (Is_Tutorial && tutorial_step == Define::Tutorial_Step::Mosquito_Bite) return;
  if (Audio_Manager* audio = Audio_Manager::Ins()) {
    audio->set_mosquito_warming(false);
    audio->set_vacuum_se(false);
  }
}

void Game_Manager::Pause_Resume() { is_game_start = true; }

void Game_Manager::Do_Skill(int32_t id) {
  if (id < 0 || id >= static_cast<int32_t>(skill_list.size())) return;
  if (Skill* skill = skill_list[id]) skill->Do_Skill();
}

void Game_Manager::Reset_CD(float value) {
  for (Skill* skill : skill_list)
    if (skill) skill->Add_CD(value);
}

void Game_Manager::Skill_Awake() {
  // Uses the blind mode's reaction to a bite, placed at the origin since no mosquito caused it.
  if (Is_Blind && blind_eye) blind_eye->Be_Bite(Vec2(0, 0));
}

void Game_Manager::Tutorial_Go_Next() {
  // The order of the enum's values is the order of the tutorial.
  tutorial_step = static_cast<Define::Tutorial_Step>(static_cast<int32_t>(tutorial_step) + 1);
  Battle_View::Ins().Do_Step();
}

// ---- the loop ----

void Game_Manager::Update() {
  if (!is_game_start) return;
  const float dt = Time::delta_time();
  // The buzz comes faster with the root of the number alive: 4 mosquitoes run the timer at twice
  // the speed of one, 16 at four times. With none alive it stands still.
  se_timer += dt * std::sqrt(static_cast<float>(total_alive));
  if (se_timer > Define::MOSQUITO_SE_TIME) {
    se_timer = 0;
    if (Audio_Manager* audio = Audio_Manager::Ins()) audio->play_mosquito_sound();
  }
  // Both factors shorten the wait: a frame of 0.02 s at 1.5 and 2 takes 0.06 off the timer.
  create_timer -= dt * Attack_Factor * Amount_factor;
  if (create_timer <= 0 && !Update_Create_Timer()) return;
  Update_Phase();
  for (Skill* skill : skill_list)
    if (skill) skill->Do_Update();
  // Before the effects' turn, so that a following effect copies the place its mosquito reached in
  // this frame.
  Update_Mosquitoes();
  if (Is_Blind && blind_eye) blind_eye->Do_Update();
  Update_Shield_Building();
  // A copy of the slots: what an effect's turn adds waits for the next frame.
  const std::vector<int32_t> effects = live_effect_slots.Refresh(effect_list);
  for (const int32_t slot : effects)
    if (Effect* effect = effect_list[slot]) effect->Update_Position();
}

void Game_Manager::Update_Mosquitoes() {
  // Mosquitoes spawned during the pass (summons, copies) wait for the next frame.
  // A copy of the slots, which the turns may change; a slot emptied by an earlier turn is skipped.
  const std::vector<int32_t> slots = live_mosquito_slots.Refresh(mosquito_list);
  int32_t drinkers = 0;
  for (const int32_t slot : slots) {
    Mosquito* mo = mosquito_list[slot];
    if (!mo) continue;
    // Counted before the mosquito's own turn, so one that starts to drink in this pass is counted
    // in the next.
    if (mo->mosquito_state == Define::Mosquito_State::Drink) ++drinkers;
    mo->Do_Update();
  }
  // A bite that ended the battle paused it inside the pass, and Pause already silenced the warning.
  if (!is_game_start) return;
  Audio_Manager* audio = Audio_Manager::Ins();
  // The warning is switched only when drinking starts or stops: with 0, 2, 3 and 0 drinkers in
  // successive passes it goes on at the second, is left alone at the third and goes off at the
  // fourth.
  if (audio && drinkers > 0 && total_bite <= 0) audio->set_mosquito_warming(true);
  if (audio && drinkers <= 0 && total_bite > 0) audio->set_mosquito_warming(false);
  total_bite = drinkers;
}
