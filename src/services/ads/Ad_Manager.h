#pragma once
// The one facade the screens use for rewarded videos: is one ready, and show one with a receiver
// that learns whether it was watched to the end. Lives on the persistent root, made on first use.

#include "engine/scene/Component.h"
#include "engine/scene/Instance_Slot.h"
#include "rules/Define.h"

class Video_Ad_Mgr;

class Ad_Manager : public Component, public Instance_Slot<Ad_Manager> {
 public:
  // Attaches the facade and its Video_Ad_Mgr to the persistent root on first use; the first video
  // starts loading at once.
  static Ad_Manager* Ins();

  // The requester of the running video.
  Define::Ad_CallBack callback;
  Video_Ad_Mgr* video_ad_mgr = nullptr;

  void Init();
  bool Has_Ad_Ready();
  void Show_Ad(Define::Ad_CallBack cb);
  // Hands the result to the requester, once.
  void Ad_End(bool is_success);

  void Awake() override;
  void On_Destroy() override;
};
