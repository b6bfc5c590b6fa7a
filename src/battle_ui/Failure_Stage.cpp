#include "battle_ui/Failure_Stage.h"

#include "battle_ui/Game_UI_Root.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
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

void Failure_Stage::Close() {
  Game_UI_Root::Ins()->Close_Menu();
  if (Audio_Manager* audio = Audio_Manager::Ins()) audio->play_se("Purchase");
}

void Failure_Stage::Update() {}
void Failure_Stage::Do_Show() {}
void Failure_Stage::Do_Close() {}
void Failure_Stage::Gold_Up() {}
void Failure_Stage::Gold_Up_Callback(bool is_success) {}
