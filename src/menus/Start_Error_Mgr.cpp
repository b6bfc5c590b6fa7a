/*
 * Decides at the title whether a start-up fault still stands, and shows the panel for it.
 * Show_If_Needed checks the rules before the save, because without rules a new game would not
 * help. The caller's callback is kept only for the save fault, and runs once
 * Keep_Old_And_Start_New has both stored the backup and started the new game. The quit buttons of
 * both panels end in End_Run with their own exit status.
 */
#include "menus/Start_Error_Mgr.h"

#include "engine/platform/Localization.h"
#include "engine/runtime/App.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "rules/Insert_Value_Utils.h"
#include "rules/Sys_Data.h"
#include "save/Save_Load_Manager.h"
#include "services/config/Init_Game.h"
#include "windows/UI_Root.h"

REGISTER_COMPONENT(Start_Error_Mgr)

namespace {
// Without rules there is no game; the exit status tells a launcher that much.
constexpr int32_t NO_GAME_STATUS = 1;

void End_Run(int32_t exit_status) {
  if (Start_Error_Mgr::quit_app) {
    Start_Error_Mgr::quit_app(exit_status);
  } else {
    App::Ins().Quit(exit_status);
  }
}
}  // namespace

void Start_Error_Mgr::Load_Fields(Layout_Reader& reader) {
  reader.Node_Ref("rules_panel", rules_panel);
  reader.Ref("rules_detail_txt", rules_detail_txt);
  reader.Ref("rules_quit_btn", rules_quit_btn);
  reader.Node_Ref("save_panel", save_panel);
  reader.Ref("save_detail_txt", save_detail_txt);
  reader.Ref("keep_new_btn", keep_new_btn);
  reader.Ref("save_quit_btn", save_quit_btn);
}

void Start_Error_Mgr::Start() { Bind_Buttons(); }

// Start and Show_If_Needed both call this, since either may come first. Without the flag each
// button would get two listeners and act twice on one tap.
void Start_Error_Mgr::Bind_Buttons() {
  if (bound) return;
  bound = true;
  rules_quit_btn->Add_Listener([] { End_Run(NO_GAME_STATUS); });
  keep_new_btn->Add_Listener([this] { Keep_Old_And_Start_New(); });
  save_quit_btn->Add_Listener([this] { Quit(); });
}

bool Start_Error_Mgr::Show_If_Needed(Define::CallBack resolved) {
  Bind_Buttons();
  // Both panels are hidden before any return, so a call that finds no fault also clears a panel
  // shown earlier.
  rules_panel->Set_Active(false);
  save_panel->Set_Active(false);
  if (Init_Game::Start_Error().empty()) return false;
  // The present state decides, not the note start-up left: a save set aside since then is no fault.
  if (!Sys_Data::load_error().empty()) {
    rules_detail_txt->Set_Text(Sys_Data::load_error());
    rules_panel->Set_Active(true);
    return true;
  }
  Save_Load_Manager& saves = Save_Load_Manager::Ins();
  if (!saves.is_save_unreadable()) return false;
  on_resolved = std::move(resolved);
  save_detail_txt->Set_Text(saves.load_error());
  save_panel->Set_Active(true);
  return true;
}

void Start_Error_Mgr::Keep_Old_And_Start_New() {
  const Save_Load_Manager::Backup_Result result = Save_Load_Manager::Ins().Back_Up_And_Start_New();
  // An empty key means that no backup was made. The panel stays open, so the player can try again
  // or quit.
  if (result.backup_key.empty()) {
    save_detail_txt->Set_Text(Localization::Ins().Get("UI_Start_Error_Backup_Failed"));
    return;
  }
  backup_key = result.backup_key;
  // Here the backup exists but the new game was not stored, so the panel stays and on_resolved
  // keeps waiting.
  if (!result.new_game_stored) {
    save_detail_txt->Set_Text(Localization::Ins().Get("UI_Start_Error_New_Failed"));
    return;
  }
  save_panel->Set_Active(false);
  if (UI_Root* root = node()->Get_Component_In_Parent<UI_Root>())
    root->Show_Float_Tip(Insert_Value_Utils::Do_Insert_Value_By_Key("UI_Start_Error_Backup_Done", {backup_key}));
  if (on_resolved) {
    // The callback is taken out and the member cleared before the call. It runs only once, and if
    // it calls Show_If_Needed again, the callback stored then is not wiped afterwards.
    Define::CallBack cb = std::move(on_resolved);
    on_resolved = nullptr;
    cb();
  }
}

void Start_Error_Mgr::Quit() { End_Run(0); }
