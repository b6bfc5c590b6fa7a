/*
 * Runs a dialog whose buttons each fire a callback given to Show, at most once, and then hide the
 * node. Show replaces both callbacks, so an unanswered question leaves none behind for the next
 * one.
 */
#include "windows/Check_Pop_Mgr.h"

#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(Check_Pop_Mgr)

void Check_Pop_Mgr::Load_Fields(Layout_Reader& reader) {
  reader.Ref("title_txt", title_txt);
  reader.Ref("des_txt", des_txt);
  reader.Ref("yes_btn", yes_btn, false);
  reader.Ref("no_btn", no_btn, false);
}

void Check_Pop_Mgr::Awake() {
  // Either button may be null, and the dialog then works without it.
  if (yes_btn) {
    yes_btn->Add_Listener([this] { Click_Yes(); });
    yes_btn->submit = true;
  }
  if (no_btn) no_btn->Add_Listener([this] { Click_No(); });
}

void Check_Pop_Mgr::Show(const std::string& title, const std::string& des, Define::CallBack yes_cb,
                         Define::CallBack no_cb) {
  node()->Set_Active(true);
  if (title_txt) title_txt->Set_Text(title);
  if (des_txt) des_txt->Set_Text(des);
  yes_callback = std::move(yes_cb);
  no_callback = std::move(no_cb);
}

void Check_Pop_Mgr::Click_Yes() {
  if (yes_callback) {
    // Cleared before the call, so a callback that shows the dialog again keeps its new one.
    Define::CallBack cb = std::move(yes_callback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    yes_callback = nullptr;
    cb();
  }
  node()->Set_Active(false);
}

void Check_Pop_Mgr::Click_No() {
  if (no_callback) {
    Define::CallBack cb = std::move(no_callback);
    no_callback = nullptr;
    cb();
  }
  node()->Set_Active(false);
}
