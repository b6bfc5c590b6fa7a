#pragma once
// One video of the house client: shown as a House_Video_Player over the current screen, it passes
// what happens there (shown, bar tapped, played to the end, skipped, closed) to the game's listeners.

#include <memory>

#include "services/ads/Ad_Client.h"

class Node;

class House_Video : public Ad_Client::Video, public std::enable_shared_from_this<House_Video> {
 public:
  // The player goes under `host` (the persistent root), so a screen change does not cut it off.
  explicit House_Video(Node* host) : host_(host) {}

  void Set_Show_Listener(std::shared_ptr<Ad_Client::Show_Listener> listener) override;
  void Set_Download_Listener(std::shared_ptr<Ad_Client::Download_Listener> listener) override;
  // Puts the player on screen. A released video fails with a playback error; a second show is ignored.
  void Show() override;
  void Release() override;

  // From the player.
  void Report_Shown();
  void Report_Bar_Tapped();
  void Report_Completed();
  void Report_Skipped();
  void Report_Closed();

  // No event reaches a listener any more (the client is going away).
  void Detach();
  bool shown() const { return shown_; }
  bool released() const { return released_; }

 private:
  Node* host_;
  std::shared_ptr<Ad_Client::Show_Listener> show_listener_;
  std::shared_ptr<Ad_Client::Download_Listener> download_listener_;
  bool shown_ = false;
  bool released_ = false;
};
