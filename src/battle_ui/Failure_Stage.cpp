/*
 * Fills the result window for a lost battle: works out the gold from the score, settles the
 * endless record, credits the gold and only then lets the base class show the window. A score too
 * small for one gold leaves through Do_Close before anything is credited or shown.
 */
#include "battle_ui/Failure_Stage.h"

#include <string>

#include "battle/Game_Manager.h"
#include "engine/core/Saturating.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Text.h"
#include "rules/Define.h"
#include "save/Game_Data.h"
#include "services/ads/Ad_Manager.h"

REGISTER_COMPONENT(Failure_Stage)

void Failure_Stage::Load_Fields(Layout_Reader& reader) {
  Stage_Result::Load_Fields(reader);
  reader.Node_Ref("record_obj", record_obj);
}

void Failure_Stage::Do_Show() {
  const Game_Manager* gm = Game_Manager::Ins();
  // Without a battle manager both counts are 0, so the window closes at once below.
  const int32_t kills = gm ? gm->kills_count : 0;
  const int32_t score = gm ? gm->kill_reward : 0;
  // Integer division drops the rest: were the factor 10, a score of 57 would give 5.
  gold = score / Define::KILL_REWARD_FACTOR;
  // Nothing earned: straight back to the main menu.
  if (score < Define::KILL_REWARD_FACTOR) {
    Do_Close();
    return;
  }
  gold_delete->Set_Active(false);
  double_gold_txt->node()->Set_Active(false);
  kill_count_txt->Set_Text(std::to_string(kills));
  kill_score_txt->Set_Text(std::to_string(score));

  Game_Data& data = Game_Data::Ins();
  if (Game_Manager::Is_Endless && kills > data.Kill_Record) {
    data.Kill_Record = kills;
    record_obj->Set_Active(true);
  } else {
    record_obj->Set_Active(false);
    if (Rect_Transform* rt = Rect_Transform::Of(node())) rt->Set_Size(PLAIN_SIZE);
  }

  if (Game_Manager::Is_Endless && Ad_Manager::Ins()->Has_Ad_Ready()) {
    reward_up_obj->Set_Active(true);
  } else {
    reward_up_obj->Set_Active(false);
    close_trans->local_position.x = 0;
  }

  // Paid on showing, not on closing, so a second Do_Show for the same battle would pay again.
  Saturating::Add_To(data.Gold, gold);
  result_gold_txt->Set_Text(std::to_string(gold));
  Menu_Manager::Do_Show();
}

void Failure_Stage::Do_Close() {
  // A story stage sends the player back to the stage map; an endless run back to the main menu.
  Leave(!Game_Manager::Is_Endless);
}
