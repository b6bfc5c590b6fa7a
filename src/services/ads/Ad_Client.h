#pragma once
// The rewarded-video client the ads facade drives: initialise it, get its loader, load a full-screen
// video for a slot request, show it, and hear its load, show and app-download events. A client calls
// no listener after it is destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Ad_Client {
 public:
  enum class Orientation { Vertical, Horizontal };

  // What the game asks a load for.
  struct Slot_Request {
    std::string placement;  // the placement code, nine decimal digits
    bool deep_links = true;
    int32_t image_width = 640;
    int32_t image_height = 1136;
    Orientation orientation = Orientation::Vertical;
  };

  // Events of a video once it is on screen.
  class Show_Listener {
   public:
    virtual ~Show_Listener() = default;
    virtual void On_Shown() = 0;
    virtual void On_Bar_Tapped() = 0;  // the call-to-action bar
    virtual void On_Closed() = 0;
    virtual void On_Completed() = 0;  // played to the end: the reward is earned
    virtual void On_Error() = 0;      // playback failed
    virtual void On_Skipped() = 0;
  };

  // Download progress of an app that a video advertises.
  class Download_Listener {
   public:
    virtual ~Download_Listener() = default;
    virtual void On_Idle() = 0;
    virtual void On_Downloading(int64_t total_bytes, int64_t done_bytes, const std::string& app) = 0;
    virtual void On_Paused(int64_t total_bytes, int64_t done_bytes, const std::string& app) = 0;
    virtual void On_Failed(int64_t total_bytes, int64_t done_bytes, const std::string& app) = 0;
    virtual void On_Finished(int64_t total_bytes, const std::string& app) = 0;
    virtual void On_Installed(const std::string& app) = 0;
  };

  // A loaded video, shown at most once.
  class Video {
   public:
    virtual ~Video() = default;
    virtual void Set_Show_Listener(std::shared_ptr<Show_Listener> listener) = 0;
    virtual void Set_Download_Listener(std::shared_ptr<Download_Listener> listener) = 0;
    virtual void Show() = 0;
    // Frees what the video holds; one already on screen plays on until it is closed.
    virtual void Release() = 0;
  };

  // Answers to one load request.
  class Load_Listener {
   public:
    virtual ~Load_Listener() = default;
    virtual void On_Error(int32_t code, const std::string& message) = 0;
    virtual void On_Video_Loaded(std::shared_ptr<Video> video) = 0;
    virtual void On_Template_Video_Loaded(std::shared_ptr<Video> video) = 0;
    virtual void On_Video_Cached() = 0;
  };

  class Loader {
   public:
    virtual ~Loader() = default;
    virtual void Load_Full_Screen_Video(const Slot_Request& slot, std::shared_ptr<Load_Listener> listener) = 0;
  };

  using Init_Callback = std::function<void(bool success, const std::string& message)>;

  virtual ~Ad_Client() = default;
  virtual void Init(Init_Callback done) = 0;
  virtual std::unique_ptr<Loader> Create_Loader() = 0;
  virtual void Request_Permission_If_Necessary() = 0;
};
