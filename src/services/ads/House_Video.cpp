/*
 * Puts a House_Video_Player on screen and relays its events to the listeners set beforehand. Show
 * gives the player shared ownership of the video, so the clip plays on after its loader's side has
 * released and dropped it. The shown_ and released_ flags decide whether Release detaches the
 * listeners at once or leaves them for the closing events.
 */
#include "services/ads/House_Video.h"

#include "engine/core/Log.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "services/ads/House_Video_Player.h"

void House_Video::Set_Show_Listener(std::shared_ptr<Ad_Client::Show_Listener> listener) {
  show_listener_ = std::move(listener);
}

void House_Video::Set_Download_Listener(std::shared_ptr<Ad_Client::Download_Listener> listener) {
  download_listener_ = std::move(listener);
}

void House_Video::Show() {
  if (released_) {
    Log::Error("house video: a released video cannot be shown");
    // A copy: the listener may release what holds it.
    if (auto listener = show_listener_) listener->On_Error();
    return;
  }
  if (shown_) {
    Log::Warning("house video: this video is already on screen");
    return;
  }
  std::string error;
  std::unique_ptr<Node> made = Layout::Instantiate(House_Video_Player::LAYOUT, error);
  if (!made) {
    Log::Error("house video: " + error);
    // With shown_ still false, a Release from inside On_Error detaches the listeners; the copy
    // keeps this one alive until it returns.
    if (auto listener = show_listener_) listener->On_Error();
    return;
  }
  // Set before any event goes out, so a Release made by a listener leaves the listeners attached.
  shown_ = true;
  auto* player = made->Get_Component<House_Video_Player>();
  host_->Add_Child(std::move(made));
  player->Play(shared_from_this());
  Report_Shown();
}

void House_Video::Release() {
  released_ = true;
  // On screen it still has its close to report; off screen nothing can reach its listeners.
  if (!shown_) Detach();
}

void House_Video::Report_Shown() {
  if (auto listener = show_listener_) listener->On_Shown();
}

void House_Video::Report_Bar_Tapped() {
  if (auto listener = show_listener_) listener->On_Bar_Tapped();
}

void House_Video::Report_Completed() {
  if (auto listener = show_listener_) listener->On_Completed();
}

void House_Video::Report_Skipped() {
  if (auto listener = show_listener_) listener->On_Skipped();
}

void House_Video::Report_Closed() {
  if (auto listener = show_listener_) listener->On_Closed();
}

void House_Video::Detach() {
  show_listener_.reset();
  download_listener_.reset();
}
