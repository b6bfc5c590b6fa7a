/*
 * Passes a screen's ad request down to Video_Ad_Mgr and the result back up, holding the
 * requester's callback in between.
 */
#include "services/ads/Ad_Manager.h"

#include "engine/scene/Component_Runner.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen_Manager.h"
#include "services/ads/Video_Ad_Mgr.h"

Ad_Manager* Ad_Manager::Ins() {
  if (instance) return instance;
  auto* made = Screen_Manager::Ins().Persistent_Root()->Add_Component<Ad_Manager>();
  // Start-up runs inside a layout build, where Awake waits for the builder, which does not know this.
  Component_Runner::Call_Awake(made);
  made->Init();
  return instance;
}

void Ad_Manager::Awake() { Claim_Instance(); }

void Ad_Manager::On_Destroy() { Release_Instance(); }

void Ad_Manager::Init() {
  if (video_ad_mgr) return;
  video_ad_mgr = node()->Add_Component<Video_Ad_Mgr>();
  Component_Runner::Call_Awake(video_ad_mgr);
  video_ad_mgr->Init();
}

// Not a pure query: when nothing is ready it also starts a load, so a later call may answer true.
bool Ad_Manager::Has_Ad_Ready() { return video_ad_mgr->Has_FullScreen_Ad_Ready(); }

void Ad_Manager::Show_Ad(Define::Ad_CallBack cb) {
  callback = std::move(cb);
  video_ad_mgr->Show_FullScreen_Ad([this](bool is_success) { Ad_End(is_success); });
}

void Ad_Manager::Ad_End(bool is_success) {
  if (!callback) return;
  // The field is emptied before the call, so a requester that calls Show_Ad again from inside
  // keeps its new callback.
  Define::Ad_CallBack requester = std::move(callback);
  callback = nullptr;
  requester(is_success);
}
