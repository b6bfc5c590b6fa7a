#pragma once
// Pausing a battle: the pause button opens the panel and stops the battle, Resume lets it go on,
// Give up ends it as a loss. The HUD root keeps the panel's nodes (the layout names them there) and
// answers for what the whole screen shares: the tap blocker and the failure banner.

#include <functional>

class Button;
class Layout_Reader;
class Node;

class Pause_Panel {
 public:
  // The panel's own buttons, read from the battle screen root's entry.
  void Load_Fields(Layout_Reader& reader);
  // `panel` shows while paused and `pause_btn` opens it (either may be missing); `set_point_blocker`
  // switches the screen's tap blocker, `give_up` shows the failure banner.
  void Awake(Node* panel, Node* pause_btn, std::function<void(bool)> set_point_blocker, std::function<void()> give_up);
  // The tutorial cannot be paused.
  void Start();

  bool Is_Open() const;
  void Open();
  void Resume();
  void Exit();
  // The battle ended under the panel: it goes, the blocker stays for the results.
  void Hide();

 private:
  Node* panel_ = nullptr;
  Node* pause_btn_ = nullptr;
  Button* resume_btn_ = nullptr;
  Button* exit_btn_ = nullptr;
  std::function<void(bool)> set_point_blocker_;
  std::function<void()> give_up_;
};
