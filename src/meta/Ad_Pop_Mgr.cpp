/*
 * Fills the offer pop-up with the caller's texts and receiver, plays a video for that receiver
 * when one is ready, and hides the node on closing; Set_Info has to run before the watch button is
 * of use, and any reward is left to the receiver.
 */
#include "meta/Ad_Pop_Mgr.h"

#include "engine/scene/Component_Registry.h"
#include "engine/scene/Layout_Reader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/Meta_UI.h"
#include "services/ads/Ad_Manager.h"

REGISTER_COMPONENT(Ad_Pop_Mgr)

void Ad_Pop_Mgr::Load_Fields(Layout_Reader& reader) {
  reader.Ref("title_txt", title_txt);
  reader.Ref("des_1_txt", des_1_txt);
  reader.Ref("btn_txt", btn_txt);
  reader.Ref("des_2_txt", des_2_txt);
  // Awake tests these two buttons for null, but Set_Info uses the four texts untested, so the
  // layout has to supply those.
  reader.Ref("ad_btn", ad_btn, false);
  reader.Ref("close_btn", close_btn, false);
}

void Ad_Pop_Mgr::Awake() {
  if (ad_btn) ad_btn->Add_Listener([this] { Show_Ad(); });
  if (close_btn) close_btn->Add_Listener([this] { Close(); });
}

void Ad_Pop_Mgr::Set_Info(const std::string& title, const std::string& des_1, const std::string& btn,
                          const std::string& des_2, Define::Ad_CallBack cb) {
  title_txt->Set_Text(title);
  des_1_txt->Set_Text(des_1);
  btn_txt->Set_Text(btn);
  des_2_txt->Set_Text(des_2);
  ad_callback = std::move(cb);
}

void Ad_Pop_Mgr::Show_Ad() {
  Ad_Manager* ads = Ad_Manager::Ins();
  if (ads && ads->Has_Ad_Ready()) {
    // The receiver stays remembered: a skipped video keeps the offer open for another try.
    ads->Show_Ad(ad_callback);
    return;
  }
  Meta_UI::Tip("UI_Warming_Not_Ad");
}

void Ad_Pop_Mgr::Close() { node()->Set_Active(false); }
