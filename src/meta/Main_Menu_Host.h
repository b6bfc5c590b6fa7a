#pragma once
// The main menu as the windows and pop-ups under it see it: the pop-ups they share, the floating tip,
// the factory that the offline report leads to, and whether the player has just entered. The main
// menu's root fills it in; a window reaches it through Ins(), which is empty while no main menu is up.

#include <string>

#include "rules/Define.h"
#include "windows/UI_Root.h"

class Ad_Pop_Mgr;
class Check_Pop_Mgr;
class Gold_Cost_Pop_Mgr;
class Hang_Up_Pop_Mgr;
class Speed_Up_Pop_Mgr;

class Main_Menu_Host : public UI_Root {
 public:
  // Set by the title screen when the player enters; cleared once the offline report was shown.
  static inline bool Is_Login = false;
  static Main_Menu_Host* Ins() { return host; }

  Ad_Pop_Mgr* ad_pop_mgr = nullptr;
  Gold_Cost_Pop_Mgr* gold_cost_pop_mgr = nullptr;
  Speed_Up_Pop_Mgr* speed_up_pop_mgr = nullptr;
  Check_Pop_Mgr* check_pop_mgr = nullptr;
  Hang_Up_Pop_Mgr* hang_up_pop_mgr = nullptr;

  // Opens the factory window, or tells why it is still locked.
  virtual void factory() = 0;
  void Show_Ad_Pop(const std::string& s1, const std::string& s2, const std::string& s3, const std::string& s4,
                   Define::Ad_CallBack cb);
  void Close_Ad_Pop();

 protected:
  static inline Main_Menu_Host* host = nullptr;
};
