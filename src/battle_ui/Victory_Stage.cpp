/*
 * Turns a won battle into gold and unlocks, then shows them. Do_Show works straight on Game_Data:
 * it checks for a first clear, opens stages and modes through Unlock_Stage, credits the gold and
 * starts the count-up that Update prints. The amounts are final before the animation begins, so
 * closing early loses nothing. The save itself is written when Do_Close calls Leave.
 */
#include "battle_ui/Victory_Stage.h"

#include <cmath>
#include <string>

#include "battle/Game_Manager.h"
#include "battle_ui/Game_UI_Root.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Text.h"
#include "rules/Define.h"
#include "rules/Insert_Value_Utils.h"
#include "rules/Skill_Data.h"
#include "rules/Stage_Data.h"
#include "rules/Sys_Data.h"
#include "save/Game_Data.h"
#include "save/Math_Utils.h"
#include "services/ads/Ad_Manager.h"
#include "services/assets/Texture_Manager.h"

REGISTER_COMPONENT(Victory_Stage)

void Victory_Stage::Load_Fields(Layout_Reader& reader) {
  Stage_Result::Load_Fields(reader);
  reader.Node_Ref("unlock_obj", unlock_obj);
  reader.Ref("unlock_rank", unlock_rank);
  reader.Ref("unlock_icon", unlock_icon);
  reader.Ref("unlock_info", unlock_info);
  reader.Ref("raw_gold_txt", raw_gold_txt);
  reader.Ref("gold_factor_txt", gold_factor_txt);
}

void Victory_Stage::Update() {
  Stage_Result::Update();
  result_gold_txt->Set_Text(std::to_string(show_gold));
}

void Victory_Stage::Do_Show() {
  const Game_Manager* gm = Game_Manager::Ins();
  const int32_t kills = gm ? gm->kills_count : 0;
  const int32_t score = gm ? gm->kill_reward : 0;
  gold_delete->Set_Active(false);
  double_gold_txt->node()->Set_Active(false);
  kill_count_txt->Set_Text(std::to_string(kills));
  kill_score_txt->Set_Text(std::to_string(score));

  // A first clear hands over the stage's item; Unlock_Double_Amount is set by any win, so it tells
  // whether this stage was won before.
  Game_Data& data = Game_Data::Ins();
  bool item_unlocked = false;
  const ::Stage_Lock* lock = data.Stage_Lock.find(Game_Manager::Stage_Index);
  const Rule::Stage_Data* stage = Sys_Data::Ins().Stage.find(Game_Manager::Stage_Index);
  // An empty name or "NoUse" means the stage hands over no item.
  if (lock && stage && !lock->Unlock_Double_Amount && !stage->Unlock_Item.empty() && stage->Unlock_Item != "NoUse") {
    if (const Rule::Skill_Data* item = Sys_Data::Ins().Skill.find(stage->Unlock_Item)) {
      data.Skill_Lock[item->Index] = true;
      unlock_info->Set_Text(
          Insert_Value_Utils::Do_Insert_Value_By_Key("UI_Unlock_Item_Des", {Localization::Ins().Get(item->Name_Key)}));
      if (const Texture_Manager* tm = Texture_Manager::Ins()) {
        unlock_rank->Set_Sprite(tm->At(tm->Skill_Rank, 6));
        unlock_icon->Set_Sprite(tm->Get_Skill_Icon(item->UI_Key));
      }
      item_unlocked = true;
    } else {
      Log::Error("Victory_Stage: stage " + Game_Manager::Stage_Index + " unlocks an unknown item \"" +
                 stage->Unlock_Item + "\"");
    }
  }
  unlock_obj->Set_Active(item_unlocked);
  if (Rect_Transform* rt = Rect_Transform::Of(node())) rt->Set_Size(item_unlocked ? UNLOCK_SIZE : PLAIN_SIZE);

  // Has to follow the item check, because it sets the Unlock_Double_Amount that the check reads;
  // the other way round no win would count as a first clear.
  Unlock_Stage();

  if (Ad_Manager::Ins()->Has_Ad_Ready()) {
    reward_up_obj->Set_Active(true);
  } else {
    reward_up_obj->Set_Active(false);
    // With no video to offer the close button stands alone, so it moves to the middle.
    close_trans->local_position.x = 0;
  }

  // Whole-number division: a remainder of the score below one gold is dropped before the factor is
  // applied.
  gold = score / Define::KILL_REWARD_FACTOR;
  show_gold = gold;
  gold_factor = Math_Utils::Get_Reward_Factor(Game_Manager::Is_Double_Amount, Game_Manager::Is_Double_Hp,
                                              Game_Manager::Is_Blind, Game_Manager::Is_One_Blood);
  // A factor of 1.5 makes the count-up last 1.5 seconds, so a larger bonus counts for longer.
  calculate_time = gold_factor;
  // Rounded up in the player's favour: a raw 7 with factor 1.5 gives 10.5 and pays 11. show_gold
  // still holds the raw 7 for the text below.
  gold = static_cast<int32_t>(std::ceil(gold_factor * static_cast<float>(gold)));
  Saturating::Add_To(data.Gold, gold);

  raw_gold_txt->Set_Text(std::to_string(show_gold));
  gold_factor_txt->Set_Text(" x " + Game_UI_Root::Percent_Text(gold_factor, 0));
  result_gold_txt->Set_Text(std::to_string(show_gold));
  // The getter returns 0, so the count starts from nothing and not from the raw amount already in
  // show_gold.
  Tween::Int([] { return 0; }, [this](int32_t v) { show_gold = v; }, gold, calculate_time, node());
  Menu_Manager::Do_Show();
}

void Victory_Stage::Unlock_Stage() {
  const std::string& key = Game_Manager::Stage_Index;
  int32_t n = 0;
  try {
    n = std::stoi(key);
  } catch (const std::exception&) {
    Log::Error("Victory_Stage: the stage key \"" + key + "\" is not a number; nothing unlocked");
    // Without a number there is no next stage to work out, so no mode or marker is touched either.
    return;
  }
  Game_Data& data = Game_Data::Ins();
  if (n >= Define::ENDLESS_UNLOCK) data.Endless_Unlock = true;
  // Winning "4" opens "5". The last stage finds no next entry and simply opens nothing.
  if (::Stage_Lock* next = data.Stage_Lock.find(std::to_string(n + 1))) next->Unlock_Normal = true;
  ::Stage_Lock* lock = data.Stage_Lock.find(key);
  if (!lock) {
    Log::Error("Victory_Stage: the progress has no stage \"" + key + "\"");
    return;
  }
  lock->Unlock_Double_Amount = true;
  // Each mode that was switched on opens the one after it, so a win with double amount and double
  // hp together opens both Unlock_Double_Hp and Unlock_Blind.
  if (Game_Manager::Is_Double_Amount) lock->Unlock_Double_Hp = true;
  if (Game_Manager::Is_Double_Hp) lock->Unlock_Blind = true;
  if (Game_Manager::Is_Blind) lock->Unlock_One_Blood = true;
  if (Game_Manager::Is_One_Blood) lock->Complete_All_Mode = true;
  const int32_t modes = static_cast<int32_t>(Game_Manager::Is_Double_Amount) + Game_Manager::Is_Double_Hp +
                        Game_Manager::Is_Blind + Game_Manager::Is_One_Blood;
  int32_t& marker = data.Achieve_Stage[key];
  // The marker keeps the best result: a win with 2 modes raises a 1 but leaves a 3 alone.
  if (modes > marker) marker = modes;
}

// Asks for the stage map, where the stage just opened can be picked.
void Victory_Stage::Do_Close() { Leave(true); }
