#include "battle_ui/Failure_Stage.h"

#include <string>

#include "battle/Game_Manager.h"
#include "battle_ui/Game_UI_Root.h"
#include "engine/anim/Tween.h"
#include "engine/anim/Tween_Engine.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rect_Transform.h"
#include "engine/ui/Text.h"
#include "rules/Define.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "services/Ad_Manager.h"
#include "services/Audio_Manager.h"

REGISTER_COMPONENT(Failure_Stage)

void Failure_Stage::Load_Fields(Layout_Reader& reader) {
  reader.Ref("kill_count_txt", kill_count_txt);
  reader.Ref("kill_score_txt", kill_score_txt);
  reader.Node_Ref("record_obj", record_obj);
  reader.Ref("result_gold_txt", result_gold_txt);
  reader.Ref("double_gold_txt", double_gold_txt);
  reader.Node_Ref("gold_delete", gold_delete);
  reader.Node_Ref("reward_up_obj", reward_up_obj);
  reader.Node_Ref("close_trans", close_trans);
}

void Failure_Stage::Awake() {
  if (Button* b = close_trans->Get_Component<Button>()) b->Add_Listener([this] { Close(); });
  if (Button* b = reward_up_obj->Get_Component<Button>()) b->Add_Listener([this] { Gold_Up(); });
}

void Failure_Stage::On_Destroy() { *alive_ = false; }

void Failure_Stage::Close() {
  Game_UI_Root::Ins()->Close_Menu();
  if (Audio_Manager* audio = Audio_Manager::Ins()) audio->play_se("Purchase");
}

void Failure_Stage::Update() { double_gold_txt->Set_Text(std::to_string(ad_gold)); }

void Failure_Stage::Do_Show() {
  const Game_Manager* gm = Game_Manager::Ins();
  const int32_t kills = gm ? gm->kills_count : 0;
  const int32_t score = gm ? gm->kill_reward : 0;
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

  data.Gold += gold;
  result_gold_txt->Set_Text(std::to_string(gold));
  Menu_Manager::Do_Show();
}

void Failure_Stage::Do_Close() {
  Menu_Manager::Do_Close();
  Tween_Engine::Ins().Kill_All();
  Save_Load_Manager::Ins().Save_Game();
  // A story stage sends the player back to the stage map; an endless run back to the main menu.
  Game_Manager::Auto_Enter_Stage = !Game_Manager::Is_Endless;
  Screen_Manager::Ins().Load_Screen("start");
}

void Failure_Stage::Gold_Up() {
  // The receiver may outlive the window (a request without a loaded video waits for a later one).
  Ad_Manager::Ins()->Show_Ad([this, alive = alive_](bool is_success) {
    if (*alive) Gold_Up_Callback(is_success);
  });
}

void Failure_Stage::Gold_Up_Callback(bool is_success) {
  if (!is_success) {
    Game_UI_Root::Ins()->Show_Float_Tip(Localization::Ins().Get("UI_Warming_Ad_Not_Complete"));
    return;
  }
  reward_up_obj->Set_Active(false);
  close_trans->local_position.x = 0;
  Game_Data::Ins().Gold += gold;
  Tween::Int([this] { return ad_gold; }, [this](int32_t v) { ad_gold = v; }, 2 * gold, DOUBLE_SECONDS, node());
  double_gold_txt->node()->Set_Active(true);
  gold_delete->Set_Active(true);
}
