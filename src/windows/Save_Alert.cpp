/*
 * Turns a failed save into a notice, built from its layout at the first failure and reused
 * afterwards. Report records the cause on the instance and redraws the texts; a later successful
 * save, the close button or Escape merely hides the panel. Awake claims the shared instance and
 * On_Destroy releases it, so the static methods test it before use.
 */
#include "windows/Save_Alert.h"

#include "engine/core/Log.h"
#include "engine/platform/Key_Value_Store.h"
#include "engine/platform/Localization.h"
#include "engine/scene/Component_Registry.h"
#include "engine/scene/Input.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "rules/Insert_Value_Utils.h"
#include "save/Save_Load_Manager.h"

REGISTER_COMPONENT(Save_Alert)

namespace {
constexpr const char* LAYOUT = "Prefabs/Save_Alert";
}  // namespace

bool Save_Alert::Take_Back_Key() {
  Input& input = Input::Ins();
  // The instance is tested first, as there is no panel before the first failure. Escape is used up
  // only when the notice is visible.
  if (!instance || !instance->panel->active_self() || !input.Get_Key_Down(Key::Escape)) return false;
  instance->panel->Set_Active(false);
  input.Take_Key(Key::Escape);
  return true;
}

bool Save_Alert::Report(bool saved, What what) {
  if (saved) {
    if (instance) instance->panel->Set_Active(false);
    return true;
  }
  failed_any = true;
  // Unreadable progress explains only a failed progress save, so a settings failure never carries
  // this flag.
  const bool unreadable = what == What::Progress && Save_Load_Manager::Ins().is_save_unreadable();
  const std::string store_error = Key_Value_Store::Ins().write_error();
  Log::Error(std::string(what == What::Progress ? "Save" : "Option") + ": not saved" +
             (store_error.empty() ? std::string() : " (" + store_error + ")") + "; the next save point tries again");
  // If the layout cannot be built, the failure is still logged and remembered in failed_any.
  if (Save_Alert* alert = Show()) {
    alert->what_ = what;
    alert->unreadable_ = unreadable;
    alert->store_error_ = store_error;
    alert->Refresh_Texts();
  }
  return false;
}

void Save_Alert::Reset() {
  if (instance) instance->node()->Destroy();
  instance = nullptr;
  failed_any = false;
}

Save_Alert* Save_Alert::Show() {
  if (!instance) {
    // The persistent root outlives every screen, so the notice stays up across a change of screen.
    std::string error;
    std::unique_ptr<Node> made = Layout::Instantiate(LAYOUT, error);
    if (!made) {
      Log::Error("save alert: " + error);
      return nullptr;
    }
    Screen_Manager::Ins().Persistent_Root()->Add_Child(std::move(made));
  }
  // Tested again because this method never sets instance itself; Awake claims it.
  if (instance) instance->panel->Set_Active(true);
  return instance;
}

void Save_Alert::Load_Fields(Layout_Reader& reader) {
  reader.Node_Ref("panel", panel);
  reader.Ref("title_txt", title_txt);
  reader.Ref("detail_txt", detail_txt);
  reader.Ref("close_btn", close_btn);
}

void Save_Alert::Awake() {
  Claim_Instance();
  close_btn->Add_Listener([this] { panel->Set_Active(false); });
  close_btn->submit = true;
}

void Save_Alert::Update() {
  // Redraws when the terms change under a visible notice. A hidden one can wait, since Report
  // refreshes the texts whenever it shows the panel.
  if (panel->active_self() && shown_revision_ != Localization::Ins().revision()) Refresh_Texts();
}

void Save_Alert::On_Destroy() { Release_Instance(); }

// The refusal over unreadable progress comes before the store's own error, and the general text is
// the last resort.
std::string Save_Alert::Reason() const {
  if (unreadable_) return Localization::Ins().Get("UI_Save_Failed_Unreadable");
  if (!store_error_.empty()) return Insert_Value_Utils::Do_Insert_Value_By_Key("UI_Save_Failed_Store", {store_error_});
  return Localization::Ins().Get("UI_Save_Failed_Unknown");
}

void Save_Alert::Refresh_Texts() {
  const Localization& terms = Localization::Ins();
  shown_revision_ = terms.revision();
  title_txt->Set_Text(terms.Get(what_ == What::Progress ? "UI_Save_Failed_Title" : "UI_Settings_Save_Failed_Title"));
  detail_txt->Set_Text(Reason() + "\n" + terms.Get("UI_Save_Failed_Retry"));
}
