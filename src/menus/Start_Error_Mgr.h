#pragma once
// The title screen's explanation of a start-up fault: unreadable rules (the game cannot run, the
// player can only quit), or an unreadable progress, where the player chooses between setting the old
// save aside under a backup key and starting a new game, or quitting with nothing written.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "rules/Define.h"

class Button;
class Node;
class Text;

class Start_Error_Mgr : public Component {
 public:
  // Ends the run from a panel's quit button; tests watch it instead of stopping their frame loop.
  static inline std::function<void(int32_t exit_status)> quit_app;

  Node* rules_panel = nullptr;
  Text* rules_detail_txt = nullptr;
  Button* rules_quit_btn = nullptr;
  Node* save_panel = nullptr;
  Text* save_detail_txt = nullptr;
  Button* keep_new_btn = nullptr;
  Button* save_quit_btn = nullptr;
  std::string backup_key;  // where the unreadable save was set aside; "" until then

  void Load_Fields(Layout_Reader& reader) override;
  void Start() override;

  // Shows the panel for the fault start-up met, if any (true); on_resolved is called once the
  // player has dealt with it and the title may go on.
  bool Show_If_Needed(Define::CallBack on_resolved);
  // Sets the old save aside under a backup key and starts a new game in its place; when either step
  // fails the panel says which.
  void Keep_Old_And_Start_New();
  void Quit();

 private:
  void Bind_Buttons();

  Define::CallBack on_resolved;
  bool bound = false;
};
