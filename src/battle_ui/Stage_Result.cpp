/*
 * Runs what follows once a result window has credited its gold: doubling it for a watched video,
 * and leaving the battle. Gold_Up asks for the video, Gold_Up_Callback pays the second share and
 * starts a tween on ad_gold, and Update copies ad_gold into its text each frame. Leave then saves
 * the progress and changes the screen.
 */
#include "battle_ui/Stage_Result.h"

#include <string>

#include "battle/Game_Manager.h"
#include "battle_ui/Game_UI_Root.h"
#include "engine/anim/Tween.h"
#include "engine/anim/Tween_Engine.h"
#include "engine/core/Saturating.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "save/Game_Data.h"
#include "save/Save_Load_Manager.h"
#include "services/ads/Ad_Manager.h"
#include "services/assets/Audio_Manager.h"
#include "windows/Save_Alert.h"

void Stage_Result::Load_Fields(Layout_Reader& reader) {
  reader.Ref("kill_count_txt", kill_count_txt);
  reader.Ref("kill_score_txt", kill_score_txt);
  reader.Ref("result_gold_txt", result_gold_txt);
  reader.Ref("double_gold_txt", double_gold_txt);
  reader.Node_Ref("reward_up_obj", reward_up_obj);
  reader.Node_Ref("close_trans", close_trans);
  reader.Node_Ref("gold_delete", gold_delete);
}

void Stage_Result::Awake() {
  if (Button* b = close_trans->Get_Component<Button>()) b->Add_Listener([this] { Close(); });
  if (Button* b = reward_up_obj->Get_Component<Button>()) b->Add_Listener([this] { Gold_Up(); });
}

void Stage_Result::Update() { double_gold_txt->Set_Text(std::to_string(ad_gold)); }

void Stage_Result::On_Destroy() { *alive_ = false; }

void Stage_Result::Close() {
  Game_UI_Root::Ins()->Close_Menu();
  if (Audio_Manager* audio = Audio_Manager::Ins()) audio->play_se("Purchase");
}

void Stage_Result::Leave(bool auto_enter_stage) {
  // The class name matters here: a virtual call would reach a derived Do_Close such as
  // Victory_Stage's, which calls Leave again without end.
  Menu_Manager::Do_Close();
  // Tweens write into window fields through captured pointers, so they stop before the screen is
  // replaced.
  Tween_Engine::Ins().Kill_All();
  Save_Alert::Report(Save_Load_Manager::Ins().Save_Game());
  Game_Manager::Auto_Enter_Stage = auto_enter_stage;
  Screen_Manager::Ins().Load_Screen("start");
}

void Stage_Result::Gold_Up() {
  // The receiver may outlive the window (a request without a loaded video waits for a later one).
  Ad_Manager::Ins()->Show_Ad([this, alive = alive_](bool is_success) {
    if (*alive) Gold_Up_Callback(is_success);
  });
}

void Stage_Result::Gold_Up_Callback(bool is_success) {
  if (!is_success) {
    Game_UI_Root::Ins()->Show_Float_Tip(Localization::Ins().Get("UI_Warming_Ad_Not_Complete"));
    return;
  }
  reward_up_obj->Set_Active(false);
  close_trans->local_position.x = 0;
  // The single share is already credited, so one more is added: with gold 120 the player gets 240
  // in all, the number the text counts up to.
  Saturating::Add_To(Game_Data::Ins().Gold, gold);
  Tween::Int([this] { return ad_gold; }, [this](int32_t v) { ad_gold = v; }, 2 * gold, DOUBLE_SECONDS, node());
  double_gold_txt->node()->Set_Active(true);
  gold_delete->Set_Active(true);
}
