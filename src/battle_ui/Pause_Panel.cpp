#include "battle_ui/Pause_Panel.h"

#include <utility>

#include "battle/Game_Manager.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

void Pause_Panel::Load_Fields(Layout_Reader& reader) {
  reader.Ref("resume_btn", resume_btn_);
  reader.Ref("exit_btn", exit_btn_);
}

void Pause_Panel::Awake(Node* panel, Node* pause_btn, std::function<void(bool)> set_point_blocker,
                        std::function<void()> give_up) {
  panel_ = panel;
  pause_btn_ = pause_btn;
  set_point_blocker_ = std::move(set_point_blocker);
  give_up_ = std::move(give_up);
  if (pause_btn_)
    if (Button* b = pause_btn_->Get_Component<Button>()) b->Add_Listener([this] { Open(); });
  if (resume_btn_) resume_btn_->Add_Listener([this] { Resume(); });
  if (exit_btn_) exit_btn_->Add_Listener([this] { Exit(); });
}

void Pause_Panel::Start() {
  if (pause_btn_) pause_btn_->Set_Active(!Game_Manager::Is_Tutorial);
}

bool Pause_Panel::Is_Open() const { return panel_->active_self(); }

void Pause_Panel::Open() {
  Game_Manager* gm = Game_Manager::Ins();
  if (gm->is_game_end || Game_Manager::Is_Tutorial) return;
  gm->Pause();
  set_point_blocker_(true);
  panel_->Set_Active(true);
}

void Pause_Panel::Resume() {
  // A battle that ended under the pause panel stays ended: only its result window goes on.
  if (Game_Manager::Ins()->is_game_end) return;
  set_point_blocker_(false);
  panel_->Set_Active(false);
  Game_Manager::Ins()->is_game_start = true;
}

void Pause_Panel::Exit() {
  Game_Manager* gm = Game_Manager::Ins();
  if (gm->is_game_end) return;
  // Giving up ends the battle like a loss: nothing that is still under way may bite or score now.
  gm->is_game_end = true;
  give_up_();
}

void Pause_Panel::Hide() { panel_->Set_Active(false); }
