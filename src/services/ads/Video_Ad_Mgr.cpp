/*
 * Keeps a rewarded video loaded ahead of time and reports how its showing ended. Init creates the
 * client, whose ready callback starts the first load; the load listener stores the video in
 * loaded_video and raises has_ad. Show_FullScreen_Ad keeps the receiver and shows that video, and
 * the show listener turns completion into true, a skip or a playback error into false.
 * FullScreen_Ad_End then drops the used video, starts the next load and hands the result to the
 * receiver.
 */
#include "services/ads/Video_Ad_Mgr.h"

#include "engine/core/Log.h"
#include "services/ads/House_Video_Client.h"
#include "services/config/Game_Settings.h"

namespace {
// Takes done before total, the reverse of the listener events, so 10 of 40 bytes reads 10/40.
void Log_Download(const std::string& what, const std::string& app, int64_t done_bytes, int64_t total_bytes) {
  Log::Info("video ad: app download " + what + " \"" + app + "\" " + std::to_string(done_bytes) + "/" +
            std::to_string(total_bytes) + " bytes");
}
}  // namespace

// ---- load listener ----

void Video_Ad_Mgr::Video_Load_Listener::On_Error(int32_t code, const std::string& message) {
  // Nothing is retried here; while has_ad is false, the next Has_FullScreen_Ad_Ready starts
  // another load.
  Log::Error("video ad: load failed (" + std::to_string(code) + "): " + message);
}

void Video_Ad_Mgr::Video_Load_Listener::On_Video_Loaded(std::shared_ptr<Ad_Client::Video> video) {
  if (!video) {
    Log::Error("video ad: the client reported a load without a video");
    return;
  }
  // The listeners go on before the video is stored, so a Show through loaded_video has somewhere
  // to report.
  video->Set_Show_Listener(std::make_shared<Video_Show_Listener>(mgr));
  video->Set_Download_Listener(std::make_shared<App_Download_Listener>(mgr));
  mgr->loaded_video = std::move(video);
  mgr->has_ad = true;
  Log::Info("video ad: loaded");
}

// Template-rendered videos are not shown by this game; the plain load event brings the video.
void Video_Ad_Mgr::Video_Load_Listener::On_Template_Video_Loaded(std::shared_ptr<Ad_Client::Video>) {}

void Video_Ad_Mgr::Video_Load_Listener::On_Video_Cached() { Log::Info("video ad: cached"); }

// ---- show listener ----

void Video_Ad_Mgr::Video_Show_Listener::On_Shown() {
  Log::Info("video ad: shown");
  // Only the flag drops here: loaded_video stays set while the clip plays and is released when the
  // result arrives.
  mgr->has_ad = false;
}

void Video_Ad_Mgr::Video_Show_Listener::On_Bar_Tapped() { Log::Info("video ad: call-to-action bar tapped"); }

// The result went out when the video completed, was skipped or failed; closing changes nothing.
void Video_Ad_Mgr::Video_Show_Listener::On_Closed() { Log::Info("video ad: closed"); }

void Video_Ad_Mgr::Video_Show_Listener::On_Completed() {
  Log::Info("video ad: played to the end");
  mgr->FullScreen_Ad_End(true);
}

void Video_Ad_Mgr::Video_Show_Listener::On_Error() {
  Log::Info("video ad: playback error");
  mgr->FullScreen_Ad_End(false);
}

void Video_Ad_Mgr::Video_Show_Listener::On_Skipped() {
  Log::Info("video ad: skipped");
  mgr->FullScreen_Ad_End(false);
}

// ---- download listener ----

void Video_Ad_Mgr::App_Download_Listener::On_Idle() { Log::Info("video ad: app download idle"); }

void Video_Ad_Mgr::App_Download_Listener::On_Downloading(int64_t total_bytes, int64_t done_bytes,
                                                         const std::string& app) {
  Log_Download("running", app, done_bytes, total_bytes);
}

void Video_Ad_Mgr::App_Download_Listener::On_Paused(int64_t total_bytes, int64_t done_bytes, const std::string& app) {
  Log_Download("paused", app, done_bytes, total_bytes);
}

void Video_Ad_Mgr::App_Download_Listener::On_Failed(int64_t total_bytes, int64_t done_bytes, const std::string& app) {
  Log_Download("failed", app, done_bytes, total_bytes);
}

void Video_Ad_Mgr::App_Download_Listener::On_Finished(int64_t total_bytes, const std::string& app) {
  Log_Download("finished", app, total_bytes, total_bytes);
}

void Video_Ad_Mgr::App_Download_Listener::On_Installed(const std::string& app) {
  Log::Info("video ad: app installed \"" + app + "\"");
}

// ---- manager ----

Ad_Client::Slot_Request Video_Ad_Mgr::Slot() {
  Ad_Client::Slot_Request slot;
  slot.placement = Game_Settings::Ins().ad_placement();
  slot.deep_links = true;
  slot.image_width = 640;
  slot.image_height = 1136;
  slot.orientation = Ad_Client::Orientation::Vertical;
  return slot;
}

void Video_Ad_Mgr::Init() {
  if (client_) return;
  // Stored before Init, because the house client calls back before its Init returns and the load
  // started there needs client_.
  client_ = std::make_unique<House_Video_Client>(node());
  client_->Init([this](bool success, const std::string& message) { callbackmethod(success, message); });
}

void Video_Ad_Mgr::callbackmethod(bool success, const std::string& message) {
  Log::Info(std::string("video ad: client ") + (success ? "ready" : "failed to start") + ": " + message);
  LoadFullScreenVideoAd();
}

Ad_Client::Loader& Video_Ad_Mgr::Ad_Loader() {
  // One loader is made on first use and kept for later loads; client_ must be set, which
  // LoadFullScreenVideoAd checks first.
  if (!ad_loader) ad_loader = client_->Create_Loader();
  client_->Request_Permission_If_Necessary();
  return *ad_loader;
}

void Video_Ad_Mgr::LoadFullScreenVideoAd() {
  if (!client_) {
    Log::Error("video ad: a load was asked for before the client was started");
    return;
  }
  if (loaded_video) {
    // After a completed or skipped clip this video is still on screen. The player holds its own
    // reference, so dropping ours does not cut off the close event.
    loaded_video->Release();
    loaded_video.reset();
  }
  // A forgotten video cannot be shown, so nothing waits any more.
  has_ad = false;
  Ad_Loader().Load_Full_Screen_Video(Slot(), std::make_shared<Video_Load_Listener>(this));
}

bool Video_Ad_Mgr::Has_FullScreen_Ad_Ready() {
  if (has_ad) return true;
  LoadFullScreenVideoAd();
  // The house client delivers a video only after a delay, so with it this first answer is false.
  return has_ad;
}

void Video_Ad_Mgr::Show_FullScreen_Ad(Define::Ad_CallBack cb) {
  // Stored before Show, which can report a playback error before it returns and then needs the
  // receiver in place.
  callback = std::move(cb);
  if (loaded_video) {
    loaded_video->Show();
    return;
  }
  LoadFullScreenVideoAd();
  Log::Error("video ad: asked to show a video before one had loaded; loading one now");
}

void Video_Ad_Mgr::FullScreen_Ad_End(bool is_success) {
  LoadFullScreenVideoAd();
  if (!callback) return;
  // Emptied before the call, so a receiver that asks for another show keeps its new callback, and
  // a repeated result finds nobody to tell.
  Define::Ad_CallBack receiver = std::move(callback);
  callback = nullptr;
  receiver(is_success);
}
