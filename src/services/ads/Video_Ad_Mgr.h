#pragma once
// Wraps the rewarded-video client: keeps one video loaded, shows it, and turns the client's events
// into one result for the receiver of the running video. Lives on the persistent root.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "rules/Define.h"
#include "services/ads/Ad_Client.h"

class Video_Ad_Mgr : public Component {
 public:
  class Video_Load_Listener : public Ad_Client::Load_Listener {
   public:
    explicit Video_Load_Listener(Video_Ad_Mgr* mgr) : mgr(mgr) {}
    void On_Error(int32_t code, const std::string& message) override;
    void On_Video_Loaded(std::shared_ptr<Ad_Client::Video> video) override;
    void On_Template_Video_Loaded(std::shared_ptr<Ad_Client::Video> video) override;
    void On_Video_Cached() override;
    Video_Ad_Mgr* mgr;
  };

  class Video_Show_Listener : public Ad_Client::Show_Listener {
   public:
    explicit Video_Show_Listener(Video_Ad_Mgr* mgr) : mgr(mgr) {}
    void On_Shown() override;
    void On_Bar_Tapped() override;
    void On_Closed() override;
    void On_Completed() override;
    void On_Error() override;
    void On_Skipped() override;
    Video_Ad_Mgr* mgr;
  };

  class App_Download_Listener : public Ad_Client::Download_Listener {
   public:
    explicit App_Download_Listener(Video_Ad_Mgr* mgr) : mgr(mgr) {}
    void On_Idle() override;
    void On_Downloading(int64_t total_bytes, int64_t done_bytes, const std::string& app) override;
    void On_Paused(int64_t total_bytes, int64_t done_bytes, const std::string& app) override;
    void On_Failed(int64_t total_bytes, int64_t done_bytes, const std::string& app) override;
    void On_Finished(int64_t total_bytes, const std::string& app) override;
    void On_Installed(const std::string& app) override;
    Video_Ad_Mgr* mgr;
  };

  // The slot every load asks for: the placement setting, deep links, 640 x 1136, vertical.
  static Ad_Client::Slot_Request Slot();

  // Starts the client (the house video client) and, once it is up, the first load.
  void Init();
  // Forgets the held video and asks the loader for a new one.
  void LoadFullScreenVideoAd();
  // True when a loaded video waits; otherwise starts a load and answers whether it already came.
  bool Has_FullScreen_Ad_Ready();
  // Remembers the receiver and shows the held video. Without one a load starts and the receiver
  // waits for whatever video ends next.
  void Show_FullScreen_Ad(Define::Ad_CallBack cb);
  // Starts loading the next video, then hands the result to the receiver once and forgets it.
  void FullScreen_Ad_End(bool is_success);

  Ad_Client* client() const { return client_.get(); }

  std::unique_ptr<Ad_Client::Loader> ad_loader;
  std::shared_ptr<Ad_Client::Video> loaded_video;
  bool has_ad = false;
  Define::Ad_CallBack callback;

 private:
  // The loader, made on first need; the client may want to ask for its permissions each time.
  Ad_Client::Loader& Ad_Loader();
  void callbackmethod(bool success, const std::string& message);

  std::unique_ptr<Ad_Client> client_;
};
